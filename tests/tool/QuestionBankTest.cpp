// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// Each parameter is the base name of an example: GetParam() plus ".txt" is looked up in
// TIRVALD_EXAMPLES_DIR as a script, and GetParam() plus ".tst" in TIRVALD_PACKED_EXAMPLES_DIR as
// its packed form.
class ExportThenImport : public testing::TestWithParam<const char*> {};

// The export starts from the packed file while the reference dump comes from the script. An equal
// dump therefore holds the packed form, the GIFT export and the import to the same content. The
// two texts are compared only through dump --plain, never byte for byte.
TEST_P(ExportThenImport, GivesTheSameTestBack) {
    const ToolFixture tool;
    const QString script = QStringLiteral(TIRVALD_EXAMPLES_DIR "/") + QString::fromLatin1(GetParam()) + u".txt"_s;
    const QString packed =
        QStringLiteral(TIRVALD_PACKED_EXAMPLES_DIR "/") + QString::fromLatin1(GetParam()) + u".tst"_s;
    ASSERT_EQ(tool.Run({u"export"_s, u"--format"_s, u"gift"_s, packed, u"-o"_s, u"bank.gift"_s}).exitCode, 0);
    const ToolRun imported = tool.Run({u"import"_s, u"bank.gift"_s, u"-o"_s, u"back.txt"_s});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // Here check must stay silent on stderr as well as exit with 0, so a single warning about the
    // imported script fails the round trip.
    const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"back.txt"_s});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_TRUE(check.err.isEmpty()) << check.err.toStdString();
    const ToolRun original = tool.Run({u"dump"_s, u"--plain"_s, script});
    ASSERT_EQ(original.exitCode, 0);
    EXPECT_EQ(tool.Run({u"dump"_s, u"--plain"_s, u"back.txt"_s}).out, original.out);
}

// Two instances, which gtest names from the values "demo" and "worked-example".
INSTANTIATE_TEST_SUITE_P(Examples, ExportThenImport, testing::Values("demo", "worked-example"));

// One bank with every kind of GIFT question. With no -o the script goes to stdout. Each skipped
// question is named on stderr at the line where it starts, and a summary then counts what was
// written and what was skipped, by reason.
TEST(Import, TakesTheChoiceQuestionsOfAGiftBankAndNamesTheRest) {
    const ToolFixture tool;
    // The $CATEGORY line and the ordinary comment add nothing. The "// tirvald:" comment sets the
    // time, points and code of the question after it. Backslash escapes give the bare character,
    // and the [html] markup is stripped. Percentage weights above zero mark the right options, and
    // the "####" feedback is dropped. {T} becomes a right "Верно" and a wrong "Неверно". Text
    // after the braces turns the braces into a "_____" blank.
    tool.WriteFile(u"bank.gift"_s, QByteArray("$CATEGORY: $course$/Арифметика\n"
                                              "// обычный комментарий\n"
                                              "::Q1:: Сколько будет 2\\+2\\=? {=4 ~5#нет ~3}\n"
                                              "\n"
                                              "// tirvald: время=30с баллы=2 код=7\n"
                                              "[html]<p>Какие <b>чётные</b> \\{числа\\}?</p>{\n"
                                              "  ~%50%2 ~%-100%3\n"
                                              "  ~%50%8 #### общий отзыв\n"
                                              "}\n"
                                              "\n"
                                              "Земля круглая.{T}\n"
                                              "\n"
                                              "Столица Франции? {=Париж =Paris}\n"
                                              "\n"
                                              "Эссе. {}\n"
                                              "\n"
                                              "Сколько? {#3:1}\n"
                                              "\n"
                                              "Пары {=a -> 1 =b -> 2 =c -> 3}\n"
                                              "\n"
                                              "Кот сидит {~на ~под =у} окна.\n"
                                              "\n"
                                              "::Испанский:: ¿Qué hora es? {=las tres ~las dos}\n"
                                              "\n"
                                              "Чему равно 3²? {=9 ~6 ~3^2}\n"));
    // --time and --report fill in whatever a question's own comment does not set, and
    // --report-file becomes the файл= of the test.
    const ToolRun run = tool.Run({u"import"_s, u"bank.gift"_s, u"--time"_s, u"2м"_s, u"--report"_s, u"краткий"_s,
                                  u"--report-file"_s, u"r.txt"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Codes that no comment sets follow the position among written questions: the third written
    // question is 3 and the fourth is 4. Code 2 goes unused because the second question took 7
    // from its comment. Points default to 1, тип=несколько marks the question with two right
    // options, and the ::Q1:: name appears nowhere in the script.
    EXPECT_EQ(QString::fromUtf8(run.out),
              u"<тест отчет=краткий файл=r.txt>\n"
              "<вопрос код=1 время=2м баллы=1 тип=один>\nСколько будет 2+2=?\n"
              "<ответ верно>4</ответ>\n<ответ>5</ответ>\n<ответ>3</ответ>\n</вопрос>\n"
              "<вопрос код=7 время=30с баллы=2 тип=несколько>\nКакие чётные {числа}?\n"
              "<ответ верно>2</ответ>\n<ответ>3</ответ>\n<ответ верно>8</ответ>\n</вопрос>\n"
              "<вопрос код=3 время=2м баллы=1 тип=один>\nЗемля круглая.\n"
              "<ответ верно>Верно</ответ>\n<ответ>Неверно</ответ>\n</вопрос>\n"
              "<вопрос код=4 время=2м баллы=1 тип=один>\nКот сидит _____ окна.\n"
              "<ответ>на</ответ>\n<ответ>под</ответ>\n<ответ верно>у</ответ>\n</вопрос>\n"
              "<вопрос код=5 время=2м баллы=1 тип=один>\nЧему равно 3^2?\n"
              "<ответ верно>9</ответ>\n<ответ>6</ответ>\n<ответ>3^2</ответ>\n</вопрос>\n"
              "</тест>\n"_s);
    // A character with a written substitute keeps its question ('²' becomes ^2). A character
    // without one skips the question ('¿'). The summary's five skips are one of each reason.
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"bank.gift:13: warning: a short-answer question is skipped\n"
              "bank.gift:15: warning: an essay question is skipped\n"
              "bank.gift:17: warning: a numerical question is skipped\n"
              "bank.gift:19: warning: a matching question is skipped\n"
              "bank.gift:23: warning: a question \"Испанский\" is skipped: the character '¿' (U+00BF) has no "
              "Windows-1251 form\n"
              "bank.gift:25: warning: characters without a Windows-1251 form are written otherwise: '²' as ^2\n"
              "bank.gift: 5 questions written, 5 skipped (1 short-answer, 1 essay, 1 numerical, 1 matching, 1 with a "
              "character Windows-1251 lacks)\n"_s);
}

// One bank that import must refuse, with the options that go before the bank path.
struct ImportFailure {
    const char* name;
    QStringList options;
    QByteArray bank;
    QByteArray says; // the first line on stderr
};

// gtest calls this to print a failing parameter, so the case name is shown instead of the bank
// bytes.
void PrintTo(const ImportFailure& c, std::ostream* stream) {
    *stream << c.name;
}

class ImportRefuses : public testing::TestWithParam<ImportFailure> {};

// Every case must end with exit code 1 and no out.txt at all, so import writes its output only
// when the whole bank passes. Only the first stderr line is compared, since a summary can follow
// it.
TEST_P(ImportRefuses, WritesNothing) {
    const ToolFixture tool;
    tool.WriteFile(u"bank.txt"_s, GetParam().bank);
    const ToolRun run =
        tool.Run(QStringList{u"import"_s} + GetParam().options + QStringList{u"bank.txt"_s, u"-o"_s, u"out.txt"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.split('\n').front(), GetParam().says);
    EXPECT_FALSE(tool.Exists(u"out.txt"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Banks, ImportRefuses,
    testing::Values(
        ImportFailure{"CommentValuesTheLoaderReadsOtherwise",
                      {},
                      "// tirvald: время=30 баллы=два\nВопрос?{=да ~нет}\n",
                      "bank.txt:1: error: \"время=30\" is no time limit: a whole number and a unit, as 30с or 2м"},
        ImportFailure{"CommentThatBreaksTheTag",
                      {},
                      "// tirvald: код=1></вопрос><вопрос\nВопрос?{=да ~нет}\n",
                      "bank.txt:1: error: \"код=1></вопрос><вопрос\" is no whole number other than 0"},
        ImportFailure{"AbsoluteReportFile",
                      {},
                      "// tirvald: файл=/tmp/r.txt\nВопрос?{=да ~нет}\n",
                      "bank.txt:1: error: \"файл=/tmp/r.txt\" must be a name relative to the program's folder, not "
                      "an absolute path"},
        ImportFailure{"Windows1251WithoutItsEncoding",
                      {},
                      "\xC2\xEE\xEF\xF0\xEE\xF1?{=\xE4\xE0 ~\xED\xE5\xF2}\n",
                      "bank.txt:1:1: error: this is not UTF-8 text; for a Windows-1251 bank give --encoding cp1251"},
        ImportFailure{"CharacterWithoutWindows1251Form",
                      {},
                      "Что такое \xE2\x88\x91?{=сумма ~ничего}\n",
                      "bank.txt:1: warning: a question is skipped: the character '\xE2\x88\x91' (U+2211) has no "
                      "Windows-1251 form"},
        ImportFailure{"NothingToImport", {}, "Эссе. {}\n", "bank.txt:1: warning: an essay question is skipped"}),
    [](const testing::TestParamInfo<ImportFailure>& info) { return std::string(info.param.name); });

// The option markers "A)", "A. " and "A." with no space all count. A question whose ANSWER letter
// names none of its options is skipped and counted as having no right answer. The written
// questions are coded 1 and 2 in order, and the time falls back to 60с when no --time is given.
TEST(Import, ReadsTheGoodQuestionsOfAnAikenBankAndNamesTheBadOnes) {
    const ToolFixture tool;
    tool.WriteFile(u"bank.txt"_s, QByteArray("Сколько будет 2+2?\nA)4\nB)5\nANSWER: A\n\nСтолица?\nA. Париж\nB. Лион\n"
                                             "ANSWER: C\n\nЦвет?\nA.синий\nB.красный\nANSWER: A\n"));
    const ToolRun run = tool.Run({u"import"_s, u"--format"_s, u"aiken"_s, u"bank.txt"_s, u"-o"_s, u"out.txt"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(tool.ReadFile(u"out.txt"_s)),
              u"<тест>\n<вопрос код=1 время=60с баллы=1 тип=один>\nСколько будет 2+2?\n<ответ верно>4</ответ>\n"
              "<ответ>5</ответ>\n</вопрос>\n<вопрос код=2 время=60с баллы=1 тип=один>\nЦвет?\n"
              "<ответ верно>синий</ответ>\n<ответ>красный</ответ>\n</вопрос>\n</тест>\n"_s);
    EXPECT_EQ(QString::fromUtf8(run.err),
              u"bank.txt:6: warning: an Aiken question is skipped: \"ANSWER: C\" names none of its options\n"
              "bank.txt: 2 questions written, 1 skipped (1 no right answer)\n"_s);
    // An import without --report-file names no report file, the one thing check has to say.
    EXPECT_EQ(tool.Run({u"check"_s, u"--plain"_s, u"out.txt"_s}).err,
              QByteArray("out.txt:1:2: warning: the test writes no report file (no \"файл=\"): its results are kept "
                         "only in the sittings folder\n"));
}

// All the bytes of a literal, NULs inside it included.
template <std::size_t N> QByteArray WithNul(const char (&text)[N]) {
    // N counts the array's terminating NUL, so N - 1 keeps every byte of the text except that one.
    // For example, "a\0b" has N = 4 and gives 3 bytes, whereas building from the pointer alone
    // would stop after "a".
    return QByteArray(text, N - 1);
}

// One storage form of the same question; ImportReads is parameterized by it.
struct BankForm {
    const char* name;
    QStringList options;
    QByteArray bank;
};

void PrintTo(const BankForm& c, std::ostream* stream) {
    *stream << c.name;
}

class ImportReads : public testing::TestWithParam<BankForm> {};

// The same question however the bank is stored, and a script that check takes as it is.
TEST_P(ImportReads, TheSameQuestion) {
    const ToolFixture tool;
    tool.WriteFile(u"bank.gift"_s, GetParam().bank);
    // With no -o, the imported script is read from stdout.
    const ToolRun run = tool.Run(QStringList{u"import"_s} + GetParam().options + QStringList{u"bank.gift"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each form must yield exactly these bytes. The byte order mark is dropped, the cp1251 bank is
    // decoded, and the NUL and control characters are removed. A ::name:: holding a character that
    // Windows-1251 lacks does not matter, since names are never written.
    EXPECT_EQ(QString::fromUtf8(run.out), u"<тест>\n<вопрос код=1 время=60с баллы=1 тип=один>\nДа или нет?\n"
                                          "<ответ верно>да</ответ>\n<ответ>нет</ответ>\n</вопрос>\n</тест>\n"_s);
    tool.WriteFile(u"out.txt"_s, run.out);
    const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"out.txt"_s});
    EXPECT_EQ(check.exitCode, 0);
    // The only thing check may report is that the test names no report file; an import without
    // --report-file never sets one.
    EXPECT_EQ(check.err,
              QByteArray("out.txt:1:2: warning: the test writes no report file (no \"файл=\"): its results are kept "
                         "only in the sittings folder\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ImportReads,
    testing::Values(BankForm{"Utf8", {}, "Да или нет? {=да ~нет}\n"},
                    BankForm{"ByteOrderMark", {}, "\xEF\xBB\xBFДа или нет? {=да ~нет}\n"},
                    BankForm{"Windows1251",
                             {u"--encoding"_s, u"cp1251"_s},
                             "\xC4\xE0 \xE8\xEB\xE8 \xED\xE5\xF2? {=\xE4\xE0 ~\xED\xE5\xF2}\n"},
                    BankForm{"NulAndControlCharacters", {}, WithNul("Да или\0 нет?\x01 {=да ~нет\x1b}\n")},
                    BankForm{"NameWithoutWindows1251Form", {}, "::Qué \xE2\x88\x91:: Да или нет? {=да ~нет}\n"}),
    [](const testing::TestParamInfo<BankForm>& info) { return std::string(info.param.name); });

// The same bad time given on the command line is refused with exit code 2, not the 1 a bad bank
// gets, but with the same "is no time limit" wording: "30" has no unit, "1м30с" has two and "0с"
// is zero.
TEST(Import, RefusesAnOptionAsItRefusesTheSameComment) {
    const ToolFixture tool;
    tool.WriteFile(u"bank.gift"_s, QByteArray("Вопрос?{=да ~нет}\n"));
    for (const QString& time : {u"30"_s, u"1м30с"_s, u"0с"_s}) {
        const ToolRun run = tool.Run({u"import"_s, u"--time"_s, time, u"bank.gift"_s});
        EXPECT_EQ(run.exitCode, 2) << time.toStdString();
        EXPECT_TRUE(run.err.contains("is no time limit")) << run.err.toStdString();
    }
}

} // namespace
