// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "TestFiles.h"
#include "ToolProcess.h"

#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "qtcodec/FileSystemPath.h"
#include "results/ReportFile.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string_view>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#endif

using namespace Qt::StringLiterals;
using namespace tirvald;
using namespace tirvald::tool::test;
using tirvald::test::ReadFileBytes;

namespace {

// Builds the two-question test that every Sit call uses: codes 3 and 4, two answers each, 2 points
// each, and the report path passed through in brief mode. The two correct masks are each other's
// complement, so the same ticks given to both questions can match only one of them. That is how a
// finished sitting scores the "2 of 4 (50%)" the listings expect.
std::unique_ptr<CTest> TwoQuestions(std::optional<std::string> report) {
    std::vector<tirvald::test::QuestionSetup> questions;
    for (int code : {3, 4}) {
        questions.push_back({.text = "q",
                             .timeLimit = 30,
                             .type = AnswerType::Undefined,
                             .answers = {"a", "b"},
                             .correctMask = code == 3 ? 0b10u : 0b01u,
                             .points = 2,
                             .code = code});
    }
    return tirvald::test::MakeTest(questions, std::move(report), ReportMode::Brief);
}

// The ways Sit can leave a sitting. The listing shows them as the states "interrupted",
// "finished", "abandoned" and "damaged".
enum class Outcome { Interrupted, Finished, Abandoned, Damaged };

// A sitting started `minute` minutes past noon, answered on its first question, then ended as told;
// its report, when `report` names one, is archived in its folder.
void Sit(const QString& root, int minute, Outcome outcome, std::optional<std::string> report = std::nullopt) {
    using namespace std::chrono;
    // The minute is added to noon, so minute 3 gives the 12:03:00Z start the listing shows. Sits
    // made out of order therefore have a known start order.
    const auto start = sys_days{year{2026} / 3 / 2} + hours{12} + minutes{minute};
    // The host "lab-1" passed here is what the listing's host column shows.
    const auto folder = CreateSittingFolder(QFile::encodeName(root).toStdString(), start, "lab-1", 42);
    {
        // The inner scope ends the session and journal before the Damaged step below touches the
        // journal file. The corruption is therefore written after the journal objects are gone.
        ExamSession session(TwoQuestions(std::move(report)), test::PacedClock());
        // The session keeps its report copies in the sitting's own folder. The results and report
        // tests look for the sitting-report.txt and full-report files there.
        session.SetReportArchive(folder);
        // The journal file is created through the factory in the sitting folder. The header's
        // version, hash 9, script path and host come back in the listing's script column and as
        // "quiz.tst#00000009" in the results.
        SittingJournal journal(
            session.GetTest(), [&folder] { return JournalFile::Create(folder / kJournalFileName); },
            MakeJournalHeader(session.GetTest(), "1.0.0", 9, "/t/quiz.tst", "lab-1"));
        session.SetSink(&journal);
        // Name, group and code are given in CP1251. The tool prints them back decoded, as "Петров
        // П.П., 21" and a code column of 7.
        session.SetEntries({ToCp1251(u"Петров П.П."_s).toStdString(), "21", "7"});
        session.Start();
        const std::array<bool, 2> ticks{true, false};
        // One answer puts the sitting at "answered 1 of 2", which is the state kept by the
        // Interrupted, Abandoned and Damaged outcomes.
        session.Answer(ticks);
        if (outcome == Outcome::Finished) {
            // A second answer completes both questions, so the sitting lists as "answered 2 of 2"
            // with a score.
            session.Answer(ticks);
        }
        if (outcome == Outcome::Abandoned) {
            // Marked while the journal is still alive, so the mark is part of what the journal
            // holds.
            journal.MarkAbandoned();
        }
    }
    if (outcome == Outcome::Damaged) {
        // One byte at offset 20 is overwritten after the journal is closed. The tool then reports
        // the sitting as damaged, and --report refuses it as "record 1 is damaged".
        QFile file(QFile::decodeName((folder / kJournalFileName).c_str()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(20);
        file.write("X");
    }
}

// The five sittings are made in the order of minutes 3, 1, 2, 4, 5. The expected list is in start
// order, so this test also checks the sorting.
TEST(SittingsTest, ListsEverySittingWithItsStateAndProgress) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    Sit(root, 3, Outcome::Finished);
    Sit(root, 1, Outcome::Interrupted);
    Sit(root, 2, Outcome::Abandoned);
    Sit(root, 4, Outcome::Damaged);
    // A sitting that a program goes on with while the list is made.
    Sit(root, 5, Outcome::Interrupted);
    // The minute-5 sitting is left like an interrupted one, but its journal is held open here
    // while the tool runs. The listing must show it as "running".
    const auto running = JournalFile::Open(ReadSittings(QFile::encodeName(root).toStdString()).back().JournalPath());

    const ToolRun json = tool.Run({u"sittings"_s, u"--json"_s, root});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(json.out).array();
    // One JSON entry per sitting folder, damaged ones included.
    ASSERT_EQ(list.size(), 5);
    struct Expected {
        const char* start;
        const char* state;
        int answered;
    };
    // The entries are in start time order, not the order the Sits were made.
    const std::array expected{
        Expected{"2026-03-02T12:01:00Z", "interrupted", 1}, Expected{"2026-03-02T12:02:00Z", "abandoned", 1},
        Expected{"2026-03-02T12:03:00Z", "finished", 2}, Expected{"2026-03-02T12:04:00Z", "damaged", 0},
        Expected{"2026-03-02T12:05:00Z", "running", 1}};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject sitting = list[i].toObject();
        const Expected& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(sitting[u"start"_s].toString(), QLatin1String(e.start)) << i;
        EXPECT_EQ(sitting[u"state"_s].toString(), QLatin1String(e.state)) << i;
        // For a damaged sitting only a nonempty damage text is checked. Every other sitting must
        // carry its answered count, question count, name, host and script.
        if (std::string_view(e.state) != "damaged") {
            EXPECT_EQ(sitting[u"answered"_s].toInt(), e.answered) << i;
            EXPECT_EQ(sitting[u"questions"_s].toInt(), 2) << i;
            EXPECT_EQ(sitting[u"name"_s].toString(), u"Петров П.П."_s) << i;
            EXPECT_EQ(sitting[u"host"_s].toString(), u"lab-1"_s) << i;
            EXPECT_EQ(sitting[u"script"_s].toString(), u"/t/quiz.tst"_s) << i;
        } else {
            EXPECT_FALSE(sitting[u"damage"_s].toString().isEmpty());
        }
    }

    // The plain listing is tab-separated: start, host, "name, group", script, state, progress,
    // code and score. An unfinished sitting ends with an empty score column.
    const ToolRun plain = tool.Run({u"sittings"_s, root});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(plain.out).contains(
        u"2026-03-02T12:01:00Z\tlab-1\tПетров П.П., 21\t/t/quiz.tst\tinterrupted\tanswered 1 of 2\t7\t\n"_s))
        << plain.out.toStdString();

    // A teacher reads the listing in Russian, column for column; programs read the JSON, which keeps its words.
    tool.UseLocale(u"ru_RU.UTF-8"_s);
    // Under a Russian locale the header and states are translated. The finished row shows "2 из 4
    // (50%)", and the damaged row leaves progress, code and score empty.
    const QString russian = QString::fromUtf8(tool.Run({u"sittings"_s, root}).out);
    EXPECT_TRUE(russian.startsWith(u"начало\tкомпьютер\tучастник\tсценарий\tсостояние\tход\tкод\tбаллы\n"_s))
        << russian.toStdString();
    for (const QString& row : {u"\tпрервано\tотвечено 1 из 2\t7\t\n"_s, u"\tпрекращено\tотвечено 1 из 2\t7\t\n"_s,
                               u"\tзавершено\tотвечено 2 из 2\t7\t2 из 4 (50%)\n"_s, u"\tповреждено\t\t\t\n"_s,
                               u"\tидёт\tотвечено 1 из 2\t7\t\n"_s}) {
        EXPECT_TRUE(russian.contains(row)) << row.toStdString() << " in " << russian.toStdString();
    }
    // The JSON output is byte for byte the same under either locale.
    EXPECT_EQ(tool.Run({u"sittings"_s, u"--json"_s, root}).out, json.out);
}

// What a proctor watching several rooms reads: one list by start time, each finished sitting's
// score, and a room whose folder no sitting has made yet as an empty list.
TEST(SittingsTest, ListsSeveralFoldersAsOneByStartTimeWithScores) {
    // The room folders, the report file and the plain file all share one fixture.
    ToolFixture tool;
    // Both finished sittings name the same report file in their script.
    const std::string report = QFile::encodeName(tool.PathOf(u"report.txt"_s)).toStdString();
    Sit(tool.PathOf(u"room1"_s), 3, Outcome::Finished, report);
    Sit(tool.PathOf(u"room1"_s), 1, Outcome::Interrupted);
    Sit(tool.PathOf(u"room2"_s), 2, Outcome::Finished, report);
    // A plain file, passed below as a folder to list, must make the tool exit with 2.
    tool.WriteFile(u"file"_s, QByteArray("x"));

    // "later" does not exist. It is passed between the two rooms to show that a missing folder
    // gives a note, not a failure.
    const ToolRun run =
        tool.Run({u"sittings"_s, tool.PathOf(u"room1"_s), tool.PathOf(u"later"_s), tool.PathOf(u"room2"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.err),
              tool.PathOf(u"later"_s) + u": note: no sittings yet (the folder does not exist)\n"_s);
    QStringList rows;
    // Each line, the header included, is cut down to columns 0, 4, 6 and 7: start, state, code and
    // score.
    for (const QString& line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(u'\t');
        rows.append(QStringList{columns.value(0), columns.value(4), columns.value(6), columns.value(7)}.join(u'|'));
    }
    // Sittings from room1 and room2 are merged into one list by start: room1's minute 1, room2's
    // minute 2, then room1's minute 3.
    EXPECT_EQ(rows, (QStringList{u"start|state|code|score"_s, u"2026-03-02T12:01:00Z|interrupted|7|"_s,
                                 u"2026-03-02T12:02:00Z|finished|7|2 of 4 (50%)"_s,
                                 u"2026-03-02T12:03:00Z|finished|7|2 of 4 (50%)"_s}));

    // In JSON the score is an object. Points and possible are numbers, and the percent is the
    // string "50".
    const QJsonObject score =
        QJsonDocument::fromJson(tool.Run({u"sittings"_s, u"--json"_s, tool.PathOf(u"room2"_s)}).out)
            .array()[0][u"score"_s]
            .toObject();
    EXPECT_EQ(score, (QJsonObject{{u"points"_s, 2}, {u"possible"_s, 4}, {u"percent"_s, u"50"_s}}));

    // A missing folder on its own still prints the header and exits with 0.
    const ToolRun empty = tool.Run({u"sittings"_s, tool.PathOf(u"later"_s)});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "start\thost\tparticipant\tscript\tstate\tprogress\tcode\tscore\n");
    EXPECT_EQ(tool.Run({u"sittings"_s, tool.PathOf(u"file"_s)}).exitCode, 2);
}

TEST(SittingsTest, ResultsCountEveryFinishedSittingOfASittingsFolderOnce) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    // Sittings at minutes 1, 3 and 4 name this report file; minute 2 names none.
    const std::string report = QFile::encodeName(tool.PathOf(u"report.txt"_s)).toStdString();
    // A brief report copied beside the full one, a sitting whose script names no report, one that
    // never ended, and a folder of an older program with its copy alone.
    Sit(root, 1, Outcome::Finished, report);
    Sit(root, 2, Outcome::Finished);
    Sit(root, 3, Outcome::Interrupted, report);
    Sit(root, 4, Outcome::Finished, report);
    // The minute-4 sitting, last by start, loses its sitting-report.txt. Only its copy of the
    // named report is left in its folder.
    const QString older = QFile::decodeName(ReadSittings(QFile::encodeName(root).toStdString()).back().folder.c_str());
    ASSERT_TRUE(QFile::remove(older + u"/sitting-report.txt"_s));

    // Only finished sittings give result rows, so the interrupted minute-3 sitting is left out.
    const ToolRun run = tool.Run({u"results"_s, root});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QList<QByteArray> rows = run.out.trimmed().split('\n');
    // The header plus one row for each of the three finished sittings.
    ASSERT_EQ(rows.size(), 4) << run.out.toStdString();
    EXPECT_TRUE(rows[1].contains("/sitting-report.txt,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains("/sitting-report.txt,")) << rows[2].toStdString();
    // The minute-4 folder is read through its remaining report.txt copy.
    EXPECT_TRUE(rows[3].contains("/report.txt,") && !rows[3].contains("sitting-report")) << rows[3].toStdString();
    // The test column names the script and the hash its journal gives (9 here).
    for (int row = 1; row < 4; ++row) {
        // The test column is the script's file name, then '#', then the journal header's hash
        // padded to eight digits.
        EXPECT_TRUE(rows[row].contains("report.txt,quiz.tst#00000009,")) << rows[row].toStdString();
    }

    // The item analysis takes full reports: one per finished sitting that keeps one, the older
    // folder's brief copy named and left out.
    const ToolRun stats = tool.Run({u"stats"_s, u"--json"_s, u"stats.json"_s, root});
    ASSERT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    EXPECT_EQ(stats.err.count('\n'), 1) << stats.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(tool.ReadFile(u"stats.json"_s))[u"test"_s][u"attempts"_s].toInt(), 2);
}

#ifndef _WIN32
// A sitting's folder deeper than any path the system takes in one call still names its test: its
// journal is found as its report is, not by a path that the system refuses.
TEST(SittingsTest, ResultsNameTheTestOfASittingFolderAtAnyDepth) {
    // 2100 levels of "/d" alone make 4200 characters of path below "deep".
    constexpr int kLevels = 2100;
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    Sit(root, 1, Outcome::Finished, QFile::encodeName(tool.PathOf(u"report.txt"_s)).toStdString());
    const std::filesystem::path sitting = ReadSittings(QFile::encodeName(root).toStdString()).front().folder;
    ASSERT_TRUE(QDir(tool.PathOf(u"."_s)).mkpath(u"deep"_s));
    const std::filesystem::path deep = QFile::encodeName(tool.PathOf(u"deep"_s)).toStdString();
    // Gives back a descriptor for the innermost folder, or a negative value on failure. The
    // sitting is moved in through that descriptor, not by a full path.
    const int bottom = tirvald::test::MakeFolderChain(deep, kLevels);
    ASSERT_GE(bottom, 0);
    // The sitting folder is moved to "s" in the innermost folder, relative to the descriptor.
    ASSERT_EQ(::renameat(AT_FDCWD, sitting.c_str(), bottom, "s"), 0);

    const ToolRun run = tool.Run({u"results"_s, u"deep"_s});

    // Back where the fixture can remove it by name.
    EXPECT_EQ(::renameat(bottom, "s", AT_FDCWD, sitting.c_str()), 0);
    ::close(bottom);
    tirvald::test::RemoveFolderChain(deep, {});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> rows = run.out.split('\n');
    ASSERT_GE(rows.size(), 2);
    // The results row must name the report by its full relative path through all 2100 levels,
    // followed by the test column taken from the journal.
    EXPECT_TRUE(rows[1].startsWith(
        (u"deep"_s + u"/d"_s.repeated(kLevels) + u"/s/sitting-report.txt,quiz.tst#00000009,"_s).toUtf8()))
        << rows[1].right(200).toStdString();
}
#endif

// The report clause written into the script: full report to a named file, brief report to a named
// file, or full report with no file named.
enum class Settings { Full, Brief, NoReportFile };

// One case of the report test. It sets the script's report clause, how the sitting ends, whether
// --full is asked for, and which output the made report must equal.
struct MadeReportCase {
    const char* name;
    Settings settings;
    Outcome outcome;
    // Adds --full to the tool's arguments.
    bool askFull;
    // What the tool must write: the report the program wrote where the script named it, the sitting's
    // full report in its folder, or (for a sitting that never ended) what the core writes for the
    // answers given, in the script's form.
    enum class Same { NamedReport, FolderReport, CoreReport } same;
};

// Lets gtest print a case by its name.
void PrintTo(const MadeReportCase& c, std::ostream* out) {
    *out << c.name;
}

class SittingReport : public testing::TestWithParam<MadeReportCase> {};

// The sitting runs in this process as the program runs it, on a packed script; the tool then makes
// the report from the journal alone.
TEST_P(SittingReport, IsTheReportTheProgramWritesForTheJournalledAnswers) {
    const MadeReportCase& c = GetParam();
    ToolFixture tool;
    const QString reportPath = tool.PathOf(u"report.txt"_s);
    // The Russian report clause that is put into the script's <тест> tag.
    const QString settings = c.settings == Settings::Full    ? u"отчет=полный файл=%1"_s.arg(reportPath)
                             : c.settings == Settings::Brief ? u"отчет=краткий файл=%1"_s.arg(reportPath)
                                                             : u"отчет=полный"_s;
    // Three questions with codes 12, 5 and 8, worth 3, 2 and 1 points. Each has two answers, and
    // the second is marked correct only in the first question.
    const QString text = u"<тест %1><вопрос код=12 время=30с баллы=3>Сколько будет 2+2?<ответ>3</ответ>"
                         u"<ответ верно>4</ответ></вопрос><вопрос код=5 время=30с баллы=2>Столица Франции?"
                         u"<ответ верно>Париж</ответ><ответ>Лион</ответ></вопрос><вопрос код=8 время=30с "
                         u"баллы=1>Третий?<ответ верно>да</ответ><ответ>нет</ответ></вопрос></тест>"_s.arg(settings);
    const std::filesystem::path script = QFile::encodeName(tool.PathOf(u"quiz.tst"_s)).toStdString();
    // The script is written packed and in CP1251, then loaded back below as the program loads it.
    WriteScrambledStrings({ToCp1251(text).toStdString()}, script);
    const std::filesystem::path root = QFile::encodeName(tool.PathOf(u"sittings"_s)).toStdString();
    const auto folder = CreateSittingFolder(root, std::chrono::system_clock::now(), "lab-1", 42);
    std::string coreReport;
    {
        // The shuffled test is what the session runs. The expected core report is therefore built
        // from the test the session holds, not from the script.
        auto test = LoadTest(script);
        ASSERT_TRUE(test);
        // A fixed seed keeps the shuffle the same on each run.
        RandomEngine random(3);
        test->Shuffle(random);
        ExamSession session(std::move(test), tirvald::test::PacedClock());
        session.SetReportArchive(folder);
        SittingJournal journal(
            session.GetTest(), [&folder] { return JournalFile::Create(folder / kJournalFileName); },
            MakeJournalHeader(session.GetTest(), "1.0.0", ReadScriptTest(script).hash, script.string(), "lab-1"));
        session.SetSink(&journal);
        session.SetEntries({ToCp1251(u"Петров П.П."_s).toStdString(), ToCp1251(u"ИС-21"_s).toStdString(), "7"});
        session.Start();
        const std::array<bool, 2> ticks{false, true};
        session.Answer(ticks);
        session.Next();
        session.Answer(ticks);
        // In the finished case one more answer must bring the session to Finished.
        if (c.outcome == Outcome::Finished) {
            session.Answer(ticks);
            ASSERT_EQ(session.GetState(), SessionState::Finished);
        } else {
            RandomEngine unused;
            // For a sitting that never ended, the expected report is built here from the answers
            // given so far. The form is the script's own, or the full plain form when the script
            // names no file. The pieces are joined into coreReport.
            const CTest& sat = session.GetTest();
            ForEachReportPiece(sat, ToCp1251(u"Петров П.П."_s).toStdString(), ToCp1251(u"ИС-21"_s).toStdString(), "7",
                               c.settings == Settings::NoReportFile ? kFullPlainReport : ScriptReportForm(sat), unused,
                               [&coreReport](std::string_view piece) { coreReport += piece; });
        }
        if (c.outcome == Outcome::Abandoned) {
            journal.MarkAbandoned();
        }
    }
    // The sitting's folder is the only input; the tool writes made.txt.
    QStringList arguments{u"sittings"_s, u"--report"_s, PathToQString(folder), u"-o"_s, u"made.txt"_s};
    if (c.askFull) {
        arguments.append(u"--full"_s);
    }
    const ToolRun run = tool.Run(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray made = tool.ReadFile(u"made.txt"_s);
    switch (c.same) {
    case MadeReportCase::Same::NamedReport:
        EXPECT_EQ(made, tool.ReadFile(u"report.txt"_s));
        break;
    case MadeReportCase::Same::FolderReport:
        EXPECT_EQ(made, QByteArray::fromStdString(ReadFileBytes(folder / kFullReportFileName)));
        break;
    case MadeReportCase::Same::CoreReport:
        EXPECT_EQ(made, QByteArray::fromStdString(coreReport));
        break;
    }
    // Every case starts with the participant line in CP1251 and ends it with CRLF.
    EXPECT_TRUE(made.startsWith(ToCp1251(u"ФИО: Петров П.П.\r\n"_s))) << made.toStdString();
}

// Finished sittings are made as the script named them, unless --full is asked for or no file was
// named. In those cases the folder's full report is used. Unfinished sittings get the core's
// report for the answers given, in brief form when the script asks for brief.
INSTANTIATE_TEST_SUITE_P(
    Sittings, SittingReport,
    testing::Values(
        MadeReportCase{"FinishedAsNamed", Settings::Full, Outcome::Finished, false, MadeReportCase::Same::NamedReport},
        MadeReportCase{"FinishedBriefAsNamed", Settings::Brief, Outcome::Finished, false,
                       MadeReportCase::Same::NamedReport},
        MadeReportCase{"FinishedBriefInFull", Settings::Brief, Outcome::Finished, true,
                       MadeReportCase::Same::FolderReport},
        MadeReportCase{"FinishedWithoutReportFile", Settings::NoReportFile, Outcome::Finished, false,
                       MadeReportCase::Same::FolderReport},
        MadeReportCase{"Interrupted", Settings::Full, Outcome::Interrupted, false, MadeReportCase::Same::CoreReport},
        MadeReportCase{"AbandonedBrief", Settings::Brief, Outcome::Abandoned, false, MadeReportCase::Same::CoreReport}),
    [](const testing::TestParamInfo<MadeReportCase>& info) { return std::string(info.param.name); });

TEST(SittingsTest, MakesNoReportFromAChangedScriptOrADamagedJournal) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    Sit(root, 1, Outcome::Interrupted);
    Sit(root, 2, Outcome::Damaged);
    const std::vector<SittingInfo> sittings = ReadSittings(QFile::encodeName(root).toStdString());
    // Its contents cannot match the sitting's script hash.
    tool.WriteFile(u"other.tst"_s, QByteArray("not the script"));
    const ToolRun changed =
        tool.Run({u"sittings"_s, u"--report"_s, PathToQString(sittings[0].folder), u"--script"_s, u"other.tst"_s});
    // A refused report exits with 1 and writes nothing to stdout.
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_TRUE(changed.out.isEmpty());
    EXPECT_TRUE(changed.err.contains("not the one the sitting took")) << changed.err.toStdString();
    const ToolRun damaged = tool.Run({u"sittings"_s, u"--report"_s, PathToQString(sittings[1].folder)});
    EXPECT_EQ(damaged.exitCode, 1);
    // The byte overwritten by Sit falls in the journal's first record.
    EXPECT_TRUE(damaged.err.contains("error: record 1 is damaged")) << damaged.err.toStdString();
    // --json with --report, and -o without --report, are usage errors with exit code 2.
    EXPECT_EQ(tool.Run({u"sittings"_s, u"--report"_s, PathToQString(sittings[0].folder), u"--json"_s}).exitCode, 2);
    EXPECT_EQ(tool.Run({u"sittings"_s, u"-o"_s, u"x.txt"_s, root}).exitCode, 2);
    // The same two refusals must also be given in Russian.
    tool.UseLocale(u"ru_RU.UTF-8"_s);
    const QString russian =
        QString::fromUtf8(tool.Run({u"sittings"_s, u"--report"_s, PathToQString(sittings[1].folder)}).err);
    EXPECT_TRUE(russian.contains(u"ошибка: запись 1 журнала повреждена"_s)) << russian.toStdString();
    const QString russianChanged = QString::fromUtf8(
        tool.Run({u"sittings"_s, u"--report"_s, PathToQString(sittings[0].folder), u"--script"_s, u"other.tst"_s}).err);
    EXPECT_TRUE(russianChanged.contains(u"ошибка: это не тот сценарий, по которому шло тестирование"_s))
        << russianChanged.toStdString();
}

TEST(SittingsTest, ReopensAnAbandonedSittingForTheProgramToOffer) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    Sit(root, 1, Outcome::Abandoned);
    Sit(root, 2, Outcome::Finished);
    const std::vector<SittingInfo> before = ReadSittings(QFile::encodeName(root).toStdString());
    const QString abandoned = PathToQString(before[0].folder);
    // The journal's bytes before reopening are kept, to check below that reopening only appends.
    const std::string journal = ReadFileBytes(before[0].JournalPath());

    const ToolRun reopen = tool.Run({u"sittings"_s, u"--reopen"_s, abandoned});
    ASSERT_EQ(reopen.exitCode, 0) << reopen.err.toStdString();
    // Appended to, never cut.
    EXPECT_EQ(ReadFileBytes(before[0].JournalPath()).rfind(journal, 0), 0U);
    const ToolRun list = tool.Run({u"sittings"_s, u"--json"_s, root});
    const QJsonArray sittings = QJsonDocument::fromJson(list.out).array();
    ASSERT_EQ(sittings.size(), 2);
    // After reopening, the sitting lists as interrupted, keeping the one answer it had.
    EXPECT_EQ(sittings[0].toObject()[u"state"_s].toString(), u"interrupted"_s);
    EXPECT_EQ(sittings[0].toObject()[u"answered"_s].toInt(), 1);

    // Reopened once, it is no longer abandoned; the finished one never was. Each says so in the
    // teacher's language.
    struct Refusal {
        QString folder;
        const char* english;
        QString russian;
    };
    // A second reopen of the same sitting is refused because it is no longer abandoned. The
    // finished sitting is refused because it is finished.
    const Refusal refusals[] = {
        {abandoned, "error: the sitting is not abandoned", u"ошибка: тестирование не прекращено"_s},
        {PathToQString(before[1].folder), "error: the sitting is finished", u"ошибка: тестирование завершено"_s}};
    for (const Refusal& refusal : refusals) {
        const ToolRun again = tool.Run({u"sittings"_s, u"--reopen"_s, refusal.folder});
        // Each refusal exits with 1 and ends stderr with its message.
        EXPECT_EQ(again.exitCode, 1);
        EXPECT_TRUE(again.err.endsWith(QByteArray(refusal.english) + '\n')) << again.err.toStdString();
    }
    tool.UseLocale(u"ru_RU.UTF-8"_s);
    for (const Refusal& refusal : refusals) {
        const QString again = QString::fromUtf8(tool.Run({u"sittings"_s, u"--reopen"_s, refusal.folder}).err);
        EXPECT_TRUE(again.endsWith(refusal.russian + u'\n')) << again.toStdString();
    }
}

} // namespace
