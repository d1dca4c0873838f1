// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScrambledStringFile.h"

#include "files/FileInput.h"
#include "files/FileOutput.h"
#include "files/SystemFiles.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

// Reads the payload of the opened `file` into `payload` and decodes it there, laying the key over
// it from the file a block at a time: the key is a quarter of the file, and held beside the text
// it would add that much to the memory of every load. False when the file ends sooner than its
// size said (it changed meanwhile) or a read fails.
bool ReadPayload(InputFile& file, const KeySplit& split, std::span<char> payload) {
    const std::uint64_t payloadAt = kHeaderSize + split.head;
    if (file.ReadAt(payloadAt, payload.data(), payload.size()) != payload.size()) {
        return false;
    }
    constexpr std::size_t kKeyBlock = std::size_t{64} << 10;
    const std::size_t keyLength = split.head + split.tail;
    const auto block = std::make_unique_for_overwrite<char[]>(kKeyBlock);
    // Key byte k lies in the head for k < H, in the tail after the payload for the rest.
    const struct {
        std::size_t firstKeyByte;
        std::size_t length;
        std::uint64_t fileOffset;
    } parts[] = {{0, split.head, kHeaderSize}, {split.head, split.tail, payloadAt + payload.size()}};
    for (const auto& part : parts) {
        // Key bytes at or beyond the payload's length decode nothing.
        const std::size_t used = std::min(part.length, payload.size() - std::min(part.firstKeyByte, payload.size()));
        for (std::size_t done = 0; done < used; done += kKeyBlock) {
            const std::size_t length = std::min(kKeyBlock, used - done);
            if (file.ReadAt(part.fileOffset + done, block.get(), length) != length) {
                return false;
            }
            // Payload byte m takes key byte m mod K.
            for (std::size_t at = part.firstKeyByte + done; at < payload.size(); at += keyLength) {
                XorBytes(payload.data() + at, block.get(), std::min(length, payload.size() - at));
            }
        }
    }
    return true;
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

ScrambledFileContents ReadScrambledFile(const std::filesystem::path& path) {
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
            return {{}, check.problem};
        }
        const KeySplit split = *check.split;
        const std::size_t payloadLength =
            static_cast<std::size_t>(file.GetSize()) - kHeaderSize - split.head - split.tail;
        // Not zeroed first: the read touches every byte once, and the strings stay where they are.
        std::shared_ptr<char[]> payload = system_files::AllocateFileBuffer(payloadLength);
        if (!ReadPayload(file, split, {payload.get(), payloadLength})) {
            return {{}, file.GetProblem() ? file.GetProblem() : ReadProblem{.kind = ReadProblemKind::ChangedWhileRead}};
        }
        const std::string_view strings = TerminatedStrings({payload.get(), payloadLength});
        return {PackedStrings(strings, std::move(payload)), std::nullopt};
    } catch (const std::bad_alloc&) {
        return {{}, OutOfMemoryProblem()};
    }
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
