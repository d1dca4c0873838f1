// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// Six lines, the last without a line feed, with letters outside ASCII in tags and texts.
const QString kScript = u"<тест отчет=краткий файл=r.txt>\n<вопрос код=7 время=30с баллы=1 тип=один>\nЁлка — дерево?\n"
                        u"<ответ верно>да</ответ>\n</вопрос>\n</тест>"_s;

// Round-trips scripts through pack and unpack and checks that text, line ends and encoding come
// back as each option promises, that characters the tool cannot store are refused at their line
// and character column, and how pack handles a rejected script and unpack an empty file. WithCrLf
// replaces every LF in a QString with CRLF and returns UTF-8 bytes; the rows use it to build CRLF
// inputs. Each round-trip row names its pack and unpack options, the bytes unpack must return and
// how many chunks --chunks must list.
QByteArray WithCrLf(QString text) {
    return text.replace(u"\n"_s, u"\r\n"_s).toUtf8();
}

struct RoundTripCase {
    const char* name;
    QByteArray input;
    // Inserted between the command name and the file operands.
    QStringList packOptions;
    QStringList unpackOptions;
    QByteArray expected;
    // Number of strings in the JSON array that unpack --chunks prints.
    qsizetype chunks;
};

void PrintTo(const RoundTripCase& c, std::ostream* stream) {
    *stream << c.name;
}

class PackThenUnpack : public testing::TestWithParam<RoundTripCase> {};

// Unpack is read three ways: to stdout, to back.txt, and as JSON chunks, and each must agree with
// expected.
TEST_P(PackThenUnpack, GivesTheTextBack) {
    const RoundTripCase& c = GetParam();
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, c.input);

    const ToolRun pack = tool.Run(QStringList{u"pack"_s} + c.packOptions + QStringList{u"in.txt"_s, u"out.tst"_s});
    ASSERT_EQ(pack.exitCode, 0) << pack.err.toStdString();
    EXPECT_TRUE(pack.out.isEmpty());

    const ToolRun unpack = tool.Run(QStringList{u"unpack"_s} + c.unpackOptions + QStringList{u"out.tst"_s});
    EXPECT_EQ(unpack.exitCode, 0) << unpack.err.toStdString();
    EXPECT_EQ(unpack.out, c.expected);

    const ToolRun toFile =
        tool.Run(QStringList{u"unpack"_s} + c.unpackOptions + QStringList{u"out.tst"_s, u"back.txt"_s});
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(tool.ReadFile(u"back.txt"_s), c.expected);

    const ToolRun chunks = tool.Run({u"unpack"_s, u"--chunks"_s, u"out.tst"_s});
    const QJsonArray array = QJsonDocument::fromJson(chunks.out).array();
    EXPECT_EQ(array.size(), c.chunks);
    QString joined;
    for (const auto& chunk : array) {
        joined += chunk.toString();
    }
    // Chunks are compared as CP1251 bytes: without unpack options expected is UTF-8 and is
    // converted too, e.g. the Utf8 row compares ToCp1251(joined) with ToCp1251(kScript); with
    // --encoding=cp1251 expected is already CP1251.
    EXPECT_EQ(ToCp1251(joined), c.unpackOptions.isEmpty() ? ToCp1251(QString::fromUtf8(c.expected)) : c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EncodingsAndLineEnds, PackThenUnpack,
    testing::Values(
        RoundTripCase{"Utf8", kScript.toUtf8(), {}, {}, kScript.toUtf8(), 6},
        RoundTripCase{"Utf8CrLfBecomesLf", WithCrLf(kScript), {}, {}, kScript.toUtf8(), 6},
        RoundTripCase{"Utf8CrLfRawStays", WithCrLf(kScript), {u"--raw"_s}, {}, WithCrLf(kScript), 6},
        RoundTripCase{"Utf8ByteOrderMarkDropped", "\xEF\xBB\xBF" + kScript.toUtf8(), {}, {}, kScript.toUtf8(), 6},
        RoundTripCase{"Utf8Whole", kScript.toUtf8(), {u"--whole"_s}, {}, kScript.toUtf8(), 1},
        RoundTripCase{"Cp1251ToUtf8", ToCp1251(kScript), {u"--encoding"_s, u"cp1251"_s}, {}, kScript.toUtf8(), 6},
        RoundTripCase{"Cp1251ByteExact",
                      ToCp1251(kScript),
                      {u"--encoding=cp1251"_s},
                      {u"--encoding=cp1251"_s},
                      ToCp1251(kScript),
                      6},
        RoundTripCase{"Cp1251CrLfRawWhole",
                      ToCp1251(QString::fromUtf8(WithCrLf(kScript))),
                      {u"--encoding=cp1251"_s, u"--raw"_s, u"--whole"_s},
                      {u"--encoding=cp1251"_s},
                      ToCp1251(QString::fromUtf8(WithCrLf(kScript))),
                      1}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

struct UnencodableCase {
    const char* name;
    QByteArray input;
    QByteArray location; // LINE:COLUMN, columns in characters
    QByteArray fragment; // what the message must name
};

void PrintTo(const UnencodableCase& c, std::ostream* stream) {
    *stream << c.name;
}

class UnencodableInput : public testing::TestWithParam<UnencodableCase> {};

TEST_P(UnencodableInput, IsRejectedAtItsLineAndColumnAndNothingIsWritten) {
    const UnencodableCase& c = GetParam();
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, c.input);
    // All four commands read the text the same way, and even --force must not let an unencodable
    // character through.
    for (const QStringList& arguments :
         {QStringList{u"pack"_s, u"in.txt"_s, u"out.tst"_s},
          QStringList{u"pack"_s, u"--force"_s, u"in.txt"_s, u"out.tst"_s},
          QStringList{u"check"_s, u"--plain"_s, u"in.txt"_s}, QStringList{u"dump"_s, u"--plain"_s, u"in.txt"_s}}) {
        const ToolRun run = tool.Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // Messages start "in.txt:LINE:COLUMN: error: ", naming the file as it was given.
        EXPECT_TRUE(run.err.startsWith("in.txt:" + c.location + ": error: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.fragment)) << run.err.toStdString();
        EXPECT_FALSE(tool.Exists(u"out.tst"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, UnencodableInput,
    testing::Values(
        UnencodableCase{"Han", QByteArray("<тест>漢</тест>"), "1:7", "U+6F22"},
        UnencodableCase{"EmojiAfterCyrillic", QByteArray("<тест>\r\n<вопрос>\nЁлка 😀 ель\n</тест>"), "3:6", "U+1F600"},
        UnencodableCase{"InvalidUtf8", QByteArray("<тест>\nабв\xff</тест>"), "2:4", "not UTF-8"},
        UnencodableCase{"Utf8CutOffAtTheEnd", QByteArray("<тест>\nабв\xD0"), "2:4", "not UTF-8"},
        UnencodableCase{"Nul", QByteArray("<тест>\n\nя") + QByteArray(1, '\0') + QByteArray("</тест>"), "3:2", "NUL"}),
    [](const testing::TestParamInfo<UnencodableCase>& info) { return std::string(info.param.name); });

TEST(PackRejection, KeepsAnExistingOutputAndForceWritesAnyway) {
    const ToolFixture tool;
    // Unlike kScript's question, this one has no время attribute; the tool reports it at 4:2.
    const QByteArray rejected("<тест>\n<вопрос код=1 баллы=1>\nБез времени\n</вопрос>\n</тест>\n");
    tool.WriteFile(u"in.txt"_s, rejected);
    tool.WriteFile(u"out.tst"_s, QByteArray("old"));

    const ToolRun refused = tool.Run({u"pack"_s, u"in.txt"_s, u"out.tst"_s});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("in.txt:4:2: error: ")) << refused.err.toStdString();
    // The refused pack exits 1 and leaves the existing out.tst exactly as it was.
    EXPECT_EQ(tool.ReadFile(u"out.tst"_s), QByteArray("old"));

    const ToolRun forced = tool.Run({u"pack"_s, u"--force"_s, u"in.txt"_s, u"out.tst"_s});
    EXPECT_EQ(forced.exitCode, 0);
    // --force still prints the error but exits 0 and writes, and the result unpacks to the
    // rejected input byte for byte.
    EXPECT_TRUE(forced.err.startsWith("in.txt:4:2: error: ")) << forced.err.toStdString();
    EXPECT_EQ(tool.Run({u"unpack"_s, u"out.tst"_s}).out, rejected);
}

TEST(Unpack, RefusesAFileThatHoldsNoStrings) {
    const ToolFixture tool;
    tool.WriteFile(u"empty.tst"_s, QByteArray());
    const ToolRun run = tool.Run({u"unpack"_s, u"empty.tst"_s});
    EXPECT_EQ(run.exitCode, 1);
    // An empty file has no line to point at, so the message carries only the file name before
    // "error: ".
    EXPECT_TRUE(run.err.startsWith("empty.tst: error: ")) << run.err.toStdString();
}

} // namespace
