// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// One question with its tag's attributes and what follows the tag; the tag is on line 2.
QByteArray Question(const QString& attributes, const QString& body) {
    return (u"<тест файл=r.txt>\n<вопрос "_s + attributes + u">\n"_s + body + u"\n</вопрос>\n</тест>\n"_s).toUtf8();
}

const QString kAttributes = u"код=1 время=1м баллы=1 тип=один"_s;
const QString kAnswers = u"Вопрос?\n<ответ верно>4</ответ>\n<ответ>5</ответ>"_s;

QString ManyAnswers(int count) {
    QString answers = u"Q\n"_s;
    for (int index = 0; index < count; ++index) {
        answers += (index == 2 ? u"<ответ верно>a</ответ>\n"_s : u"<ответ>a</ответ>\n"_s);
    }
    return answers;
}

// Each outcome fixes check's and pack's exit codes, the word before the message and whether
// out.tst is written.
enum class Outcome {
    Warns,     // check and pack warn; pack writes the file
    Misscores, // check warns; pack refuses it as an error unless forced
    Rejected,  // the loader's error, with a note at the cause
};

struct SlipCase {
    // The name becomes the test's name through the generator below, so it must be a valid
    // identifier and unique.
    const char* name;
    QByteArray script;
    Outcome outcome;
    QByteArray location; // LINE:COLUMN, columns in characters
    QByteArray says;
};

// Lets googletest show a failing case by its name instead of a byte dump of the struct.
void PrintTo(const SlipCase& c, std::ostream* stream) {
    *stream << c.name;
}

class Slip : public testing::TestWithParam<SlipCase> {};

// The prefix must match exactly (file, location and kind), while `says` need only appear somewhere
// in the same line.
bool HasLine(const QByteArray& stderrText, const QByteArray& start, const QByteArray& says) {
    for (const QByteArray& line : stderrText.split('\n')) {
        if (line.startsWith(start) && line.contains(says)) {
            return true;
        }
    }
    return false;
}

TEST_P(Slip, IsNamedAtItsLineAndColumn) {
    const SlipCase& c = GetParam();
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, c.script);
    // A rejected script reports its error where the loader stops and points at the cause with a
    // note; the other outcomes put a warning at the slip itself.
    const QByteArray kind = c.outcome == Outcome::Rejected ? "note" : "warning";

    const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
    // Only a rejection fails check; a Misscores slip is still only a warning there.
    EXPECT_EQ(check.exitCode, c.outcome == Outcome::Rejected ? 1 : 0);
    EXPECT_TRUE(HasLine(check.err, "in.txt:" + c.location + ": " + kind + ": ", c.says)) << check.err.toStdString();

    const ToolRun pack = tool.Run({u"pack"_s, u"in.txt"_s, u"out.tst"_s});
    // pack raises a Misscores slip to an error, while Warns and Rejected slips keep the word check
    // gave them.
    const QByteArray packKind = c.outcome == Outcome::Misscores ? "error" : kind;
    EXPECT_TRUE(HasLine(pack.err, "in.txt:" + c.location + ": " + packKind + ": ", c.says)) << pack.err.toStdString();
    EXPECT_EQ(pack.exitCode, c.outcome == Outcome::Warns ? 0 : 1);
    // Only a Warns slip leaves out.tst behind; so it cannot exist yet when the forced run below
    // starts.
    EXPECT_EQ(tool.Exists(u"out.tst"_s), c.outcome == Outcome::Warns);

    if (c.outcome == Outcome::Misscores) {
        // --force turns the same slip back into a warning at the same place and lets pack write
        // the file.
        const ToolRun forced = tool.Run({u"pack"_s, u"--force"_s, u"in.txt"_s, u"out.tst"_s});
        EXPECT_EQ(forced.exitCode, 0);
        EXPECT_TRUE(HasLine(forced.err, "in.txt:" + c.location + ": warning: ", c.says)) << forced.err.toStdString();
        EXPECT_TRUE(tool.Exists(u"out.tst"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Slip,
    testing::Values(
        SlipCase{"LatinLetterInKeyword", Question(kAttributes, u"Вопрос?\n<oтвет верно>4</ответ>"_s),
                 Outcome::Misscores, "4:2", "looks like «ответ» typed with a Latin «o»"},
        SlipCase{"MisspeltKeyword", Question(u"код=1 время=1м баллы=1 балы=2 тип=один"_s, kAnswers), Outcome::Misscores,
                 "2:32", "«баллы»"},
        SlipCase{"UnknownQuestionType", Question(u"код=1 время=1м баллы=1 тип=одиночный"_s, kAnswers),
                 Outcome::Misscores, "2:36", "\"одиночный\" is no question type"},
        SlipCase{"QuestionTypeInCapitals", Question(u"код=1 время=1м баллы=1 тип=ОДИН"_s, kAnswers), Outcome::Misscores,
                 "2:36", "«один»"},
        SlipCase{"ThirtyThreeAnswers", Question(kAttributes, ManyAnswers(33)), Outcome::Misscores, "36:2",
                 "only the last 32 can be scored"},
        SlipCase{"UnknownReportMode", "<тест отчет=полный файл=r.txt>\n</тест>\n", Outcome::Warns, "1:13",
                 "\"полный\" is no report mode"},
        SlipCase{"KeywordWithYo", "<тест отчёт=краткий файл=r.txt>\n</тест>\n", Outcome::Misscores, "1:7", "«отчет»"},
        SlipCase{"FileNameWithBlank", "<тест отчет=краткий файл=Отчёт ученика.txt>\n</тест>\n", Outcome::Misscores,
                 "1:32", "the file name \"Отчёт\" ends at the blank"},
        SlipCase{"ReportWithoutFile", "<тест отчет=краткий>\n</тест>\n", Outcome::Misscores, "1:7",
                 "no report is written"},
        SlipCase{"TimeThatWraps", Question(u"код=1 время=71582789м баллы=1 тип=один"_s, kAnswers), Outcome::Warns,
                 "2:21", "wraps to 44"},
        SlipCase{"TimeThatTurnsNegative", Question(u"код=1 время=2147483648с баллы=1 тип=один"_s, kAnswers),
                 Outcome::Warns, "2:21", "never shown"},
        SlipCase{"NegativeTime", Question(u"код=1 время=-5с баллы=1 тип=один"_s, kAnswers), Outcome::Warns, "2:21",
                 "not positive"},
        SlipCase{"PointsThatWrap", Question(u"код=1 время=1м баллы=4294967298 тип=один"_s, kAnswers), Outcome::Warns,
                 "2:30", "wraps to 2"},
        SlipCase{"NoteBetweenQuestions",
                 "<тест>\n<вопрос код=1 время=1м баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                 "Заметка: проверить\n<вопрос код=2 время=1м баллы=1 тип=один>\nB<ответ верно>b</ответ>\n"
                 "</вопрос>\n</тест>\n",
                 Outcome::Warns, "5:1", "outside any question"},
        SlipCase{"TextBetweenAnswers", Question(kAttributes, u"Q\n<ответ верно>4</ответ>\nили\n<ответ>5</ответ>"_s),
                 Outcome::Warns, "5:1", "after an answer"},
        SlipCase{"LineBreakRunsWordsTogether", Question(kAttributes, u"Сколько\nбудет?\n<ответ верно>4</ответ>"_s),
                 Outcome::Warns, "4:1", "runs it into \"Сколько\""},
        SlipCase{"WordLongerThan200", Question(kAttributes, QString(201, u'ж') + u"\n<ответ верно>4</ответ>"_s),
                 Outcome::Warns, "3:1", "a word of 201 characters"},
        SlipCase{"TimeWithoutUnit", Question(u"код=1 время=30 баллы=1"_s, kAnswers), Outcome::Rejected, "2:15",
                 "\"30\" has no unit"},
        SlipCase{"TimeWithLatinUnit", Question(u"код=1 время=45c баллы=1"_s, kAnswers), Outcome::Rejected, "2:15",
                 "ends in a Latin «c»"},
        SlipCase{"CodeWithBlanks", Question(u"код = 3 время=1м баллы=1"_s, kAnswers), Outcome::Rejected, "2:9",
                 "takes the blank after \"=\""},
        SlipCase{"MisspeltPointsMissing", Question(u"код=1 время=1м балы=2"_s, kAnswers), Outcome::Rejected, "2:24",
                 "is not \"баллы\""},
        SlipCase{"TimeWithTwoUnits", Question(u"код=1 время=1м30с баллы=1 тип=один"_s, kAnswers), Outcome::Misscores,
                 "2:21", "is read as 1 s: a time is one whole number and one unit, here «90с»"},
        SlipCase{"NegativePoints", Question(u"код=1 время=1м баллы=-2 тип=один"_s, kAnswers), Outcome::Misscores,
                 "2:30", "a right answer would lower the score"},
        SlipCase{"SeveralAnswersNoneCorrect",
                 Question(u"код=1 время=1м баллы=1 тип=несколько"_s, u"Q\n<ответ>4</ответ>"_s), Outcome::Misscores,
                 "2:2", "credits an empty answer"},
        SlipCase{"DuplicateCode",
                 "<тест файл=r.txt>\n<вопрос код=3 время=1м баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                 "<вопрос код=3 время=1м баллы=1 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n</тест>\n",
                 Outcome::Misscores, "5:9", "an earlier question has the code 3 too"},
        SlipCase{"LessThanInText", Question(kAttributes, u"Верно ли, что 2 < 3 и 5 > 4?\n<ответ верно>да</ответ>"_s),
                 Outcome::Misscores, "3:17", "write «‹» for \"<\""},
        SlipCase{"ReportOverwritesTheScript", "<тест отчет=подробный файл=in.txt>\n</тест>\n", Outcome::Misscores,
                 "1:28", "would overwrite the script itself"},
        SlipCase{"QuestionWithoutType", Question(u"код=1 время=1м баллы=1"_s, kAnswers), Outcome::Warns, "2:2",
                 "has no \"тип\""},
        SlipCase{"NoReportFile", "<тест>\n</тест>\n", Outcome::Warns, "1:2",
                 "results are kept only in the sittings folder"}),
    [](const testing::TestParamInfo<SlipCase>& info) { return std::string(info.param.name); });

TEST(Slip, EverySlipOfAScriptIsNamedInOneRunInScriptOrder) {
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s,
                   QByteArray("<тест файл=r.txt>\n"
                              "<вопрос код=1 время=1м30с баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                              "<вопрос код=2 время=1м баллы=-2 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n"
                              "<вопрос код=2 время=1м баллы=1>\nC<ответ верно>c</ответ>\n</вопрос>\n"
                              "</тест>\n"));
    const ToolRun pack = tool.Run({u"pack"_s, u"in.txt"_s, u"out.tst"_s});
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_FALSE(tool.Exists(u"out.tst"_s));
    const QByteArrayList expected{"in.txt:2:21: error: ", "in.txt:5:30: error: ", "in.txt:8:2: warning: ",
                                  "in.txt:8:9: error: ", "out.tst: nothing written"};
    const QByteArrayList lines = pack.err.trimmed().split('\n');
    // The count is asserted first, so the indexed comparisons below stay in range and no extra
    // line slips through unchecked.
    ASSERT_EQ(lines.size(), expected.size()) << pack.err.toStdString();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        EXPECT_TRUE(lines[index].startsWith(expected[index])) << lines[index].toStdString();
    }
}

TEST(Slip, ARejectedScriptHasEveryProblemNamedInOneRunMarkedAfterItsError) {
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s,
                   QByteArray("<тест файл=r.txt>\n"
                              "<вопрос код=1 время=30 баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                              "<вопрос код=2 время=45c баллы=1 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n"
                              "<вопрос код=3 время=1м баллы=-2 тип=один>\nC<ответ верно>c</ответ>\n</вопрос>\n"
                              "</тест>\n"));
    const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
    EXPECT_EQ(check.exitCode, 1);
    // Each error comes before its note, and the second rejection is still reported in the same
    // run.
    const QByteArrayList expected{"in.txt:4:2: error: ", "in.txt:2:15: note: \"30\" has no unit",
                                  "in.txt:5:15: note: \"45c\" ends in a Latin",
                                  "in.txt:7:2: error: ", "in.txt:8:30: warning: \"-2\""};
    const QByteArrayList lines = check.err.trimmed().split('\n');
    ASSERT_EQ(lines.size(), expected.size()) << check.err.toStdString();
    for (qsizetype index = 0; index < lines.size(); ++index) {
        EXPECT_TRUE(lines[index].startsWith(expected[index])) << lines[index].toStdString();
        // The program itself stops at the first error: what stands after it is marked.
        EXPECT_EQ(lines[index].endsWith(" (after the first error)"), index >= 2) << lines[index].toStdString();
    }
}

struct CauseCase {
    const char* name;
    QString script;
    QByteArray cause; // LINE:COLUMN of the cause
    // How many findings are folded into the count under the cause rather than listed.
    int following;
    int exitCode; // of check: 1 where the cause is the error that rejects the script
};

void PrintTo(const CauseCase& c, std::ostream* stream) {
    *stream << c.name;
}

class Cause : public testing::TestWithParam<CauseCase> {};

// What a cause brings about is counted under it, in the teacher's language, and not listed again.
TEST_P(Cause, CountsWhatFollowsFromItUnderIt) {
    const CauseCase& c = GetParam();
    ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, c.script.toUtf8());
    // The count closes the cause's line, in English by default and in Russian once the locale is
    // switched.
    const QByteArray english = " (and " + QByteArray::number(c.following) + " findings that follow from it)";
    const QByteArray russian = " (и следующие из этого замечания: " + QByteArray::number(c.following) + ")";
    // English must run first, because the locale is switched only before the Russian pass.
    for (const QByteArray& words : {english, russian}) {
        if (words == russian) {
            tool.UseLocale(u"ru_RU.UTF-8"_s);
        }
        const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
        EXPECT_EQ(check.exitCode, c.exitCode);
        const QByteArrayList lines = check.err.trimmed().split('\n');
        // Exactly one line: whatever follows from the cause may not appear as a line of its own.
        ASSERT_EQ(lines.size(), 1) << check.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith("in.txt:" + c.cause + ": ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].endsWith(words)) << lines[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Cause,
    testing::Values(
        // The answers of the last question are lost, and its text is left to no one.
        CauseCase{"LatinLetterInTheLastAnswer",
                  u"<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nA\n<ответ верно>4</ответ>\n</вопрос>\n"
                  u"<вопрос код=2 время=1м баллы=1 тип=один>\nB\n<oтвет верно>4</ответ>\n</вопрос>\n</тест>\n"_s,
                  "8:2", 3, 0},
        // The question's text is read as words of its tag, up to the "<" that rejects the script.
        CauseCase{"QuestionTagWithoutItsEnd",
                  u"<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один\nВопрос Код и ответы\n"
                  u"<ответ верно>4</ответ>\n</вопрос>\n</тест>\n"_s,
                  "4:1", 3, 1}),
    [](const testing::TestParamInfo<CauseCase>& info) { return std::string(info.param.name); });

TEST(Slip, EveryCharacterWithoutAWindows1251FormIsNamedInOneRun) {
    const ToolFixture tool;
    // A usual substitute is named where there is one; "≤" has none that means the same.
    tool.WriteFile(u"in.txt"_s, Question(kAttributes, u"x² ≤ 𝔸 − 1\n<ответ верно>4</ответ>"_s));
    for (const QStringList& arguments :
         {QStringList{u"check"_s, u"--plain"_s, u"in.txt"_s}, QStringList{u"pack"_s, u"in.txt"_s, u"out.tst"_s}}) {
        // check and pack both read the whole script before failing, so each run lists all four
        // characters. Columns count characters: "𝔸" takes two UTF-16 units, yet "−" after it is at
        // column 8, not 9.
        const ToolRun run = tool.Run(arguments);
        EXPECT_EQ(run.exitCode, 1);
        // The whole stderr is compared, so no other finding and no summary line may appear.
        EXPECT_EQ(run.err,
                  QByteArray("in.txt:3:2: error: the character '²' (U+00B2) has no Windows-1251 form; write ^2 "
                             "instead\n"
                             "in.txt:3:4: error: the character '≤' (U+2264) has no Windows-1251 form\n"
                             "in.txt:3:6: error: the character '𝔸' (U+1D538) has no Windows-1251 form\n"
                             "in.txt:3:8: error: the character '−' (U+2212) has no Windows-1251 form; write - "
                             "instead\n"));
    }
    // Neither run may write out.tst, since the pack run failed.
    EXPECT_FALSE(tool.Exists(u"out.tst"_s));
}

// A large UTF-8 script is turned into Windows-1251 a block at a time where it lies: characters cut
// by a block's end, and problems in a later block, come out as in a small script.
TEST(Slip, ALargeUtf8ScriptReadsAsASmallOneDoes) {
    const ToolFixture tool;
    // Lines of three-byte characters ("€" has a Windows-1251 form) across several blocks; the
    // question's last line, line 6, holds what each case puts there at column 3.
    const QString longLines = (QString(30000, u'€') + u'\n').repeated(3);
    const auto script = [&](const QString& slip) {
        return Question(kAttributes, longLines + u"ab"_s + slip + u"\n<ответ верно>4</ответ>"_s);
    };
    tool.WriteFile(u"in.txt"_s, script(QString()));
    // Packing the clean script and unpacking it must give back exactly the same UTF-8 bytes, so no
    // character cut by a block's end is lost or split.
    ASSERT_EQ(tool.Run({u"pack"_s, u"in.txt"_s, u"out.tst"_s}).exitCode, 0);
    const ToolRun unpacked = tool.Run({u"unpack"_s, u"out.tst"_s});
    EXPECT_TRUE(unpacked.out == script(QString())) << "the packed text differs from the script";

    // The third case puts a 0xFF byte, which UTF-8 never uses, after "ab"; "ab" appears nowhere
    // else in the script, so the bad byte lies at 6:3 like the other two slips.
    const struct {
        QByteArray bytes;
        QByteArray says;
    } slips[] = {
        {script(u"²"_s), "in.txt:6:3: error: the character '²' (U+00B2) has no Windows-1251 form; write ^2 instead\n"},
        // A byte order mark after the start is a character (the message shows it as nothing).
        {script(u"\uFEFF"_s), "in.txt:6:3: error: the character '' (U+FEFF) has no Windows-1251 form\n"},
        {script(QString()).replace("ab", "ab\xFF"),
         "in.txt:6:3: error: this is not UTF-8 text; for a Windows-1251 file give --encoding cp1251\n"},
    };
    // Each slip overwrites the same file and is checked alone; the exact stderr must match, so
    // only the one finding may appear.
    for (const auto& slip : slips) {
        tool.WriteFile(u"in.txt"_s, slip.bytes);
        const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
        EXPECT_EQ(check.exitCode, 1);
        EXPECT_EQ(check.err.toStdString(), slip.says.toStdString());
    }
}

TEST(Slip, Utf8ReadAsWindows1251IsNamed) {
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, Question(kAttributes, kAnswers));
    // The script is UTF-8; reading it as Windows-1251 draws a warning at its very start.
    const ToolRun run = tool.Run({u"check"_s, u"--plain"_s, u"--encoding"_s, u"cp1251"_s, u"in.txt"_s});
    EXPECT_TRUE(HasLine(run.err, "in.txt:1:1: warning: ", "this looks like UTF-8; leave out --encoding"))
        << run.err.toStdString();
    // Read by default, the same script is clean, so the warning came from the wrong encoding
    // alone.
    const ToolRun proper = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
    EXPECT_EQ(proper.exitCode, 0);
    EXPECT_TRUE(proper.err.isEmpty()) << proper.err.toStdString();
}

struct MixUpCase {
    const char* name;
    QStringList arguments; // on "quiz.txt", a readable script, and "quiz.tst", its packed form
    QByteArray says;
};

void PrintTo(const MixUpCase& c, std::ostream* stream) {
    *stream << c.name;
}

class MixUp : public testing::TestWithParam<MixUpCase> {};

TEST_P(MixUp, NamesTheMixUp) {
    const ToolFixture tool;
    tool.WriteFile(u"quiz.txt"_s, Question(kAttributes, kAnswers));
    // The packed form is made first, since the cases that name quiz.tst need it; ASSERT stops the
    // case when packing fails.
    ASSERT_EQ(tool.Run({u"pack"_s, u"quiz.txt"_s, u"quiz.tst"_s}).exitCode, 0);
    const ToolRun run = tool.Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 1);
    // The whole stderr must be the single error line: a mix-up stops the command before anything
    // else is reported.
    EXPECT_EQ(run.err, GetParam().says + "\n");
}

// Each case names a command that gets the wrong kind of file, readable or packed, for its flags.
INSTANTIATE_TEST_SUITE_P(
    Files, MixUp,
    testing::Values(MixUpCase{"ReadableWithoutPlain",
                              {u"check"_s, u"quiz.txt"_s},
                              "quiz.txt: error: this looks like a readable script; add --plain or pack it first"},
                    MixUpCase{"DumpReadableWithoutPlain",
                              {u"dump"_s, u"quiz.txt"_s},
                              "quiz.txt: error: this looks like a readable script; add --plain or pack it first"},
                    MixUpCase{"PackedWithPlain",
                              {u"check"_s, u"--plain"_s, u"quiz.tst"_s},
                              "quiz.tst: error: this is a packed test file; leave out --plain"},
                    MixUpCase{"PackingPackedFile",
                              {u"pack"_s, u"quiz.tst"_s, u"again.tst"_s},
                              "quiz.tst: error: this is a packed test file already"}),
    [](const testing::TestParamInfo<MixUpCase>& info) { return std::string(info.param.name); });

} // namespace
