// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// The paths come from build definitions. The packed examples are the .tst forms of the examples
// that the tests compare with their plain sources.
const QString kWorkedExample = QStringLiteral(TIRVALD_EXAMPLES_DIR "/worked-example.txt");
const QString kPackedWorkedExample = QStringLiteral(TIRVALD_PACKED_EXAMPLES_DIR "/worked-example.tst");
const QString kPackedDemo = QStringLiteral(TIRVALD_PACKED_EXAMPLES_DIR "/demo.tst");

// A script the loader rejects, the place its error must be reported at, and a token the error line
// must contain.
struct RejectionCase {
    const char* name;
    QByteArray script;
    QByteArray location; // LINE:COLUMN of the offending token, columns in characters
    QByteArray token;
};

// Prints only the case name, since the script can run to several lines.
void PrintTo(const RejectionCase& c, std::ostream* stream) {
    *stream << c.name;
}

class RejectedScript : public testing::TestWithParam<RejectionCase> {};

TEST_P(RejectedScript, IsReportedAtItsLineAndColumnInEveryForm) {
    const RejectionCase& c = GetParam();
    const ToolFixture tool;
    tool.WriteFile(u"in.txt"_s, c.script);
    // --force lets pack write a rejected script, so both packed forms exist to be checked.
    ASSERT_EQ(tool.Run({u"pack"_s, u"--force"_s, u"in.txt"_s, u"lines.tst"_s}).exitCode, 0);
    ASSERT_EQ(tool.Run({u"pack"_s, u"--force"_s, u"--whole"_s, u"in.txt"_s, u"whole.tst"_s}).exitCode, 0);

    // Each run is paired with the file name its error must start with. Packed inputs report their
    // .tst name with the source's line and column.
    const QList<std::pair<QStringList, QByteArray>> runs{
        {{u"check"_s, u"--plain"_s, u"in.txt"_s}, "in.txt"}, {{u"check"_s, u"lines.tst"_s}, "lines.tst"},
        {{u"check"_s, u"whole.tst"_s}, "whole.tst"},         {{u"dump"_s, u"lines.tst"_s}, "lines.tst"},
        {{u"dump"_s, u"--plain"_s, u"in.txt"_s}, "in.txt"},  {{u"pack"_s, u"in.txt"_s, u"out.tst"_s}, "in.txt"}};
    for (const auto& [arguments, file] : runs) {
        const ToolRun run = tool.Run(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << arguments.join(u' ').toStdString();
        // Only the first line of stderr is checked. Later lines may follow it.
        const QByteArray firstLine = run.err.split('\n').front();
        EXPECT_TRUE(firstLine.startsWith(file + ":" + c.location + ": error: ")) << firstLine.toStdString();
        EXPECT_TRUE(firstLine.contains(c.token)) << firstLine.toStdString();
    }
    // Without --force, pack refuses the script and writes no output file.
    EXPECT_FALSE(tool.Exists(u"out.tst"_s));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RejectedScript,
    testing::Values(RejectionCase{"SecondTestAfterCyrillic", "<тест><тест>", "1:8", "тест"},
                    RejectionCase{"CloseWithoutTag", "<тест>\nПривет >", "2:8", ">"},
                    RejectionCase{"TimeWithoutUnit",
                                  "<тест>\n<вопрос код=1 время=30 баллы=1>\nТекст\n</вопрос>\n</тест>\n", "4:2",
                                  "/вопрос"},
                    RejectionCase{"NestedQuestion", "<тест>\n<вопрос код=1>\n  <вопрос>\n</тест>\n", "3:4", "вопрос"}),
    [](const testing::TestParamInfo<RejectionCase>& info) { return std::string(info.param.name); });

// The JSON that dump must give for the worked example. Two questions with times 60 and 45 and
// points 2 and 3 are also what the Check summary totals.
QJsonObject WorkedExampleTest() {
    const auto question = [](int code, const QString& text, int time, int points, int type, const QStringList& answers,
                             int mask) {
        return QJsonObject{{u"code"_s, code},       {u"text"_s, text},
                           {u"timeLimit"_s, time},  {u"points"_s, points},
                           {u"type"_s, type},       {u"answers"_s, QJsonArray::fromStringList(answers)},
                           {u"correctMask"_s, mask}};
    };
    // QJsonObject equality is compared key by key, so key order in dump's output does not matter,
    // but any extra or missing key fails.
    return QJsonObject{{u"reportMode"_s, 2},
                       {u"reportFile"_s, u"result.txt"_s},
                       {u"scramble"_s, true},
                       {u"questions"_s, QJsonArray{question(1, u"Сколько будет 2+2?"_s, 60, 2, 1, {u"4"_s, u"5"_s}, 2),
                                                   question(2, u"Какие числа делятся на 2?"_s, 45, 3, 3,
                                                            {u"2"_s, u"3"_s, u"8"_s}, 5)}}};
}

TEST(Dump, GivesTheWorkedExampleInEveryForm) {
    const ToolFixture tool;
    // A freshly packed whole form is dumped beside the shipped packed file and the plain source,
    // and all three must give the same object.
    ASSERT_EQ(tool.Run({u"pack"_s, u"--whole"_s, kWorkedExample, u"whole.tst"_s}).exitCode, 0);
    for (const QStringList& arguments :
         {QStringList{u"dump"_s, kPackedWorkedExample}, QStringList{u"dump"_s, u"whole.tst"_s},
          QStringList{u"dump"_s, u"--plain"_s, kWorkedExample}}) {
        const ToolRun run = tool.Run(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_EQ(document.object(), WorkedExampleTest()) << run.out.toStdString();
    }
}

TEST(Dump, WritesTheCorrectMaskAsAnUnsignedNumberAndNoReportFileAsNull) {
    const ToolFixture tool;
    QByteArray answers;
    // All 32 answers are right, which sets every bit of a 32-bit mask.
    for (int i = 0; i < 32; ++i) {
        answers += "<ответ верно>" + QByteArray::number(i) + "</ответ>";
    }
    tool.WriteFile(u"in.txt"_s, "<тест><вопрос код=-3 время=1с баллы=1>Много" + answers + "</вопрос></тест>");
    const ToolRun run = tool.Run({u"dump"_s, u"--plain"_s, u"in.txt"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject test = QJsonDocument::fromJson(run.out).object();
    EXPECT_TRUE(test[u"reportFile"_s].isNull());
    const QJsonObject question = test[u"questions"_s][0].toObject();
    // The full mask must come out as 4294967295, not as a negative number.
    EXPECT_EQ(question[u"correctMask"_s].toInteger(), 4294967295LL);
    // The test has no файл, so reportFile is null. The negative код is kept as −3.
    EXPECT_EQ(question[u"code"_s].toInt(), -3);
    EXPECT_EQ(question[u"type"_s].toInt(), 4);
}

TEST(Check, SummarisesTheWorkedExample) {
    const ToolFixture tool;
    const ToolRun run = tool.Run({u"check"_s, kPackedWorkedExample});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The total time is 60 + 45 = 105 s, written also as 1 min 45 s. The points are 2 + 3 = 5.
    EXPECT_EQ(run.out, QByteArray("questions: 2\n"
                                  "total time: 105 s (1 min 45 s)\n"
                                  "total points: 5\n"
                                  "report mode: 2 (full layout)\n"
                                  "report file: result.txt\n"
                                  "report form: scrambled\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(Check, AcceptsTheDemoWithoutWarnings) {
    const ToolFixture tool;
    const ToolRun run = tool.Run({u"check"_s, kPackedDemo});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("questions: 12\n")) << run.out.toStdString();
    // The demo must load with no warnings at all, so stderr stays empty.
    EXPECT_TRUE(run.out.contains("report file: demo-result.txt\nreport form: plain\n")) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(Check, WarnsAboutLikelyMistakesAtTheirPlaceAndStillAccepts) {
    const ToolFixture tool;
    // тип=один is set but two answers are right, and text follows </тест>. Each is a warning, not
    // an error, so the script is still accepted with exit code 0.
    tool.WriteFile(u"in.txt"_s, QByteArray("<тест>\n<вопрос код=1 время=1м баллы=1 тип=один>\nДва верных?\n"
                                           "<ответ верно>да</ответ>\n<ответ верно>тоже да</ответ>\n</вопрос>\n"
                                           "</тест>\nхвост\n"));
    const ToolRun run = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("questions: 1\n"));
    // trimmed() drops the final newline, so split gives one entry per warning line with no empty
    // last entry.
    const QList<QByteArray> warnings = run.err.trimmed().split('\n');
    ASSERT_GE(warnings.size(), 2) << run.err.toStdString();
    for (const QByteArray& warning : warnings) {
        EXPECT_TRUE(warning.startsWith("in.txt:")) << warning.toStdString();
        EXPECT_TRUE(warning.contains(": warning: ")) << warning.toStdString();
    }
}

// A packed script is read as it is walked, and read again only to place what was found: every
// finding at the same line and column as in its source, with one line of a packed file holding
// one line or the whole text. A late finding (the same code twice), a Latin letter, a long line.
TEST(Check, FindsInAPackedScriptWhatItsSourceShowsAtTheSamePlaces) {
    const ToolFixture tool;
    // The 300-character line checks that columns and line numbers stay right past a long line.
    const QByteArray longLine(300, 'x');
    const QList<QByteArray> scripts{
        "<тест отчет=полный>\n<вопрос код=1 время=1м балы=2 тип=одиночный>\nСколько\nбудет 2+2?<oтвет верно>4"
        "</ответ>\n<ответ>5</ответ> или\n</вопрос>\n" +
            longLine +
            "\n<вопрос код=1 время=1м30с баллы=-1 тип=один>Q<ответ>a</ответ><ответ>b</ответ></вопрос>\n"
            "</тест> хвост\n",
        // Rejected, with what the walk found after the error.
        "<тест файл=r.txt>\n<вопрос код=1 время=30 балы=2 тип=один>\nQ<ответ верно>4</ответ>\n</вопрос>\n"
        "<вопрос код=1 время=1м баллы=0,5>Q</вопрос>\n</тест>\n"};
    for (const QByteArray& script : scripts) {
        tool.WriteFile(u"in.txt"_s, script);
        const ToolRun source = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
        // The source must give at least three findings, so the comparison below covers more than
        // one place.
        ASSERT_GE(source.err.count('\n'), 3) << source.err.toStdString();
        for (const bool whole : {false, true}) {
            const QStringList form = whole ? QStringList{u"--whole"_s} : QStringList{};
            // Each script is packed both per line and whole. The packed forms must match the
            // source's exit code, stdout and every finding.
            ASSERT_EQ(tool.Run(QStringList{u"pack"_s, u"--force"_s, u"in.txt"_s, u"in.tst"_s} + form).exitCode, 0);
            const ToolRun packed = tool.Run({u"check"_s, u"in.tst"_s});
            EXPECT_EQ(packed.exitCode, source.exitCode) << whole;
            EXPECT_EQ(packed.out, source.out) << whole;
            // Only the file name may differ. Line, column and wording must match byte for byte.
            EXPECT_EQ(packed.err, QByteArray(source.err).replace("in.txt:", "in.tst:")) << whole;
        }
    }
}

// A packed script larger than the pieces it is read in, with a finding in every question that
// names a word of the line before: what the walk still looks at stays held across the pieces.
TEST(Check, FindsInALargePackedScriptWhatItsSourceShows) {
    const ToolFixture tool;
    QByteArray script = "<тест файл=r.txt>\n";
    // Forty thousand questions make the packed file larger than one read piece, so the findings
    // must carry over piece boundaries.
    for (int code = 1; code <= 40000; ++code) {
        const QByteArray number = QByteArray::number(code);
        script += "<вопрос код=" + number + " время=1м баллы=1 тип=один>\nСколько будет " + number + "\nи " + number +
                  "?<ответ верно>" + number + "</ответ><ответ>0</ответ>\n</вопрос>\n";
    }
    script += "</тест>\n";
    tool.WriteFile(u"in.txt"_s, script);
    ASSERT_EQ(tool.Run({u"pack"_s, u"--force"_s, u"in.txt"_s, u"in.tst"_s}).exitCode, 0);
    const ToolRun source = tool.Run({u"check"_s, u"--plain"_s, u"in.txt"_s});
    // Exactly one finding per question, so any finding lost or doubled at a piece boundary changes
    // the count.
    ASSERT_EQ(source.err.count('\n'), 40000) << source.err.left(300).toStdString();
    const ToolRun packed = tool.Run({u"check"_s, u"in.tst"_s});
    EXPECT_EQ(packed.exitCode, 0);
    EXPECT_EQ(packed.out, source.out);
    // Each of the 40000 findings must match the source's, with only the file name changed.
    EXPECT_EQ(packed.err, QByteArray(source.err).replace("in.txt:", "in.tst:"));
}

} // namespace
