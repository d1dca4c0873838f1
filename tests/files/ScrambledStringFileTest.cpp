// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScrambledStringFile.h"
#include "files/FileError.h"
#include "files/FileHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>

namespace tirvald {
namespace {

namespace fs = std::filesystem;

class ScrambledStringFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("tirvald-scrambled-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static std::string ReadBytes(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const fs::path& path, std::string_view bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path m_dir;
    RandomEngine m_random{12345};
};

std::string Header(std::int32_t head, std::int32_t tail) {
    std::string bytes;
    for (const auto value : {head, tail}) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF));
        }
    }
    return bytes;
}

TEST_F(ScrambledStringFileTest, RoundTripsListsThroughAFile) {
    const std::vector<std::vector<std::string>> lists = {
        {"abc"},
        {"first", "", "third with \r\n line ends", std::string("\x00\xff\x80", 3).substr(1)},
        {std::string(4999, 'x'), std::string(12000, '\xF2')},
        {"a", "b", "c", "d", "e", "f", "g"},
        // Long strings, a file larger than the large pages a big buffer asks for, many short strings.
        {std::string(70000, 'y'), "", std::string(200000, '\xE0'), "end"},
        {std::string(3 << 20, 'z'), "tail"},
        std::vector<std::string>(30000, "line\n"),
    };
    for (const auto& strings : lists) {
        const auto path = m_dir / "list.bin";
        WriteScrambledStrings(strings, path, m_random);
        EXPECT_EQ(ReadScrambledStrings(path), strings);
    }
}

TEST_F(ScrambledStringFileTest, PassesOverAFileAreIndependent) {
    const std::vector<std::string> strings = {std::string(90000, 'a'), "b", std::string(70000, 'c'), "d"};
    const auto path = m_dir / "passes.bin";
    WriteScrambledStrings(strings, path, m_random);
    const PackedStrings packed = ReadPackedScrambledStrings(path);
    ASSERT_EQ(packed.size(), strings.size());
    // A copy keeps its string while the iterator it was copied from moves on, and a second pass
    // starts again from the first string.
    auto first = packed.begin();
    const auto kept = first;
    auto second = ++first;
    ++first;
    EXPECT_EQ(*kept, strings[0]);
    EXPECT_EQ(*second, strings[1]);
    EXPECT_EQ(*first, strings[2]);
    EXPECT_TRUE(kept == packed.begin());
    EXPECT_FALSE(kept == second);
    second = kept;
    EXPECT_EQ(*second, strings[0]);
    EXPECT_EQ(packed.ToStrings(), strings);
    EXPECT_EQ(packed.ToStrings(), strings);
}

// Scrambling strings where they lie, piece by piece, gives the very file the copying writer makes
// from the same draws, for lists with short and long keys, a key that goes round inside a piece
// and across pieces, and empty strings; no piece is larger than a block.
TEST_F(ScrambledStringFileTest, ScramblingInPiecesMakesTheWritersFile) {
    const std::vector<std::vector<std::string>> lists = {
        {"xyz"},
        {"", ""},
        {"first\n", "", "third with \r\n line ends\n"},
        {std::string(200000, '\xE0'), "end"},
        std::vector<std::string>(100000), // a one-byte key over 100,000 terminators
    };
    constexpr std::size_t kLargestPiece = std::size_t{64} << 10;
    for (const auto& strings : lists) {
        std::string payload;
        for (const auto& text : strings) {
            payload.append(text).push_back('\0');
        }
        for (const RandomEngine::result_type seed : {1u, 2u, 3u}) {
            RandomEngine copying(seed);
            RandomEngine inPieces(seed);
            const std::string expected = ScrambleStrings(strings, copying);
            std::string scrambled = payload;
            std::string written;
            std::size_t largestPiece = 0;
            ScrambleInPieces(scrambled, strings.size(), inPieces, [&](std::string_view piece) {
                written.append(piece);
                largestPiece = std::max(largestPiece, piece.size());
            });
            // Compared whole: a diff of files this size takes gtest minutes to print.
            EXPECT_TRUE(written == expected) << strings.size() << " strings, seed " << seed;
            EXPECT_LE(largestPiece, kLargestPiece);
        }
    }
}

TEST_F(ScrambledStringFileTest, ThreeCharactersMakeTheThirteenByteFile) {
    const auto bytes = ScrambleStrings({"xyz"}, m_random);
    ASSERT_EQ(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(0, 8), Header(0, 1));
    const char key = bytes[12];
    EXPECT_EQ(bytes[8], static_cast<char>('x' ^ key));
    EXPECT_EQ(bytes[9], static_cast<char>('y' ^ key));
    EXPECT_EQ(bytes[10], static_cast<char>('z' ^ key));
    EXPECT_EQ(bytes[11], key); // the terminator is stored as the key byte itself
}

TEST_F(ScrambledStringFileTest, LayoutHoldsHeaderKeyAndPayloadSizes) {
    std::vector<std::string> strings(10, std::string(30, 'q'));
    for (int seed = 1; seed <= 20; ++seed) {
        RandomEngine random(static_cast<RandomEngine::result_type>(seed));
        const auto bytes = ScrambleStrings(strings, random);
        ASSERT_EQ(bytes.size(), 418u); // 8 + K 100 + P 310
        const auto head = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1]) << 8;
        const auto tail = static_cast<unsigned char>(bytes[4]) | static_cast<unsigned char>(bytes[5]) << 8;
        EXPECT_EQ(head + tail, 100);
        EXPECT_LT(head, 100);
        // Payload byte m uses key[m mod K], across string boundaries.
        const std::string key = bytes.substr(8, static_cast<std::size_t>(head)) + bytes.substr(418 - tail);
        for (std::size_t m = 0; m < 310; ++m) {
            const char plain = (m + 1) % 31 == 0 ? '\0' : 'q';
            ASSERT_EQ(bytes[8 + static_cast<std::size_t>(head) + m], static_cast<char>(plain ^ key[m % 100]));
        }
    }
}

TEST_F(ScrambledStringFileTest, KeyWrapsAcrossStrings) {
    // Two strings of three bytes give K = 2: payload bytes 1, 3, 5 ... use key[0].
    const std::string key = "\x11\x22";
    const std::string payload = {'a' ^ 0x11, 'b' ^ 0x22, 'c' ^ 0x11, 0x22, 'd' ^ 0x11, 'e' ^ 0x22, 'f' ^ 0x11, 0x22};
    for (const auto& [head, tail] : {std::pair{0, 2}, std::pair{1, 1}}) {
        const std::string bytes =
            Header(head, tail) + key.substr(0, static_cast<std::size_t>(head)) + payload + key.substr(head);
        EXPECT_EQ(UnscrambleStrings(bytes), (std::vector<std::string>{"abc", "def"})) << "head " << head;
    }
}

TEST_F(ScrambledStringFileTest, UnterminatedTailIsDropped) {
    const std::string bytes = Header(0, 1) + std::string{'a' ^ 0x5A, 0x5A, 'b' ^ 0x5A, 'c' ^ 0x5A} + "\x5A";
    EXPECT_EQ(UnscrambleStrings(bytes), std::vector<std::string>{"a"});
}

TEST_F(ScrambledStringFileTest, MalformedFilesYieldNoStrings) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"shorter than the header", std::string(7, '\0')},
        {"key only, no payload", Header(2, 1) + "abc"},
        {"negative head", Header(-1, 4) + "abcdefgh"},
        {"negative tail", Header(1, -4) + "abcdefgh"},
        {"key longer than the file", Header(100, 1) + "abcdefgh"},
        {"huge lengths that overflow", Header(0x7FFFFFFF, 0x7FFFFFFF) + "ab"},
        {"no key but a payload", Header(0, 0) + "abc"},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_TRUE(UnscrambleStrings(bytes).empty()) << name;
    }
}

// A file with `key` split after `head` bytes and `plain` as its payload before scrambling.
std::string FileWithKey(const std::string& key, std::size_t head, std::string plain) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
        plain[i] = static_cast<char>(plain[i] ^ key[i % key.size()]);
    }
    return Header(static_cast<std::int32_t>(head), static_cast<std::int32_t>(key.size() - head)) + key.substr(0, head) +
           plain + key.substr(head);
}

// The file reader lays the key over the payload from the file a block at a time instead of
// decoding the whole file in memory; both must give the same strings for any shape a header allows.
// Asked for the hash, it reads the file in its order, the key bytes no string needs included, and
// must hash exactly the file's bytes: journals name their script by that hash.
TEST_F(ScrambledStringFileTest, FileReaderDecodesAsTheWholeFileDecoderDoes) {
    // A key of 70,000 bytes spans two of the reader's blocks, with head and tail cut anywhere.
    std::string longKey(70000, '\0');
    for (char& byte : longKey) {
        byte = static_cast<char>(m_random());
    }
    std::string longText(230006, '\0');
    for (std::size_t i = 0; i < longText.size(); ++i) {
        longText[i] = i % 7 == 6 ? '\0' : static_cast<char>('a' + i % 26);
    }
    const std::vector<std::string> longStrings = PackedStrings(longText, nullptr).ToStrings();
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> strings;
    } cases[] = {
        {"key longer than the payload", FileWithKey("kkey1", 3, std::string("x\0", 2)), {"x"}},
        {"key in the tail only", FileWithKey("k2", 0, std::string("ab\0", 3)), {"ab"}},
        {"key in the head only", FileWithKey("k2", 2, std::string("ab\0c\0", 5)), {"ab", "c"}},
        {"unterminated bytes after the last string", FileWithKey("Z", 0, std::string("a\0bc", 4)), {"a"}},
        {"long key, head cut inside the first block", FileWithKey(longKey, 1000, longText), longStrings},
        {"long key, head cut inside the second block", FileWithKey(longKey, 69999, longText), longStrings},
        {"long key, almost all of it unused", FileWithKey(longKey, 66000, std::string("a\0b\0", 4)), {"a", "b"}},
        {"a header that no writer makes", Header(-1, 4) + std::string(70000, 'h'), {}},
    };
    for (const auto& c : cases) {
        const auto path = m_dir / "shape.bin";
        WriteBytes(path, c.bytes);
        Fnv1aHash hash;
        for (Fnv1aHash* asked : {static_cast<Fnv1aHash*>(nullptr), &hash}) {
            const ScrambledFileContents contents = ReadScrambledFile(path, asked);
            EXPECT_FALSE(contents.problem) << c.name;
            EXPECT_EQ(contents.strings.ToStrings(), c.strings) << c.name;
        }
        EXPECT_EQ(UnscrambleStrings(c.bytes), c.strings) << c.name;
        Fnv1aHash whole;
        whole.Add(c.bytes);
        EXPECT_EQ(hash.Value(), whole.Value()) << c.name;
    }
}

// A large file is walked while it is read, its memory let go behind the walk: the runs handed on
// must be the file's strings in order, and what the taker still holds must stay as it was.
TEST_F(ScrambledStringFileTest, StreamsTheStringsInRunsAndKeepsWhatIsStillHeld) {
    std::vector<std::string> lines;
    for (int i = 0; i < 150000; ++i) {
        lines.push_back("line " + std::to_string(i) + "\n");
    }
    std::vector<std::string> longInside = lines;
    longInside.insert(longInside.begin() + 70000, std::string(5 << 20, 'L')); // outgrows a segment
    const std::vector<std::vector<std::string>> files = {lines, longInside, {}, {"", "", "one"}};
    // What the taker holds: nothing, every run so far, or the run before the last.
    enum class Holds { Nothing, Everything, RunBefore };
    for (const auto& strings : files) {
        const auto path = m_dir / "stream.tst";
        WriteScrambledStrings(strings, path, m_random);
        Fnv1aHash whole;
        whole.Add(ReadBytes(path));
        for (const Holds holds : {Holds::Nothing, Holds::Everything, Holds::RunBefore}) {
            SCOPED_TRACE(testing::Message() << strings.size() << " strings, holding " << static_cast<int>(holds));
            std::vector<std::string> taken;
            std::vector<std::pair<std::string_view, std::string>> runs; // each run and a copy of it
            Fnv1aHash hash;
            const auto problem = StreamScrambledFile(path, &hash, [&](std::string_view run) -> const char* {
                for (std::size_t at = 0; at < runs.size(); ++at) {
                    const bool held =
                        holds == Holds::Everything || (holds == Holds::RunBefore && at + 1 == runs.size());
                    if (held) {
                        EXPECT_EQ(runs[at].first, runs[at].second) << "run " << at;
                    }
                }
                for (const std::string_view text : PackedStrings(run, nullptr)) {
                    taken.emplace_back(text);
                }
                runs.emplace_back(run, std::string(run));
                switch (holds) {
                case Holds::Nothing:
                    return nullptr;
                case Holds::Everything:
                    return runs.front().first.data();
                case Holds::RunBefore:
                    return runs.size() > 1 ? runs[runs.size() - 2].first.data() : run.data();
                }
                return nullptr;
            });
            EXPECT_FALSE(problem);
            EXPECT_EQ(taken, strings);
            EXPECT_EQ(hash.Value(), whole.Value());
        }
    }
}

// The published FNV-1a values, and the same value whatever pieces the bytes come in.
TEST(Fnv1aHashTest, HashesAsPublishedWholeOrInPieces) {
    const struct {
        std::string_view bytes;
        std::uint64_t value;
    } cases[] = {
        {"", 0xCBF29CE484222325ULL},
        {"a", 0xAF63DC4C8601EC8CULL},
        {"foobar", 0x85944171F73967E8ULL},
    };
    for (const auto& c : cases) {
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            Fnv1aHash hash;
            hash.Add(c.bytes.substr(0, cut));
            hash.Add(c.bytes.substr(cut));
            EXPECT_EQ(hash.Value(), c.value) << c.bytes << " cut at " << cut;
        }
    }
}

// Telling a packed file by its strings is done without decoding a copy; it must agree with the
// decoder on every shape, a readable script's text among them. A header that does not fit its file
// already tells that it holds no strings, from its first bytes alone.
TEST_F(ScrambledStringFileTest, TellsANonEmptyStringAsTheDecoderFindsIt) {
    const struct {
        const char* name;
        std::string bytes;
        bool holdsText;
        bool headerFits;
    } cases[] = {
        {"a written list", ScrambleStrings({"", "abc"}, m_random), true, true},
        {"empty strings only", FileWithKey("k2", 1, std::string("\0\0\0", 3)), false, true},
        {"text with no terminator after it", FileWithKey("k2", 1, std::string("\0\0ab", 4)), false, true},
        {"text, then its terminator, with the key wrapping", FileWithKey("kq", 2, std::string("\0\0\0a\0", 5)), true,
         true},
        {"a malformed header", Header(-1, 4) + "abcdefgh", false, false},
        {"a key longer than the file", Header(2, 100) + "abcd", false, false},
        {"no key at all", Header(0, 0) + "abcd", false, false},
        {"fewer bytes than a header", "abc", false, false},
        {"a readable script", "<тест отчет=1 файл=a.txt>\n<вопрос код=1>text</вопрос></тест>\n", false, false},
    };
    for (const auto& c : cases) {
        const auto strings = UnscrambleStrings(c.bytes);
        ASSERT_EQ(std::any_of(strings.begin(), strings.end(), [](const std::string& text) { return !text.empty(); }),
                  c.holdsText)
            << c.name;
        EXPECT_EQ(HoldsNonEmptyString(c.bytes), c.holdsText) << c.name;
        EXPECT_EQ(ScrambledHeaderFits(std::string_view(c.bytes).substr(0, 8), c.bytes.size()), c.headerFits) << c.name;
    }
}

// The key stands for at most 3K + 2 bytes of text and every other payload byte ends a string; a
// test never has more strings than bytes of text (a line holds at least its line end).
TEST_F(ScrambledStringFileTest, RefusesMoreStringsThanTheTextCouldHold) {
    auto withEmpty = [](std::vector<std::string> strings, std::size_t empty) {
        strings.resize(strings.size() + empty);
        return strings;
    };
    struct Refusal {
        std::uint64_t strings; // at least this many
        std::uint64_t text;    // in at most this many bytes of text
    };
    struct Case {
        const char* name;
        std::vector<std::string> strings;
        std::optional<Refusal> refusal; // none when the file is read
    };
    const std::vector<Case> cases = {
        {"a line end per line", std::vector<std::string>(3000, "\n"), std::nullopt},
        {"one long line", {std::string(1 << 20, 'x')}, std::nullopt},
        {"ten empty strings, the most a one-byte key allows", std::vector<std::string>(10), std::nullopt},
        {"eleven empty strings", std::vector<std::string>(11), Refusal{6, 5}},
        {"text and empty strings up to the bound", withEmpty({std::string(300, 'x')}, 303), std::nullopt},
        {"one empty string over the bound", withEmpty({std::string(300, 'x')}, 304), Refusal{303, 302}},
    };
    for (const auto& [name, strings, refusal] : cases) {
        const auto path = m_dir / "many.tst";
        WriteScrambledStrings(strings, path, m_random);
        const ScrambledFileContents contents = ReadScrambledFile(path);
        const auto problem = ScrambledFileProblem(path);
        if (!refusal) {
            EXPECT_FALSE(contents.problem) << name;
            EXPECT_FALSE(problem) << name;
            EXPECT_EQ(contents.strings.ToStrings(), strings) << name;
            continue;
        }
        EXPECT_TRUE(contents.strings.empty()) << name;
        ASSERT_TRUE(contents.problem && problem) << name;
        for (const ReadProblem& refused : {*contents.problem, *problem}) {
            EXPECT_EQ(refused.Failure(), ReadFailure::TooLarge) << name;
            EXPECT_EQ(refused.kind, ReadProblemKind::TooManyStrings) << name;
            EXPECT_EQ(refused.strings, refusal->strings) << name;
            EXPECT_EQ(refused.limit, refusal->text) << name;
            EXPECT_EQ(refused.file, FileKind::TestFile) << name;
        }
    }
}

TEST_F(ScrambledStringFileTest, ReadingAMissingFileCreatesNothing) {
    const auto path = m_dir / "missing.tst";
    EXPECT_TRUE(ReadScrambledStrings(path).empty());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(ReadScrambledStrings(m_dir).empty()); // a directory is no file
}

TEST_F(ScrambledStringFileTest, ShortTextStillGetsAKeyAndReadsBack) {
    for (const std::vector<std::string>& strings :
         {std::vector<std::string>{}, std::vector<std::string>{""}, std::vector<std::string>{"a", "b"}}) {
        const auto bytes = ScrambleStrings(strings, m_random);
        std::size_t payload = 0;
        for (const auto& text : strings) {
            payload += text.size() + 1;
        }
        EXPECT_EQ(bytes.size(), 8 + 1 + payload);
        EXPECT_EQ(UnscrambleStrings(bytes), strings);
    }
}

TEST_F(ScrambledStringFileTest, WriterReplacesAnExistingFile) {
    const auto path = m_dir / "report.bin";
    WriteBytes(path, std::string(5000, 'z'));
    WriteScrambledStrings({"short"}, path, m_random);
    EXPECT_EQ(fs::file_size(path), 8u + 1u + 6u);
    EXPECT_EQ(ReadScrambledStrings(path), std::vector<std::string>{"short"});
}

TEST_F(ScrambledStringFileTest, WriterReportsFailure) {
    try {
        WriteScrambledStrings({"some text"}, m_dir / "no-such-dir" / "out.bin", m_random);
        FAIL() << "no error for a missing directory";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetCause(), FileErrorCause::InvalidPath);
    }
    // A device is never written into, or replaced.
    if (fs::exists("/dev/full")) {
        try {
            WriteScrambledStrings({std::string(100000, 'x')}, "/dev/full", m_random);
            FAIL() << "no error for a device";
        } catch (const FileError& error) {
            EXPECT_EQ(error.GetCause(), FileErrorCause::AccessDenied);
            EXPECT_STREQ(error.what(), "Access to /dev/full was denied.");
        }
    }
}

TEST_F(ScrambledStringFileTest, SameSeedSameKeyDifferentSeedDifferentKey) {
    RandomEngine first(7), second(7), other(8);
    const std::vector<std::string> strings = {"the same text for every key"};
    const auto bytes = ScrambleStrings(strings, first);
    EXPECT_EQ(bytes, ScrambleStrings(strings, second));
    EXPECT_NE(bytes, ScrambleStrings(strings, other));
}

} // namespace
} // namespace tirvald
