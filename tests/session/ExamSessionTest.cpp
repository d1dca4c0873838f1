// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ExamSession.h"

#include "TestBuilder.h"
#include "TestFiles.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <array>
#include <chrono>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace tirvald {

void PrintTo(SessionEvent event, std::ostream* out) {
    static constexpr std::array names{"Nothing", "Counted", "QuestionShown", "TimedOut", "TestEnded", "ReportFailed"};
    *out << names.at(static_cast<std::size_t>(event));
}

namespace {

using test::MakeTest;
using test::QuestionSetup;
using test::ReadFileBytes;
using test::TempDir;

QuestionSetup Question(std::string text, int timeLimit = 60, std::vector<std::string> answers = {"a", "b", "c"}) {
    QuestionSetup setup;
    setup.text = std::move(text);
    setup.timeLimit = timeLimit;
    setup.answers = std::move(answers);
    return setup;
}

// A session over the given questions, in that order, its plain report in a folder of its own, the
// participant's entries set.
class Sitting {
public:
    explicit Sitting(const std::vector<QuestionSetup>& questions, const std::string& reportName = "report.txt",
                     int extraTimePercent = 0)
        : m_reportPath(m_folder / reportName)
        , m_session(
              MakeTest(questions, m_reportPath.string()), [this] { return m_now; }, extraTimePercent) {
        m_session.SetEntries({test::Owned("Петров П.П."_cp1251), test::Owned("ИС-21"_cp1251), "7"});
    }

    ExamSession& Session() { return m_session; }
    // Moves the session's clock on.
    void Wait(std::chrono::milliseconds time) { m_now += time; }
    const CTest& Test() const { return m_session.GetTest(); }
    const CQuestion& Question(int index) const { return *Test().GetQuestion(index); }
    const std::filesystem::path& ReportPath() const { return m_reportPath; }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    SessionStep Tick(int times) {
        SessionStep step;
        for (int i = 0; i < times; ++i) {
            step = m_session.Tick();
        }
        return step;
    }
    // The text of the question on display, or "-" without one.
    std::string Shown() const {
        const CQuestion* question = m_session.GetCurrentQuestion();
        return question ? question->GetText() : "-";
    }

private:
    TempDir m_folder;
    std::filesystem::path m_reportPath;
    std::chrono::steady_clock::time_point m_now{};
    ExamSession m_session;
};

// Every command that could record or count something, none of which may do so without a question on
// display.
void ExpectEveryCommandIgnored(Sitting& sitting) {
    const std::array<bool, 3> ticks{true, false, true};
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Tick(3).event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().GetCurrentQuestion(), nullptr);
}

TEST(ExamSessionTest, WaitsForTheStartThenShowsTheFirstOpenQuestion) {
    Sitting sitting({Question("never shown", 0), Question("first", 20), Question("second", 30)});
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Ready);
    EXPECT_FALSE(sitting.Session().IsInProgress());
    ExpectEveryCommandIgnored(sitting);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sitting.Question(i).GetElapsed(), 0);
        EXPECT_FALSE(sitting.Question(i).IsAnswered());
    }
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), -1);

    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Running);
    EXPECT_TRUE(sitting.Session().IsInProgress());
    EXPECT_EQ(sitting.Shown(), "first");
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
}

struct AnswerCase {
    const char* name;
    int answerCount;
    std::vector<int> ticked;
    std::uint32_t mask;
};

void PrintTo(const AnswerCase& answerCase, std::ostream* out) {
    *out << answerCase.name;
}

class ExamSessionAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(ExamSessionAnswerTest, RecordsTheTicksFirstAnswerHighestAndMovesOn) {
    const AnswerCase& c = GetParam();
    std::vector<std::string> answers;
    for (int i = 0; i < c.answerCount; ++i) {
        answers.push_back(std::to_string(i));
    }
    Sitting sitting({Question("asked", 60, answers), Question("next")});
    sitting.Session().Start();
    std::array<bool, 33> ticks{};
    for (const int index : c.ticked) {
        ticks[static_cast<std::size_t>(index)] = true;
    }

    const SessionStep step = sitting.Session().Answer(std::span(ticks).first(static_cast<std::size_t>(c.answerCount)));
    EXPECT_EQ(step.event, SessionEvent::QuestionShown);
    EXPECT_TRUE(sitting.Question(0).IsAnswered());
    EXPECT_EQ(sitting.Question(0).GetGivenMask(), c.mask);
    EXPECT_EQ(sitting.Shown(), "next");
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Masks, ExamSessionAnswerTest,
                         testing::Values(AnswerCase{"NothingTicked", 3, {}, 0}, AnswerCase{"First", 3, {0}, 4},
                                         AnswerCase{"Last", 3, {2}, 1}, AnswerCase{"FirstAndLast", 3, {0, 2}, 5},
                                         AnswerCase{"NoAnswers", 0, {}, 0},
                                         AnswerCase{"ThirtyThreeFirstShiftedOut", 33, {0, 32}, 1},
                                         AnswerCase{"ThirtyThreeSecondHighest", 33, {1}, 0x80000000U}),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(ExamSessionTest, MovingRecordsNothingAndKeepsTheTimeUsed) {
    Sitting sitting({Question("first"), Question("second")});
    sitting.Session().Start();
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "second");
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "first");
    // The start command during a question moves on like Next, without recording anything.
    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "second");
    EXPECT_FALSE(sitting.Question(0).IsAnswered());
    EXPECT_FALSE(sitting.Question(1).IsAnswered());

    // With a single open question left, Next and Back show it again, its countdown going on.
    const std::array<bool, 3> none{};
    EXPECT_EQ(sitting.Session().Answer(none).event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "first");
    sitting.Tick(5);
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "first");
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 5);
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 0);
}

TEST(ExamSessionTest, TickCountsOnTheQuestionShownAndWarnsAtTenSecondsLeft) {
    Sitting sitting({Question("first", 13), Question("second", 60)});
    sitting.Session().Start();

    SessionStep step = sitting.Tick(2);
    EXPECT_EQ(step.event, SessionEvent::Counted);
    EXPECT_FALSE(step.warning);
    EXPECT_EQ(sitting.Question(0).GetRemainingTime(), 11);
    step = sitting.Session().Tick();
    EXPECT_EQ(step.event, SessionEvent::Counted);
    EXPECT_TRUE(step.warning);
    EXPECT_EQ(sitting.Question(0).GetRemainingTime(), 10);

    sitting.Session().Next();
    step = sitting.Session().Tick();
    EXPECT_FALSE(step.warning);
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 1);
    // Coming back, the warning holds from the first tick: the time left is what it was.
    sitting.Session().Back();
    EXPECT_TRUE(sitting.Session().Tick().warning);
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 4);
}

struct ExtraTimeCase {
    int seconds;
    int percent;
    int lengthened;
};

void PrintTo(const ExtraTimeCase& c, std::ostream* out) {
    *out << c.seconds << " s + " << c.percent << " %";
}

class ExamSessionExtraTimeTest : public testing::TestWithParam<ExtraTimeCase> {};

TEST_P(ExamSessionExtraTimeTest, LengthensEveryLimitRoundingUp) {
    const ExtraTimeCase& c = GetParam();
    EXPECT_EQ(ExamSession::LengthenedLimit(c.seconds, c.percent), c.lengthened);
    Sitting sitting({Question("first", c.seconds), Question("second", 20)}, "report.txt", c.percent);
    EXPECT_EQ(sitting.Question(0).GetTimeLimit(), c.lengthened);
    EXPECT_EQ(sitting.Question(1).GetTimeLimit(), ExamSession::LengthenedLimit(20, c.percent));
    // The total is summed in 32-bit unsigned arithmetic, as the model sums it.
    const auto total = static_cast<std::uint32_t>(c.lengthened) +
                       static_cast<std::uint32_t>(ExamSession::LengthenedLimit(20, c.percent));
    EXPECT_EQ(sitting.Test().GetTotalTime(), static_cast<int>(total));
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, ExamSessionExtraTimeTest,
    testing::Values(ExtraTimeCase{60, 0, 60}, ExtraTimeCase{60, 50, 90}, ExtraTimeCase{7, 50, 11},
                    ExtraTimeCase{1, 1, 2}, ExtraTimeCase{100, 1, 101}, ExtraTimeCase{3, 33, 4},
                    ExtraTimeCase{60, 900, 600}, ExtraTimeCase{0, 50, 0}, ExtraTimeCase{-5, 50, -5},
                    ExtraTimeCase{std::numeric_limits<int>::max(), 900, std::numeric_limits<int>::max()}));

// The lengthened limit is the one that counts: the warning comes ten seconds before it and the time-out at it.
TEST(ExamSessionTest, ExtraTimeMovesTheWarningAndTheTimeOut) {
    Sitting sitting({Question("first", 20), Question("second", 60)}, "report.txt", 50);
    sitting.Session().Start();
    EXPECT_FALSE(sitting.Tick(19).warning);
    EXPECT_EQ(sitting.Question(0).GetRemainingTime(), 11);
    EXPECT_TRUE(sitting.Session().Tick().warning);
    EXPECT_EQ(sitting.Tick(9).event, SessionEvent::Counted);
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::TimedOut);
    EXPECT_EQ(sitting.Shown(), "second");
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 30);
}

TEST(ExamSessionTest, TimeOutMovesOnOnTheSameTick) {
    Sitting sitting({Question("short", 2), Question("long", 8)});
    sitting.Session().Start();
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::Counted);

    const SessionStep step = sitting.Session().Tick();
    EXPECT_EQ(step.event, SessionEvent::TimedOut);
    EXPECT_FALSE(sitting.Question(0).IsOpen());
    EXPECT_FALSE(sitting.Question(0).IsAnswered());
    EXPECT_EQ(sitting.Shown(), "long");
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 0);
    // The new question has less than ten seconds left from the start.
    EXPECT_TRUE(step.warning);
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
}

// A command that arrives within the grace after a time-out is ignored: it was aimed at the question that
// just ran out, and must neither record nor move anything on the one now shown.
enum class Command { Start, Next, Back, Answer };

struct GraceCase {
    const char* name;
    Command command;
    std::chrono::milliseconds after;
    bool ignored;
};

class ExamSessionGraceTest : public testing::TestWithParam<GraceCase> {};

SessionStep Send(ExamSession& session, Command command) {
    const std::array<bool, 3> ticks{true, false, false};
    switch (command) {
    case Command::Start:
        return session.Start();
    case Command::Next:
        return session.Next();
    case Command::Back:
        return session.Back();
    case Command::Answer:
        return session.Answer(ticks);
    }
    return {};
}

TEST_P(ExamSessionGraceTest, IgnoresCommandsRightAfterATimeOut) {
    const GraceCase& grace = GetParam();
    Sitting sitting({Question("runs out", 1), Question("shown next"), Question("third")});
    sitting.Session().Start();
    ASSERT_EQ(sitting.Session().Tick().event, SessionEvent::TimedOut);
    ASSERT_EQ(sitting.Shown(), "shown next");
    EXPECT_FALSE(sitting.Session().AcceptsInput());

    sitting.Wait(grace.after);
    EXPECT_EQ(sitting.Session().AcceptsInput(), !grace.ignored);
    const SessionStep step = Send(sitting.Session(), grace.command);
    EXPECT_EQ(step.event == SessionEvent::Nothing, grace.ignored);
    EXPECT_EQ(sitting.Shown() == "shown next", grace.ignored);
    EXPECT_FALSE(sitting.Question(1).IsAnswered() && grace.ignored);
    EXPECT_EQ(sitting.Question(1).IsAnswered(), !grace.ignored && grace.command == Command::Answer);
    // The clock keeps counting through the grace.
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::Counted);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ExamSessionGraceTest,
    testing::Values(GraceCase{"StartAtOnce", Command::Start, {}, true},
                    GraceCase{"NextAtOnce", Command::Next, {}, true},
                    GraceCase{"BackAt799ms", Command::Back, std::chrono::milliseconds(799), true},
                    GraceCase{"AnswerAtOnce", Command::Answer, {}, true},
                    GraceCase{"AnswerAt799ms", Command::Answer, std::chrono::milliseconds(799), true},
                    GraceCase{"AnswerAt800ms", Command::Answer, std::chrono::milliseconds(800), false},
                    GraceCase{"NextAt800ms", Command::Next, std::chrono::milliseconds(800), false},
                    GraceCase{"StartAt2s", Command::Start, std::chrono::seconds(2), false}),
    [](const testing::TestParamInfo<GraceCase>& info) { return std::string(info.param.name); });

// Only a move the program made by itself starts a grace: the participant's own commands follow each
// other at any pace.
TEST(ExamSessionTest, CommandsNeedNoGraceAfterCommands) {
    Sitting sitting({Question("first"), Question("second"), Question("third")});
    const std::array<bool, 3> ticks{false, true, false};
    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::QuestionShown);
    EXPECT_TRUE(sitting.Session().AcceptsInput());
    EXPECT_TRUE(sitting.Question(1).IsAnswered());
}

TEST(ExamSessionTest, LastTimeOutEndsTheTestOnce) {
    Sitting sitting({Question("only", 2)});
    sitting.Session().Start();
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::Counted);
    const SessionStep step = sitting.Session().Tick();
    EXPECT_EQ(step.event, SessionEvent::TestEnded);
    EXPECT_FALSE(step.warning);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
    EXPECT_FALSE(sitting.Session().IsInProgress());
    EXPECT_EQ(ReadFileBytes(sitting.ReportPath()).rfind(test::Owned("ФИО: Петров П.П.\r\n"_cp1251), 0), 0U);

    // Nothing runs the end again: no report is written, nothing is recorded.
    std::filesystem::remove(sitting.ReportPath());
    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().RetryReport().event, SessionEvent::Nothing);
    ExpectEveryCommandIgnored(sitting);
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
    EXPECT_FALSE(sitting.Question(0).IsAnswered());
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 2);
}

TEST(ExamSessionTest, AnsweringTheLastQuestionEndsTheTest) {
    Sitting sitting({Question("first"), Question("second")});
    sitting.Session().Start();
    const std::array<bool, 3> ticks{false, true, false};
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::QuestionShown);
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::TestEnded);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
    EXPECT_TRUE(std::filesystem::exists(sitting.ReportPath()));
    EXPECT_EQ(sitting.Question(1).GetGivenMask(), 2U);
}

TEST(ExamSessionTest, ATestWithoutOpenQuestionsEndsAtTheStart) {
    for (const std::vector<QuestionSetup>& questions :
         {std::vector<QuestionSetup>{}, std::vector{Question("no time", 0), Question("less", -3)}}) {
        SCOPED_TRACE(questions.size());
        Sitting sitting(questions);
        EXPECT_EQ(sitting.Session().Start().event, SessionEvent::TestEnded);
        EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
        EXPECT_TRUE(std::filesystem::exists(sitting.ReportPath()));
        ExpectEveryCommandIgnored(sitting);
    }
}

TEST(ExamSessionTest, WithoutAReportFileTheEndStillGoesThrough) {
    ExamSession session(MakeTest({Question("only")}));
    const std::array<bool, 3> ticks{true, false, false};
    session.Start();
    EXPECT_EQ(session.Answer(ticks).event, SessionEvent::TestEnded);
    EXPECT_EQ(session.GetState(), SessionState::Finished);
    EXPECT_FALSE(session.GetReportError().has_value());
}

// The retry goes through the start command or through RetryReport alike.
class ExamSessionRetryTest : public testing::TestWithParam<bool> {};

TEST_P(ExamSessionRetryTest, FailedReportWriteKeepsTheAnswersAndRetries) {
    const bool throughStart = GetParam();
    Sitting sitting({Question("only")}, "missing/report.txt");
    sitting.Session().Start();
    const std::array<bool, 3> ticks{true, false, false};

    const SessionStep failed = sitting.Session().Answer(ticks);
    EXPECT_EQ(failed.event, SessionEvent::ReportFailed);
    ASSERT_TRUE(failed.reportError.has_value());
    EXPECT_EQ(failed.reportError->GetCause(), FileErrorCause::InvalidPath);
    EXPECT_NE(std::string(failed.reportError->what()).find(sitting.ReportPath().string()), std::string::npos)
        << failed.reportError->what();
    EXPECT_EQ(sitting.Session().GetState(), SessionState::ReportFailed);
    ASSERT_TRUE(sitting.Session().GetReportError().has_value());
    EXPECT_EQ(sitting.Session().GetReportError()->GetCause(), FileErrorCause::InvalidPath);
    EXPECT_TRUE(sitting.Session().IsInProgress());
    EXPECT_EQ(sitting.Question(0).GetGivenMask(), 4U);

    // Without a question on display nothing is recorded or counted.
    ExpectEveryCommandIgnored(sitting);
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 0);
    EXPECT_EQ(sitting.Question(0).GetGivenMask(), 4U);

    // While the cause lasts, a retry fails again the same way.
    const SessionStep again = throughStart ? sitting.Session().Start() : sitting.Session().RetryReport();
    EXPECT_EQ(again.event, SessionEvent::ReportFailed);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::ReportFailed);

    // Once the cause is fixed, the retry writes the report with the answers kept.
    std::filesystem::create_directory(sitting.Folder() / "missing");
    const SessionStep written = throughStart ? sitting.Session().Start() : sitting.Session().RetryReport();
    EXPECT_EQ(written.event, SessionEvent::TestEnded);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
    EXPECT_FALSE(sitting.Session().GetReportError().has_value());
    EXPECT_FALSE(sitting.Session().IsInProgress());
    EXPECT_NE(ReadFileBytes(sitting.ReportPath()).find(test::Owned("ФИО: Петров П.П."_cp1251)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Retries, ExamSessionRetryTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ThroughStart") : std::string("ThroughRetryReport");
});

// Writes each event as a short line, so that a sitting reads as a list.
class RecordingSink final : public ExamSessionSink {
public:
    std::vector<std::string> events;

    void OnEntriesSet(const ParticipantEntries& entries) override {
        events.push_back("entries " + entries.name + "/" + entries.group + "/" + entries.code);
    }
    void OnQuestionShown(int index) override { events.push_back("shown " + std::to_string(index)); }
    void OnAnswerRecorded(int index, std::uint32_t givenMask) override {
        events.push_back("answer " + std::to_string(index) + " " + std::to_string(givenMask));
    }
    void OnQuestionLeft(int index) override { events.push_back("left " + std::to_string(index)); }
    void OnElapsed(int index, int elapsedSeconds) override {
        events.push_back("elapsed " + std::to_string(index) + " " + std::to_string(elapsedSeconds));
    }
    void OnReportWritten(const std::optional<std::filesystem::path>& keptReport) override {
        events.push_back("report " + (keptReport ? keptReport->filename().string() : "-"));
    }
    SittingRecord GetRecord() const override { return SittingRecord::Whole; }
};

TEST(ExamSessionTest, TheSinkHearsEveryStepOfTheSitting) {
    // A second passes between any two readings of the clock, so no command falls within a grace.
    ExamSession session(
        MakeTest({Question("first", 2), Question("second"), Question("third")}),
        [now = std::chrono::steady_clock::time_point()]() mutable { return now += std::chrono::seconds(1); });
    RecordingSink sink;
    session.SetSink(&sink);
    session.SetEntries({"N", "G", "7"});
    const std::array<bool, 3> ticks{false, true, true};
    session.Tick();
    session.Start();
    session.Tick();
    session.Next();
    session.Back();
    session.Tick();
    session.Answer(ticks);
    session.Answer(ticks);
    session.Next();
    // After the end nothing more is heard.
    session.Start();
    session.Tick();
    const std::vector<std::string> expected{
        "entries N/G/7", "shown 0", "elapsed 0 1", "left 0", "shown 1", "left 1",     "shown 0", "elapsed 0 2",
        "left 0",        "shown 1", "answer 1 3",  "left 1", "shown 2", "answer 2 3", "left 2",  "report -",
    };
    EXPECT_EQ(sink.events, expected);
}

} // namespace
} // namespace tirvald
