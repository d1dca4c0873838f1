// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "ToolProcess.h"

#include "model/CTest.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string_view>

using namespace Qt::StringLiterals;
using namespace tirvald;
using namespace tirvald::tool::test;

namespace {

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

enum class Outcome { Interrupted, Finished, Abandoned, Damaged };

// A sitting started `minute` minutes past noon, answered on its first question, then ended as told;
// its report, when `report` names one, is archived in its folder.
void Sit(const QString& root, int minute, Outcome outcome, std::optional<std::string> report = std::nullopt) {
    using namespace std::chrono;
    const auto start = sys_days{year{2026} / 3 / 2} + hours{12} + minutes{minute};
    const auto folder = CreateSittingFolder(QFile::encodeName(root).toStdString(), start, "lab-1", 42);
    {
        ExamSession session(TwoQuestions(std::move(report)));
        session.SetReportArchive(folder);
        SittingJournal journal(
            session.GetTest(), [&folder] { return JournalFile::Create(folder / kJournalFileName); },
            MakeJournalHeader(session.GetTest(), "1.0.0", 9, "/t/quiz.tst", "lab-1"));
        session.SetSink(&journal);
        session.SetEntries({ToCp1251(u"Петров П.П."_s).toStdString(), "21", "7"});
        session.Start();
        const std::array<bool, 2> ticks{true, false};
        session.Answer(ticks);
        if (outcome == Outcome::Finished) {
            session.Answer(ticks);
        }
        if (outcome == Outcome::Abandoned) {
            journal.MarkAbandoned();
        }
    }
    if (outcome == Outcome::Damaged) {
        QFile file(QFile::decodeName((folder / kJournalFileName).c_str()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(20);
        file.write("X");
    }
}

TEST(SittingsTest, ListsEverySittingWithItsStateAndProgress) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    Sit(root, 3, Outcome::Finished);
    Sit(root, 1, Outcome::Interrupted);
    Sit(root, 2, Outcome::Abandoned);
    Sit(root, 4, Outcome::Damaged);
    // A sitting that a program goes on with while the list is made.
    Sit(root, 5, Outcome::Interrupted);
    const auto running = JournalFile::Open(ReadSittings(QFile::encodeName(root).toStdString()).back().JournalPath());

    const ToolRun json = tool.Run({u"sittings"_s, u"--json"_s, root});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray list = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(list.size(), 5);
    struct Expected {
        const char* start;
        const char* state;
        int answered;
    };
    const std::array expected{
        Expected{"2026-03-02T12:01:00Z", "interrupted", 1}, Expected{"2026-03-02T12:02:00Z", "abandoned", 1},
        Expected{"2026-03-02T12:03:00Z", "finished", 2}, Expected{"2026-03-02T12:04:00Z", "damaged", 0},
        Expected{"2026-03-02T12:05:00Z", "running", 1}};
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject sitting = list[i].toObject();
        const Expected& e = expected[static_cast<std::size_t>(i)];
        EXPECT_EQ(sitting[u"start"_s].toString(), QLatin1String(e.start)) << i;
        EXPECT_EQ(sitting[u"state"_s].toString(), QLatin1String(e.state)) << i;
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

    const ToolRun plain = tool.Run({u"sittings"_s, root});
    ASSERT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(plain.out).contains(
        u"2026-03-02T12:01:00Z\tlab-1\tПетров П.П., 21\t/t/quiz.tst\tinterrupted\tanswered 1 of 2\t7\t\n"_s))
        << plain.out.toStdString();
}

// What a proctor watching several rooms reads: one list by start time, each finished sitting's
// score, and a room whose folder no sitting has made yet as an empty list.
TEST(SittingsTest, ListsSeveralFoldersAsOneByStartTimeWithScores) {
    ToolFixture tool;
    const std::string report = QFile::encodeName(tool.PathOf(u"report.txt"_s)).toStdString();
    Sit(tool.PathOf(u"room1"_s), 3, Outcome::Finished, report);
    Sit(tool.PathOf(u"room1"_s), 1, Outcome::Interrupted);
    Sit(tool.PathOf(u"room2"_s), 2, Outcome::Finished, report);
    tool.WriteFile(u"file"_s, QByteArray("x"));

    const ToolRun run =
        tool.Run({u"sittings"_s, tool.PathOf(u"room1"_s), tool.PathOf(u"later"_s), tool.PathOf(u"room2"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(run.err),
              tool.PathOf(u"later"_s) + u": note: no sittings yet (the folder does not exist)\n"_s);
    QStringList rows;
    for (const QString& line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(u'\t');
        rows.append(QStringList{columns.value(0), columns.value(4), columns.value(6), columns.value(7)}.join(u'|'));
    }
    EXPECT_EQ(rows, (QStringList{u"start|state|code|score"_s, u"2026-03-02T12:01:00Z|interrupted|7|"_s,
                                 u"2026-03-02T12:02:00Z|finished|7|2 of 4 (50%)"_s,
                                 u"2026-03-02T12:03:00Z|finished|7|2 of 4 (50%)"_s}));

    const QJsonObject score =
        QJsonDocument::fromJson(tool.Run({u"sittings"_s, u"--json"_s, tool.PathOf(u"room2"_s)}).out)
            .array()[0][u"score"_s]
            .toObject();
    EXPECT_EQ(score, (QJsonObject{{u"points"_s, 2}, {u"possible"_s, 4}, {u"percent"_s, u"50"_s}}));

    const ToolRun empty = tool.Run({u"sittings"_s, tool.PathOf(u"later"_s)});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "start\thost\tparticipant\tscript\tstate\tprogress\tcode\tscore\n");
    EXPECT_EQ(tool.Run({u"sittings"_s, tool.PathOf(u"file"_s)}).exitCode, 2);
}

TEST(SittingsTest, ResultsCollectTheArchivedReportsOfASittingsFolder) {
    ToolFixture tool;
    const QString root = tool.PathOf(u"sittings"_s);
    const std::string report = QFile::encodeName(tool.PathOf(u"report.txt"_s)).toStdString();
    Sit(root, 1, Outcome::Finished, report);
    Sit(root, 2, Outcome::Finished, report);
    Sit(root, 3, Outcome::Interrupted, report);

    // The journals are passed over; the two archived reports are read, though the named one holds
    // only the second.
    const ToolRun run = tool.Run({u"results"_s, root});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(run.out.count("report.txt,"), 2) << run.out.toStdString();
    // The test column names the script and the hash its journal gives (9 here).
    EXPECT_EQ(run.out.count("report.txt,quiz.tst#00000009,"), 2) << run.out.toStdString();
}

} // namespace
