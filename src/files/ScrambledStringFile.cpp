// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScrambledStringFile.h"

#include "files/FileHash.h"
#include "files/FileInput.h"
#include "files/FileOutput.h"
#include "files/SystemFiles.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>

namespace tirvald {

namespace {

constexpr std::size_t kHeaderSize = 8;

void StoreInt32(char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::int32_t LoadInt32(const char* at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(at[i]);
    }
    return static_cast<std::int32_t>(value);
}

// data[i] ^= key[i], 32 bytes at a time where it can: a shape compilers turn into vector code.
void XorBytes(char* data, const char* key, std::size_t size) {
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32) {
        std::uint64_t words[4], masks[4];
        std::memcpy(words, data + i, 32);
        std::memcpy(masks, key + i, 32);
        for (int w = 0; w < 4; ++w) {
            words[w] ^= masks[w];
        }
        std::memcpy(data + i, words, 32);
    }
    for (; i < size; ++i) {
        data[i] = static_cast<char>(data[i] ^ key[i]);
    }
}

// XORs the payload with the key, cycling from key[0]: the key lies in the file as its head,
// key[0..H), before the payload and its tail, key[H..K), after it.
void ApplyKey(char* payload, std::size_t size, std::string_view head, std::string_view tail) {
    std::size_t done = 0;
    while (done < size) {
        for (const auto part : {head, tail}) {
            const auto length = std::min(part.size(), size - done);
            XorBytes(payload + done, part.data(), length);
            done += length;
        }
    }
}

// The key needs evenly spread bytes, not one particular generator: a splitmix64 sequence from
// `seed` gives eight of them per step, which keeps large writes fast. Key byte k is byte k mod 8
// of step k / 8, so any stretch of the key can be drawn again without the rest of it.
std::uint64_t KeyWord(std::uint64_t seed, std::size_t step) {
    std::uint64_t bits = seed + (static_cast<std::uint64_t>(step) + 1) * 0x9E3779B97F4A7C15u;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
    return bits ^ (bits >> 31);
}

// Fills `out` with the key bytes from key byte `from` on, going round to key[0] after the last
// of the `keyLength`: the bytes that scramble the payload from payload byte `from` on.
void DrawKeyBytes(std::uint64_t seed, std::size_t keyLength, std::size_t from, std::span<char> out) {
    std::size_t at = from % keyLength;
    for (std::size_t done = 0; done < out.size();) {
        const std::size_t step = at / 8;
        const std::size_t skip = at % 8;
        const std::size_t length = std::min({8 - skip, keyLength - at, out.size() - done});
        const std::uint64_t word = KeyWord(seed, step);
        char bytes[8];
        std::memcpy(bytes, &word, 8);
        std::memcpy(out.data() + done, bytes + skip, length);
        done += length;
        at = at + length == keyLength ? 0 : at + length;
    }
}

// Key bytes below `head.size()` go to the head, the rest to the tail, each straight to its place
// in the file.
void FillKey(std::uint64_t seed, std::span<char> head, std::span<char> tail) {
    const std::size_t keyLength = head.size() + tail.size();
    DrawKeyBytes(seed, keyLength, 0, head);
    DrawKeyBytes(seed, keyLength, head.size(), tail);
}

struct FileLayout {
    std::size_t keyLength;
    std::size_t payloadLength;
    std::size_t Size() const { return kHeaderSize + keyLength + payloadLength; }
};

FileLayout LayoutOf(std::size_t textLength, std::size_t count) {
    // One key byte per three bytes of text; at least one, so that short lists read back too.
    const std::size_t keyLength = std::max<std::size_t>(textLength / 3, 1);
    if (keyLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("too much text for a scrambled string file");
    }
    return {keyLength, textLength + count};
}

FileLayout LayoutFor(const std::vector<std::string>& strings) {
    std::size_t textLength = 0;
    for (const auto& text : strings) {
        textLength += text.size();
    }
    return LayoutOf(textLength, strings.size());
}

// The key of a file of `layout` as drawn from `random`: its seed first, then its split.
struct DrawnKey {
    std::uint64_t seed;
    std::size_t head;
    std::size_t tail;
};

DrawnKey DrawKey(const FileLayout& layout, RandomEngine& random) {
    const std::uint64_t seedHigh = random();
    const std::uint64_t seed = (seedHigh << 32) | random();
    const std::size_t headLength = random() % layout.keyLength;
    return {seed, headLength, layout.keyLength - headLength};
}

// Writes the whole file for `strings` into `out`, which holds layout.Size() bytes.
void ScrambleInto(const std::vector<std::string>& strings, const FileLayout& layout, RandomEngine& random, char* out) {
    const DrawnKey key = DrawKey(layout, random);
    char* head = out + kHeaderSize;
    char* payload = head + key.head;
    char* tail = payload + layout.payloadLength;
    FillKey(key.seed, {head, key.head}, {tail, key.tail});
    StoreInt32(out, static_cast<std::uint32_t>(key.head));
    StoreInt32(out + 4, static_cast<std::uint32_t>(key.tail));

    char* at = payload;
    for (const auto& text : strings) {
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '\0'; // stored as the key byte at its place
    }
    ApplyKey(payload, layout.payloadLength, {head, key.head}, {tail, key.tail});
}

struct KeySplit {
    std::size_t head;
    std::size_t tail;
};

// The key's head and tail lengths that the 8-byte header gives, when they fit a file of `size`
// bytes; none for a header that no writer makes, so nothing is decoded against a missing key.
std::optional<KeySplit> KeySplitOf(const char* header, std::size_t size) {
    const std::int32_t headLength = LoadInt32(header);
    const std::int32_t tailLength = LoadInt32(header + 4);
    if (headLength < 0 || tailLength < 0) {
        return std::nullopt;
    }
    const auto head = static_cast<std::size_t>(headLength);
    const auto tail = static_cast<std::size_t>(tailLength);
    // Step by step, so that no sum of lengths can wrap.
    if (head + tail == 0 || head > size - kHeaderSize || tail > size - kHeaderSize - head) {
        return std::nullopt;
    }
    return KeySplit{head, tail};
}

InputFile OpenScrambledFile(const std::filesystem::path& path) {
    return InputFile(path, kScrambledFileLimit, FileKind::TestFile);
}

// A test's strings are the lines of its script, each with its line end, or its whole text: never
// more strings than bytes of text. Every writer gives the key one byte per three bytes of text,
// so the text is at most 3K + 2 bytes and every other payload byte is a string's terminator. A
// header and size that promise more strings than that are refused before anything is read: an
// empty string costs the file one byte, and a gigabyte of them would take minutes to walk.
std::optional<ReadProblem> StringCountProblem(const KeySplit& split, std::size_t size) {
    const std::uint64_t keyLength = split.head + split.tail;
    const std::uint64_t payloadLength = size - kHeaderSize - keyLength;
    const std::uint64_t mostText = 3 * keyLength + 2;
    if (payloadLength <= 2 * mostText) {
        return std::nullopt;
    }
    return ReadProblem{.kind = ReadProblemKind::TooManyStrings, .limit = mostText, .strings = payloadLength - mostText};
}

// The key split of the opened `file`, read from its header, or why the file is no test file:
// none of either for a header that no writer makes.
struct HeaderCheck {
    std::optional<KeySplit> split;
    std::optional<ReadProblem> problem;
};

HeaderCheck CheckHeader(InputFile& file, char (&header)[kHeaderSize]) {
    const auto size = static_cast<std::size_t>(file.GetSize());
    if (size < kHeaderSize || file.Read(header, kHeaderSize) != kHeaderSize) {
        return {std::nullopt, file.GetProblem()};
    }
    const auto split = KeySplitOf(header, size);
    if (!split) {
        return {};
    }
    if (auto problem = StringCountProblem(*split, size)) {
        return {std::nullopt, std::move(problem)};
    }
    return {split, std::nullopt};
}

// The strings of a decoded payload: every terminator ends one string, and bytes after the last
// one form none.
std::string_view TerminatedStrings(std::string_view payload, std::size_t* unterminated = nullptr) {
    const auto last = payload.rfind('\0');
    const std::size_t terminated = last == std::string_view::npos ? 0 : last + 1;
    if (unterminated != nullptr) {
        *unterminated = payload.size() - terminated;
    }
    return payload.substr(0, terminated);
}

constexpr std::size_t kReadBlock = std::size_t{64} << 10;

// Reads `length` bytes of `file` from `offset` into `block` (kReadBlock bytes) a block at a time,
// feeds each to `hash` when given, and hands it to `use` with its place in the part. False when the
// file ends sooner or a read fails.
template <typename Use>
bool ReadBlocks(InputFile& file, std::uint64_t offset, std::size_t length, char* block, Fnv1aHash* hash,
                const Use& use) {
    for (std::size_t done = 0; done < length; done += kReadBlock) {
        const std::size_t size = std::min(kReadBlock, length - done);
        if (file.ReadAt(offset + done, block, size) != size) {
            return false;
        }
        if (hash != nullptr) {
            hash->Add({block, size});
        }
        use(done, size);
    }
    return true;
}

// Why a read of `file` stopped short: its own problem, or else it ended before its size said.
ReadProblem ShortReadProblem(const InputFile& file) {
    return file.GetProblem() ? *file.GetProblem() : ReadProblem{.kind = ReadProblemKind::ChangedWhileRead};
}

// Decoded payload bytes: a run of strings handed on lies whole in one segment.
struct Segment {
    std::shared_ptr<char[]> bytes;
    std::size_t size = 0;
    std::size_t used = 0;

    explicit Segment(std::size_t length)
        : bytes(system_files::AllocateFileBuffer(length))
        , size(length) {}
    bool Holds(const char* at) const {
        const std::less<const char*> before;
        return !before(at, bytes.get()) && before(at, bytes.get() + size);
    }
};

struct PayloadRead {
    std::optional<Segment> last; // holds the last run of strings; none when the file was not read
    std::optional<ReadProblem> problem;
};

// Reads the payload of the opened `file` from start to end a block at a time, each decoded where it
// lands with the key bytes it takes read from the file: the key, a quarter of the file, is never
// held. With `hash`, the key's head is read before the payload and its tail after it only to feed
// it every byte in the file's order. Decoded bytes go into segments of `segmentSize` bytes (a string
// longer than that gets a segment of its own); whenever a block completes strings, their run goes to
// `take`, and the segments before the one holding the byte it still needs are let go.
PayloadRead ReadPayload(InputFile& file, const KeySplit& split, std::size_t segmentSize, Fnv1aHash* hash,
                        const StringsTaker& take) {
    const std::size_t keyLength = split.head + split.tail;
    const std::uint64_t payloadAt = kHeaderSize + split.head;
    const std::size_t payloadLength = static_cast<std::size_t>(file.GetSize() - payloadAt) - split.tail;
    const auto keyBlock = std::make_unique_for_overwrite<char[]>(kReadBlock);
    const auto hashOnly = [&](std::uint64_t offset, std::size_t length) {
        return hash == nullptr || ReadBlocks(file, offset, length, keyBlock.get(), hash, [](auto...) {});
    };
    if (!hashOnly(kHeaderSize, split.head)) {
        return {std::nullopt, ShortReadProblem(file)};
    }
    std::deque<Segment> held;   // earlier segments that `take` may still need
    std::vector<Segment> spare; // let go of, kept to be filled again
    // A long file goes through the same few segments: fresh pages cost the system more to hand
    // out than the reading of what goes into them.
    const auto newSegment = [&spare](std::size_t length) {
        const auto fits = std::find_if(spare.begin(), spare.end(),
                                       [length](const Segment& segment) { return segment.size >= length; });
        if (fits == spare.end()) {
            return Segment(length);
        }
        Segment segment = std::move(*fits);
        spare.erase(fits);
        segment.used = 0;
        return segment;
    };
    Segment current(std::min(segmentSize, payloadLength));
    std::size_t runStart = 0; // in `current`, where the strings not yet handed on begin
    for (std::size_t decoded = 0; decoded < payloadLength;) {
        const std::size_t length = std::min(kReadBlock, payloadLength - decoded);
        if (current.used + length > current.size) {
            const std::size_t unfinished = current.used - runStart;
            Segment next = newSegment(std::max(segmentSize, 2 * (unfinished + length)));
            std::memcpy(next.bytes.get(), current.bytes.get() + runStart, unfinished);
            next.used = unfinished;
            held.push_back(std::move(current));
            current = std::move(next);
            runStart = 0;
        }
        char* const at = current.bytes.get() + current.used;
        if (file.ReadAt(payloadAt + decoded, at, length) != length) {
            return {std::nullopt, ShortReadProblem(file)};
        }
        if (hash != nullptr) {
            hash->Add({at, length});
        }
        // Payload byte m takes key byte m mod K, which lies in the head for k < H, else in the tail.
        for (std::size_t done = 0; done < length;) {
            const std::size_t key = (decoded + done) % keyLength;
            const bool inHead = key < split.head;
            const std::size_t size = std::min(length - done, (inHead ? split.head : keyLength) - key);
            const std::uint64_t keyAt = inHead ? kHeaderSize + key : payloadAt + payloadLength + (key - split.head);
            if (file.ReadAt(keyAt, keyBlock.get(), size) != size) {
                return {std::nullopt, ShortReadProblem(file)};
            }
            XorBytes(at + done, keyBlock.get(), size);
            done += size;
        }
        current.used += length;
        decoded += length;
        if (const auto last = std::string_view(at, length).rfind('\0'); last != std::string_view::npos) {
            const std::size_t runEnd = static_cast<std::size_t>(at - current.bytes.get()) + last + 1;
            const char* const needed = take({current.bytes.get() + runStart, runEnd - runStart});
            runStart = runEnd;
            while (!held.empty() && (needed == nullptr || !held.front().Holds(needed))) {
                if (spare.size() < 2) {
                    spare.push_back(std::move(held.front()));
                }
                held.pop_front();
            }
        }
    }
    if (!hashOnly(payloadAt + payloadLength, split.tail)) {
        return {std::nullopt, ShortReadProblem(file)};
    }
    return {std::move(current), std::nullopt};
}

// Opens the file at `path`, checks its header and hands the file and its key split to `read`. A
// header that no writer makes gives no strings, but `hash` is still fed the whole file, which it
// names all the same.
template <typename Read>
ScrambledFileContents ReadWith(const std::filesystem::path& path, Fnv1aHash* hash, const Read& read) {
    try {
        InputFile file = OpenScrambledFile(path);
        if (file.GetProblem()) {
            return {{}, file.GetProblem()};
        }
        // The header is checked against the real size first: a file that its header shows to
        // hold nothing, or no test, costs no memory, however large it is.
        char header[kHeaderSize];
        const HeaderCheck check = CheckHeader(file, header);
        if (!check.split) {
            if (hash != nullptr && !check.problem) {
                const auto block = std::make_unique_for_overwrite<char[]>(kReadBlock);
                if (!ReadBlocks(file, 0, static_cast<std::size_t>(file.GetSize()), block.get(), hash, [](auto...) {})) {
                    return {{}, ShortReadProblem(file)};
                }
            }
            return {{}, check.problem};
        }
        if (hash != nullptr) {
            hash->Add({header, kHeaderSize});
        }
        return read(file, *check.split);
    } catch (const std::bad_alloc&) {
        return {{}, OutOfMemoryProblem()};
    }
}

} // namespace

std::string ScrambleStrings(const std::vector<std::string>& strings, RandomEngine& random) {
    const auto layout = LayoutFor(strings);
    std::string out(layout.Size(), '\0');
    ScrambleInto(strings, layout, random, out.data());
    return out;
}

void ScrambleInPieces(std::span<char> payload, std::size_t count, RandomEngine& random,
                      const std::function<void(std::string_view)>& write) {
    const auto layout = LayoutOf(payload.size() - count, count);
    const DrawnKey key = DrawKey(layout, random);
    char header[kHeaderSize];
    StoreInt32(header, static_cast<std::uint32_t>(key.head));
    StoreInt32(header + 4, static_cast<std::uint32_t>(key.tail));
    write({header, kHeaderSize});
    constexpr std::size_t kPiece = std::size_t{64} << 10;
    const auto block = std::make_unique_for_overwrite<char[]>(kPiece);
    // Key bytes [first, end) as they stand in the file, a block at a time.
    const auto writeKey = [&](std::size_t first, std::size_t end) {
        for (std::size_t at = first; at < end; at += kPiece) {
            const std::size_t length = std::min(kPiece, end - at);
            DrawKeyBytes(key.seed, layout.keyLength, at, {block.get(), length});
            write({block.get(), length});
        }
    };
    writeKey(0, key.head);
    for (std::size_t at = 0; at < payload.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, payload.size() - at);
        DrawKeyBytes(key.seed, layout.keyLength, at, {block.get(), length});
        XorBytes(payload.data() + at, block.get(), length);
        write({payload.data() + at, length});
    }
    writeKey(key.head, layout.keyLength);
}

std::string_view UnscrambleInPlace(std::span<char> file, std::size_t* unterminated) {
    if (unterminated != nullptr) {
        *unterminated = 0;
    }
    const auto split = file.size() < kHeaderSize ? std::nullopt : KeySplitOf(file.data(), file.size());
    if (!split) {
        return {};
    }
    const auto [head, tail] = *split;
    char* payload = file.data() + kHeaderSize + head;
    const std::size_t payloadLength = file.size() - kHeaderSize - head - tail;
    ApplyKey(payload, payloadLength, {payload - head, head}, {payload + payloadLength, tail});
    return TerminatedStrings({payload, payloadLength}, unterminated);
}

PackedStrings UnscramblePackedStrings(std::string_view fileBytes, std::size_t* unterminated) {
    if (unterminated != nullptr) {
        *unterminated = 0;
    }
    const auto split = fileBytes.size() < kHeaderSize ? std::nullopt : KeySplitOf(fileBytes.data(), fileBytes.size());
    if (!split) {
        return {};
    }
    const auto [head, tail] = *split;
    const std::string_view key = fileBytes.substr(kHeaderSize);
    const std::size_t payloadLength = fileBytes.size() - kHeaderSize - head - tail;
    std::shared_ptr<char[]> payload = system_files::AllocateFileBuffer(payloadLength);
    std::memcpy(payload.get(), key.data() + head, payloadLength);
    ApplyKey(payload.get(), payloadLength, key.substr(0, head), key.substr(head + payloadLength, tail));
    const std::string_view strings = TerminatedStrings({payload.get(), payloadLength}, unterminated);
    return {strings, std::move(payload)};
}

std::vector<std::string> UnscrambleStrings(std::string_view fileBytes, std::size_t* unterminated) {
    return UnscramblePackedStrings(fileBytes, unterminated).ToStrings();
}

bool HoldsNonEmptyString(std::string_view fileBytes) {
    const auto split = fileBytes.size() < kHeaderSize ? std::nullopt : KeySplitOf(fileBytes.data(), fileBytes.size());
    if (!split) {
        return false;
    }
    const std::size_t keyLength = split->head + split->tail;
    const std::string_view head = fileBytes.substr(kHeaderSize, split->head);
    const std::string_view payload =
        fileBytes.substr(kHeaderSize + split->head, fileBytes.size() - kHeaderSize - keyLength);
    const std::string_view tail = fileBytes.substr(fileBytes.size() - split->tail);
    // A string that is not empty: a byte that is no terminator, with a terminator after it.
    bool textSeen = false;
    for (std::size_t at = 0, key = 0; at < payload.size(); ++at, key = key + 1 == keyLength ? 0 : key + 1) {
        const bool terminator = payload[at] == (key < head.size() ? head[key] : tail[key - head.size()]);
        if (terminator && textSeen) {
            return true;
        }
        textSeen = textSeen || !terminator;
    }
    return false;
}

bool ScrambledHeaderFits(std::string_view header, std::uint64_t fileSize) {
    return header.size() >= kHeaderSize && fileSize >= kHeaderSize &&
           KeySplitOf(header.data(), static_cast<std::size_t>(fileSize)).has_value();
}

void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path,
                           RandomEngine& random) {
    const auto layout = LayoutFor(strings);
    const auto bytes = std::make_unique_for_overwrite<char[]>(layout.Size());
    ScrambleInto(strings, layout, random, bytes.get());
    WriteWholeFile(path, {bytes.get(), layout.Size()}, PathToWindows1251(path));
}

void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path) {
    RandomEngine random = ClockSeededEngine();
    WriteScrambledStrings(strings, path, random);
}

ScrambledFileContents ReadScrambledFile(const std::filesystem::path& path, Fnv1aHash* hash) {
    return ReadWith(path, hash, [hash](InputFile& file, const KeySplit& split) -> ScrambledFileContents {
        // One segment the payload's size: the strings stay where they are decoded.
        const auto payloadLength = static_cast<std::size_t>(file.GetSize()) - kHeaderSize - split.head - split.tail;
        PayloadRead read = ReadPayload(file, split, payloadLength, hash, [](std::string_view) { return nullptr; });
        if (!read.last) {
            return {{}, read.problem};
        }
        const std::string_view strings = TerminatedStrings({read.last->bytes.get(), read.last->used});
        return {PackedStrings(strings, std::move(read.last->bytes)), std::nullopt};
    });
}

std::optional<ReadProblem> StreamScrambledFile(const std::filesystem::path& path, Fnv1aHash* hash,
                                               const StringsTaker& take) {
    // Large enough that a segment holds many lines, small beside any test worth streaming.
    constexpr std::size_t kSegmentSize = std::size_t{2} << 20;
    return ReadWith(path, hash,
                    [&](InputFile& file, const KeySplit& split) -> ScrambledFileContents {
                        return {{}, ReadPayload(file, split, kSegmentSize, hash, take).problem};
                    })
        .problem;
}

std::optional<ReadProblem> ScrambledFileProblem(const std::filesystem::path& path) {
    InputFile file = OpenScrambledFile(path);
    if (file.GetProblem()) {
        return file.GetProblem();
    }
    char header[kHeaderSize];
    return CheckHeader(file, header).problem;
}

PackedStrings ReadPackedScrambledStrings(const std::filesystem::path& path) {
    return ReadScrambledFile(path).strings;
}

std::vector<std::string> ReadScrambledStrings(const std::filesystem::path& path) {
    return ReadPackedScrambledStrings(path).ToStrings();
}

} // namespace tirvald
