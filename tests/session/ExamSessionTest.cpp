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

// Lets gtest print a SessionEvent by name. The array is indexed by the enum's value, so the names
// must follow the enum's order; an out-of-range value makes at() throw std::out_of_range.
void PrintTo(SessionEvent event, std::ostream* out) {
    static constexpr std::array names{"Nothing", "Counted", "QuestionShown", "TimedOut", "TestEnded", "ReportFailed"};
    *out << names.at(static_cast<std::size_t>(event));
}

namespace {

using test::MakeTest;
using test::QuestionSetup;
using test::ReadFileBytes;
using test::TempDir;

// A question with the given text, time limit and answers, three by default; the other setup fields
// keep their defaults.
QuestionSetup Question(std::string text, int timeLimit = 60, std::vector<std::string> answers = {"a", "b", "c"}) {
    QuestionSetup setup;
    setup.text = std::move(text);
    setup.timeLimit = timeLimit;
    setup.answers = std::move(answers);
    return setup;
}

// A session over the given questions, in that order, its plain report in a folder of its own, the
// participant's entries set. Its clock moves on by the pace at every reading, a second unless a test
// sets it: a participant's commands then never fall within a guard, unless a test means them to.
class Sitting {
public:
    // Members are built in declaration order: the folder before the report path made from it, and
    // m_now and m_pace before the session whose clock lambda reads them through this.
    explicit Sitting(const std::vector<QuestionSetup>& questions, const std::string& reportName = "report.txt",
                     int extraTimePercent = 0)
        : m_reportPath(m_folder / reportName)
        , m_session(
              MakeTest(questions, m_reportPath.string()), [this] { return m_now += m_pace; }, extraTimePercent) {
        // The entries are set for every sitting, so a written report starts with the participant's
        // name.
        m_session.SetEntries({test::Owned("Петров П.П."_cp1251), test::Owned("ИС-21"_cp1251), "7"});
    }

    ExamSession& Session() { return m_session; }
    // Moves the session's clock on.
    void Wait(std::chrono::milliseconds time) { m_now += time; }
    // How far the clock moves on by itself at every reading.
    void SetPace(std::chrono::milliseconds pace) { m_pace = pace; }
    const CTest& Test() const { return m_session.GetTest(); }
    // Indexes the test's questions and dereferences without a check, so the index must exist.
    const CQuestion& Question(int index) const { return *Test().GetQuestion(index); }
    const std::filesystem::path& ReportPath() const { return m_reportPath; }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }
    // Calls Tick the given number of times and returns only the last step; with zero it returns a
    // default step.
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
        return question ? std::string(question->GetText()) : "-";
    }

private:
    TempDir m_folder;
    std::filesystem::path m_reportPath;
    // Starts at the clock's epoch; only differences between readings matter to the session.
    std::chrono::steady_clock::time_point m_now{};
    // A second by default, so each reading moves the clock a second further.
    std::chrono::milliseconds m_pace{std::chrono::seconds(1)};
    ExamSession m_session;
};

// Writes each event as a short line, so that a sitting reads as a list.
class RecordingSink final : public ExamSessionSink {
public:
    // Events in the order the session reported them; tests compare the whole list or clear it.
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
        // A report path kept by the writer is shown by its file name, none by "-".
        events.push_back("report " + (keptReport ? keptReport->filename().string() : "-"));
    }
    // Always asks for the whole sitting to be recorded.
    SittingRecord GetRecord() const override { return SittingRecord::Whole; }
};

// Every command that could record or count something, none of which may do so without a question on
// display.
void ExpectEveryCommandIgnored(Sitting& sitting) {
    // Three ticks, because the default questions have three answers.
    const std::array<bool, 3> ticks{true, false, true};
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::Nothing);
    // Three ticks with no question shown count nothing.
    EXPECT_EQ(sitting.Tick(3).event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().GetCurrentQuestion(), nullptr);
}

TEST(ExamSessionTest, WaitsForTheStartThenShowsTheFirstOpenQuestion) {
    // The first question has no time and so is never open; the sitting must start at the second.
    Sitting sitting({Question("never shown", 0), Question("first", 20), Question("second", 30)});
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Ready);
    EXPECT_FALSE(sitting.Session().IsInProgress());
    // Before Start every command is ignored, and nothing changes on any question.
    ExpectEveryCommandIgnored(sitting);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sitting.Question(i).GetElapsed(), 0);
        EXPECT_FALSE(sitting.Question(i).IsAnswered());
    }
    // -1: no question on display yet.
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), -1);

    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Running);
    EXPECT_TRUE(sitting.Session().IsInProgress());
    EXPECT_EQ(sitting.Shown(), "first");
    // Index 1, the first question with time.
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
}

struct AnswerCase {
    const char* name;
    int answerCount;
    std::vector<int> ticked;
    // The expected mask. The first answer is the highest of answerCount bits, so with three
    // answers the first is 4 and the last is 1.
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
    // 33 slots are enough for the largest case; only the first answerCount are passed.
    std::array<bool, 33> ticks{};
    for (const int index : c.ticked) {
        ticks[static_cast<std::size_t>(index)] = true;
    }

    // first() passes only answerCount ticks, so with no answers the answer is an empty span.
    const SessionStep step = sitting.Session().Answer(std::span(ticks).first(static_cast<std::size_t>(c.answerCount)));
    EXPECT_EQ(step.event, SessionEvent::QuestionShown);
    EXPECT_TRUE(sitting.Question(0).IsAnswered());
    EXPECT_EQ(sitting.Question(0).GetGivenMask(), c.mask);
    EXPECT_EQ(sitting.Shown(), "next");
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
}

// With 33 answers the first would take bit 32, which a 32-bit mask can't hold. So in
// ThirtyThreeFirstShiftedOut only the last survives, as bit 0 (mask 1), and the second answer
// takes bit 31, 0x80000000.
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
    // Next shows the following question without answering the current one.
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
    // Answering the second with nothing ticked closes it; only the first is left open, so the
    // session returns to it.
    EXPECT_EQ(sitting.Session().Answer(none).event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "first");
    // Five ticks, a second each, on the first question.
    sitting.Tick(5);
    EXPECT_EQ(sitting.Session().Next().event, SessionEvent::QuestionShown);
    EXPECT_EQ(sitting.Shown(), "first");
    EXPECT_EQ(sitting.Session().Back().event, SessionEvent::QuestionShown);
    // Next and Back showed the same question again without resetting its count.
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 5);
    // The second was answered before any tick, so it used no time.
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 0);
}

TEST(ExamSessionTest, TickCountsOnTheQuestionShownAndWarnsAtTenSecondsLeft) {
    // With a limit of 13, two ticks leave 11; the third tick reaches ten and raises the warning.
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
    // The second question counts from zero and has 60 seconds, so there is no warning.
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 1);
    // Coming back, the warning holds from the first tick: the time left is what it was.
    sitting.Session().Back();
    EXPECT_TRUE(sitting.Session().Tick().warning);
    // Question 0 had three ticks before and has one more now: 4 elapsed and 9 left, still within
    // the warning.
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 4);
}

struct ExtraTimeCase {
    int seconds;
    int percent;
    // The lengthened limit expected for seconds plus percent.
    int lengthened;
};

void PrintTo(const ExtraTimeCase& c, std::ostream* out) {
    *out << c.seconds << " s + " << c.percent << " %";
}

class ExamSessionExtraTimeTest : public testing::TestWithParam<ExtraTimeCase> {};

TEST_P(ExamSessionExtraTimeTest, LengthensEveryLimitRoundingUp) {
    const ExtraTimeCase& c = GetParam();
    // The static helper and the session's questions must agree.
    EXPECT_EQ(ExamSession::LengthenedLimit(c.seconds, c.percent), c.lengthened);
    Sitting sitting({Question("first", c.seconds), Question("second", 20)}, "report.txt", c.percent);
    EXPECT_EQ(sitting.Question(0).GetTimeLimit(), c.lengthened);
    EXPECT_EQ(sitting.Question(1).GetTimeLimit(), ExamSession::LengthenedLimit(20, c.percent));
    // The total is summed in 32-bit unsigned arithmetic, as the model sums it.
    const auto total = static_cast<std::uint32_t>(c.lengthened) +
                       static_cast<std::uint32_t>(ExamSession::LengthenedLimit(20, c.percent));
    // The sum of both limits as the model keeps it, cast back to int for the comparison.
    EXPECT_EQ(sitting.Test().GetTotalTime(), static_cast<int>(total));
}

// Limits round up: 7 s with 50 % is 10.5 and becomes 11; 3 s with 33 % is 3.99, giving 4; 1 s with
// 1 % is 1.01, giving 2. Zero and negative limits stay as they are, and INT_MAX with 900 % stays
// at INT_MAX instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    Percentages, ExamSessionExtraTimeTest,
    testing::Values(ExtraTimeCase{60, 0, 60}, ExtraTimeCase{60, 50, 90}, ExtraTimeCase{7, 50, 11},
                    ExtraTimeCase{1, 1, 2}, ExtraTimeCase{100, 1, 101}, ExtraTimeCase{3, 33, 4},
                    ExtraTimeCase{60, 900, 600}, ExtraTimeCase{0, 50, 0}, ExtraTimeCase{-5, 50, -5},
                    ExtraTimeCase{std::numeric_limits<int>::max(), 900, std::numeric_limits<int>::max()}));

// The lengthened limit is the one that counts: the warning comes ten seconds before it and the time-out at it.
TEST(ExamSessionTest, ExtraTimeMovesTheWarningAndTheTimeOut) {
    // 20 seconds with 50 % extra gives 30.
    Sitting sitting({Question("first", 20), Question("second", 60)}, "report.txt", 50);
    sitting.Session().Start();
    // After 19 ticks 11 seconds remain, so there is no warning yet.
    EXPECT_FALSE(sitting.Tick(19).warning);
    EXPECT_EQ(sitting.Question(0).GetRemainingTime(), 11);
    // The 20th tick leaves ten and warns.
    EXPECT_TRUE(sitting.Session().Tick().warning);
    // Ticks 21 to 29 only count.
    EXPECT_EQ(sitting.Tick(9).event, SessionEvent::Counted);
    // The 30th tick reaches the lengthened limit, times out and moves to the second question.
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::TimedOut);
    EXPECT_EQ(sitting.Shown(), "second");
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 30);
}

TEST(ExamSessionTest, TimeOutMovesOnOnTheSameTick) {
    Sitting sitting({Question("short", 2), Question("long", 8)});
    sitting.Session().Start();
    // The first tick leaves one second of two.
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::Counted);

    const SessionStep step = sitting.Session().Tick();
    EXPECT_EQ(step.event, SessionEvent::TimedOut);
    EXPECT_FALSE(sitting.Question(0).IsOpen());
    EXPECT_FALSE(sitting.Question(0).IsAnswered());
    EXPECT_EQ(sitting.Shown(), "long");
    EXPECT_EQ(sitting.Test().GetCurrentIndex(), 1);
    // The new question's countdown starts fresh on the same tick.
    EXPECT_EQ(sitting.Question(1).GetElapsed(), 0);
    // The new question has less than ten seconds left from the start.
    EXPECT_TRUE(step.warning);
    // A time-out with questions still open writes no report.
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
}

// A command that arrives within the grace after a time-out is ignored: it was aimed at the question that
// just ran out, and must neither record nor move anything on the one now shown.
enum class Command { Start, Next, Back, Answer };

struct GraceCase {
    const char* name;
    Command command;
    // Time waited after the time-out before the command is sent.
    std::chrono::milliseconds after;
    // Whether the command must be ignored.
    bool ignored;
};

class ExamSessionGraceTest : public testing::TestWithParam<GraceCase> {};

// Sends one command; its answer ticks only the first of three answers.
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
    // Reached only for a value outside the enum; returns an empty step.
    return {};
}

TEST_P(ExamSessionGraceTest, IgnoresCommandsRightAfterATimeOut) {
    const GraceCase& grace = GetParam();
    Sitting sitting({Question("runs out", 1), Question("shown next"), Question("third")});
    sitting.Session().Start();
    // From here the clock stands still, so only Wait moves it, and the time since the time-out is
    // exactly grace.after.
    sitting.SetPace({});
    // A limit of 1: the first tick times out and shows the next question.
    ASSERT_EQ(sitting.Session().Tick().event, SessionEvent::TimedOut);
    ASSERT_EQ(sitting.Shown(), "shown next");
    // Right at the time-out no input is accepted.
    EXPECT_FALSE(sitting.Session().AcceptsInput());

    sitting.Wait(grace.after);
    // The cases put the end of the grace at 800 ms: 799 ms is still inside it, 800 ms is already
    // past.
    EXPECT_EQ(sitting.Session().AcceptsInput(), !grace.ignored);
    const SessionStep step = Send(sitting.Session(), grace.command);
    EXPECT_EQ(step.event == SessionEvent::Nothing, grace.ignored);
    EXPECT_EQ(sitting.Shown() == "shown next", grace.ignored);
    // An ignored command must not have answered the question now shown.
    EXPECT_FALSE(sitting.Question(1).IsAnswered() && grace.ignored);
    // Only an accepted Answer records an answer on it.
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

// Every change of question the participant brought about starts a shorter guard: the second press of a
// double press, or the second click of a double click, must not answer a question nobody has read.
struct GuardCase {
    const char* name;
    Command first;
    std::chrono::milliseconds after;
    Command second;
    bool ignored;
};

void PrintTo(const GuardCase& guard, std::ostream* out) {
    *out << guard.name;
}

class ExamSessionGuardTest : public testing::TestWithParam<GuardCase> {};

TEST_P(ExamSessionGuardTest, IgnoresInputRightAfterAChangeOfQuestion) {
    const GuardCase& guard = GetParam();
    Sitting sitting({Question("first"), Question("second"), Question("third")});
    RecordingSink sink;
    // The sink is set before the first command so the session reports through it; it lives on this
    // stack, so it is detached before the test ends.
    sitting.Session().SetSink(&sink);
    // When the first command is Start it is sent below; otherwise the sitting is started here.
    if (guard.first != Command::Start) {
        sitting.Session().Start();
    }
    // From here the clock stands still except for Wait.
    sitting.SetPace({});
    // Five seconds pass, so nothing before the first command can still guard it.
    sitting.Wait(std::chrono::seconds(5));
    ASSERT_EQ(Send(sitting.Session(), guard.first).event, SessionEvent::QuestionShown);
    const std::string shown = sitting.Shown();
    // Only what follows the second command is looked at.
    sink.events.clear();

    sitting.Wait(guard.after);
    EXPECT_EQ(sitting.Session().AcceptsInput(), !guard.ignored);
    const SessionStep step = Send(sitting.Session(), guard.second);
    EXPECT_EQ(step.event == SessionEvent::Nothing, guard.ignored);
    // Ignored means nothing at all: no answer, no move, nothing in the journal.
    EXPECT_EQ(sink.events.empty(), guard.ignored);
    EXPECT_EQ(sitting.Shown() == shown, guard.ignored);
    // Detaches the sink before it goes out of scope.
    sitting.Session().SetSink(nullptr);
}

// The guard after a change of question ends at 400 ms: 399 ms is inside it, 400 ms is past. 200 ms
// after Next is still inside it; one second after it is not.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExamSessionGuardTest,
    testing::Values(
        GuardCase{"DoubleAnswer30ms", Command::Answer, std::chrono::milliseconds(30), Command::Answer, true},
        GuardCase{"AnswerThenAnswerAt399ms", Command::Answer, std::chrono::milliseconds(399), Command::Answer, true},
        GuardCase{"AnswerThenAnswerAt400ms", Command::Answer, std::chrono::milliseconds(400), Command::Answer, false},
        GuardCase{"StartThenAnswerAtOnce", Command::Start, {}, Command::Answer, true},
        GuardCase{"StartThenStartAt30ms", Command::Start, std::chrono::milliseconds(30), Command::Start, true},
        GuardCase{"NextThenAnswerAt200ms", Command::Next, std::chrono::milliseconds(200), Command::Answer, true},
        GuardCase{"BackThenNextAt30ms", Command::Back, std::chrono::milliseconds(30), Command::Next, true},
        GuardCase{"NextThenBackAt1s", Command::Next, std::chrono::seconds(1), Command::Back, false}),
    [](const testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

TEST(ExamSessionTest, AnEmptyAnswerIsConfirmedOnlyWhereSomethingWasRight) {
    QuestionSetup withCorrect = Question("has a correct answer");
    // correctMask 2 marks the second answer as correct, since with three answers the bits run 4,
    // 2, 1 from the first.
    withCorrect.correctMask = 2;
    Sitting sitting({withCorrect, Question("none correct")});
    const std::array<bool, 3> none{};
    const std::array<bool, 3> one{false, false, true};
    // Nothing on display: nothing to confirm.
    EXPECT_FALSE(sitting.Session().NeedsConfirmation(none));
    sitting.Session().Start();
    // Nothing ticked, on a question with a correct answer, asks for confirmation.
    EXPECT_TRUE(sitting.Session().NeedsConfirmation(none));
    EXPECT_FALSE(sitting.Session().NeedsConfirmation(one));
    // A tick past the 32 answers the mask holds still is a tick.
    std::array<bool, 40> far{};
    far.back() = true;
    // Index 39 lies beyond the 32 bits of a mask, yet it counts as ticked.
    EXPECT_FALSE(sitting.Session().NeedsConfirmation(far));
    sitting.Session().Next();
    // On a question with no correct answer, nothing ticked needs no confirmation.
    EXPECT_FALSE(sitting.Session().NeedsConfirmation(none));
}

TEST(ExamSessionTest, TicksStayWithTheirQuestionWhileItIsOpen) {
    // The second has a limit of 2 and will run out; the third has two answers.
    Sitting sitting({Question("first"), Question("second", 2), Question("third", 60, {"a", "b"})});
    sitting.Session().Start();
    using Ticks = std::vector<bool>;
    // Each question starts with no kept ticks, one slot per answer.
    EXPECT_EQ(sitting.Session().GetKeptTicks(), (Ticks{false, false, false}));
    const std::array<bool, 3> first{true, false, true};
    sitting.Session().KeepTicks(first);
    sitting.Session().Next();
    EXPECT_EQ(sitting.Shown(), "second");
    // Ticks kept on the first stay with it; the second shows its own, none yet.
    EXPECT_EQ(sitting.Session().GetKeptTicks(), (Ticks{false, false, false}));
    const std::array<bool, 3> second{false, true, false};
    sitting.Session().KeepTicks(second);
    // The second runs out: its ticks were no answer, and it is not shown again.
    EXPECT_EQ(sitting.Tick(2).event, SessionEvent::TimedOut);
    EXPECT_EQ(sitting.Shown(), "third");
    EXPECT_FALSE(sitting.Question(1).IsAnswered());
    // More ticks than answers are cut to the answers.
    const std::array<bool, 3> third{false, true, true};
    sitting.Session().KeepTicks(third);
    EXPECT_EQ(sitting.Session().GetKeptTicks(), (Ticks{false, true}));
    sitting.Session().Next();
    EXPECT_EQ(sitting.Shown(), "first");
    // Back on the first, the ticks kept before Next come back.
    EXPECT_EQ(sitting.Session().GetKeptTicks(), (Ticks{true, false, true}));
    EXPECT_FALSE(sitting.Question(0).IsAnswered());

    // An answer takes the ticks given and leaves none kept.
    const std::array<bool, 3> answer{false, false, true};
    sitting.Session().Answer(answer);
    // {false, false, true} over three answers sets only the lowest bit, mask 1.
    EXPECT_EQ(sitting.Question(0).GetGivenMask(), 1U);
    EXPECT_EQ(sitting.Shown(), "third");
    // The third's ticks kept earlier survive the answer given on the first.
    EXPECT_EQ(sitting.Session().GetKeptTicks(), (Ticks{false, true}));
}

TEST(ExamSessionTest, LastTimeOutEndsTheTestOnce) {
    Sitting sitting({Question("only", 2)});
    sitting.Session().Start();
    EXPECT_EQ(sitting.Session().Tick().event, SessionEvent::Counted);
    // With a limit of 2, the second tick ends the only question and with it the test.
    const SessionStep step = sitting.Session().Tick();
    EXPECT_EQ(step.event, SessionEvent::TestEnded);
    EXPECT_FALSE(step.warning);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
    EXPECT_FALSE(sitting.Session().IsInProgress());
    // rfind from position 0 matches only at the start: the report begins with the participant's
    // line.
    EXPECT_EQ(ReadFileBytes(sitting.ReportPath()).rfind(test::Owned("ФИО: Петров П.П.\r\n"_cp1251), 0), 0U);

    // Nothing runs the end again: no report is written, nothing is recorded.
    std::filesystem::remove(sitting.ReportPath());
    // The report was removed just above, so any second writing would show as a new file.
    EXPECT_EQ(sitting.Session().Start().event, SessionEvent::Nothing);
    EXPECT_EQ(sitting.Session().RetryReport().event, SessionEvent::Nothing);
    ExpectEveryCommandIgnored(sitting);
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
    EXPECT_FALSE(sitting.Question(0).IsAnswered());
    // Elapsed stays at 2: the ignored ticks added nothing.
    EXPECT_EQ(sitting.Question(0).GetElapsed(), 2);
}

TEST(ExamSessionTest, AnsweringTheLastQuestionEndsTheTest) {
    Sitting sitting({Question("first"), Question("second")});
    sitting.Session().Start();
    const std::array<bool, 3> ticks{false, true, false};
    // The first answer moves on; the report waits for the end.
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::QuestionShown);
    EXPECT_FALSE(std::filesystem::exists(sitting.ReportPath()));
    EXPECT_EQ(sitting.Session().Answer(ticks).event, SessionEvent::TestEnded);
    EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
    EXPECT_TRUE(std::filesystem::exists(sitting.ReportPath()));
    // {false, true, false} sets the middle one of three bits, 2.
    EXPECT_EQ(sitting.Question(1).GetGivenMask(), 2U);
}

TEST(ExamSessionTest, ATestWithoutOpenQuestionsEndsAtTheStart) {
    // An empty list, and a list whose limits are zero and negative: neither has an open question.
    for (const std::vector<QuestionSetup>& questions :
         {std::vector<QuestionSetup>{}, std::vector{Question("no time", 0), Question("less", -3)}}) {
        // Names a failing case by its question count.
        SCOPED_TRACE(questions.size());
        Sitting sitting(questions);
        EXPECT_EQ(sitting.Session().Start().event, SessionEvent::TestEnded);
        EXPECT_EQ(sitting.Session().GetState(), SessionState::Finished);
        EXPECT_TRUE(std::filesystem::exists(sitting.ReportPath()));
        ExpectEveryCommandIgnored(sitting);
    }
}

TEST(ExamSessionTest, WithoutAReportFileTheEndStillGoesThrough) {
    // MakeTest is given no report name here, and ending without a report must be no error.
    ExamSession session(MakeTest({Question("only")}), [now = std::chrono::steady_clock::time_point()]() mutable {
        return now += std::chrono::seconds(1);
    });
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
    // The report goes into a subfolder that does not exist yet, so the first writing fails.
    Sitting sitting({Question("only")}, "missing/report.txt");
    sitting.Session().Start();
    const std::array<bool, 3> ticks{true, false, false};

    const SessionStep failed = sitting.Session().Answer(ticks);
    EXPECT_EQ(failed.event, SessionEvent::ReportFailed);
    ASSERT_TRUE(failed.reportError.has_value());
    // A missing folder is reported as an invalid path, and the message names the report path.
    EXPECT_EQ(failed.reportError->GetCause(), FileErrorCause::InvalidPath);
    EXPECT_NE(std::string(failed.reportError->what()).find(sitting.ReportPath().string()), std::string::npos)
        << failed.reportError->what();
    EXPECT_EQ(sitting.Session().GetState(), SessionState::ReportFailed);
    ASSERT_TRUE(sitting.Session().GetReportError().has_value());
    EXPECT_EQ(sitting.Session().GetReportError()->GetCause(), FileErrorCause::InvalidPath);
    // A failed report keeps the session in progress, so the answers given are not lost.
    EXPECT_TRUE(sitting.Session().IsInProgress());
    // Ticks {true, false, false} over three answers give 4.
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
    // With the folder made, the same retry writes the report.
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

TEST(ExamSessionTest, TheSinkHearsEveryStepOfTheSitting) {
    // A second passes between any two readings of the clock, so no command falls within a grace.
    ExamSession session(
        MakeTest({Question("first", 2), Question("second"), Question("third")}),
        [now = std::chrono::steady_clock::time_point()]() mutable { return now += std::chrono::seconds(1); });
    RecordingSink sink;
    session.SetSink(&sink);
    // Setting the entries is heard at once, so they head the journal.
    session.SetEntries({"N", "G", "7"});
    const std::array<bool, 3> ticks{false, true, true};
    // Before Start no question is shown, so this tick is not heard.
    session.Tick();
    session.Start();
    session.Tick();
    // Next and Back each leave one question and show another; a second between readings keeps each
    // outside the guard.
    session.Next();
    session.Back();
    // The second tick on the first question reaches its limit of 2. It is heard as elapsed 2, then
    // left 0 and shown 1 from the time-out.
    session.Tick();
    // {false, true, true} over three answers gives mask 3; answering leaves the question and shows
    // the next.
    session.Answer(ticks);
    // Answering the last open question ends the test; the report event carries no kept path, shown
    // as "-".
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
