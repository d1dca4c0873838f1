// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CTest.h"

#include "TestBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {
namespace {

// Describes a single-answer question whose text is "q" followed by the code and whose answers are
// named a0, a1 and so on, so a test can predict any answer's text from its index; correctMask and
// points pass through unchanged.
test::QuestionSetup Setup(int code, int timeLimit, int answers = 0, std::uint32_t correct = 0, int points = 1) {
    test::QuestionSetup setup{.text = "q" + std::to_string(code),
                              .timeLimit = timeLimit,
                              .type = AnswerType::SingleAnswer,
                              .answers = {},
                              .correctMask = correct,
                              .points = points,
                              .code = code};
    for (int i = 0; i < answers; ++i) {
        setup.answers.push_back("a" + std::to_string(i));
    }
    return setup;
}

std::unique_ptr<CQuestion> MakeQuestion(int code, int timeLimit, int answers = 0, std::uint32_t correct = 0,
                                        int points = 1) {
    return test::MakeQuestion(Setup(code, timeLimit, answers, correct, points));
}

// A test whose questions have the given time limits; question i has code i.
std::unique_ptr<CTest> MakeTest(const std::vector<int>& timeLimits) {
    std::vector<test::QuestionSetup> questions;
    for (std::size_t i = 0; i < timeLimits.size(); ++i) {
        questions.push_back(Setup(static_cast<int>(i), timeLimits[i]));
    }
    // No report file and the full report mode; none of the tests that use this helper read either
    // one.
    return test::MakeTest(questions, std::nullopt, ReportMode::Full);
}

// Maps null to -1 so one integer comparison covers both a found question and none; MakeTest
// numbers codes from 0, so -1 never matches a real question.
int CodeOf(const CQuestion* question) {
    return question ? question->GetCode() : -1;
}

TEST(CQuestionTest, SettersChainAndTextIsNormalized) {
    // Leading blanks shrink to one space, the inner run shrinks to one space, and the trailing
    // space and newline are removed, giving " Сколько будет".
    CQuestion question("  Сколько   будет \n");
    question.SetTimeLimit(60).SetPoints(2).SetCode(7).SetType(AnswerType::SeveralAnswers);
    EXPECT_EQ(question.GetText(), " Сколько будет");
    EXPECT_EQ(question.GetTimeLimit(), 60);
    EXPECT_EQ(question.GetPoints(), 2);
    EXPECT_EQ(question.GetCode(), 7);
    EXPECT_EQ(question.GetType(), AnswerType::SeveralAnswers);
    EXPECT_EQ(question.GetAnswerCount(), 0);
    EXPECT_EQ(question.GetAnswerText(0), "");
}

TEST(CQuestionTest, AnswerTextsOutsideTheRangeAreEmpty) {
    // With three answers, a0 to a2, index 3 (one past the end) and index -1 both fall outside and
    // read as empty.
    const auto question = MakeQuestion(1, 10, 3);
    EXPECT_EQ(question->GetAnswerText(2), "a2");
    EXPECT_EQ(question->GetAnswerText(3), "");
    EXPECT_EQ(question->GetAnswerText(-1), "");
}

TEST(CQuestionTest, EachAnswerKeepsItsOwnTextWhenAnswersAreSetAgain) {
    // Texts lie side by side: an empty answer, one normalized shorter, and a second set replacing
    // the first must each come back whole, with the question's text untouched.
    const std::vector<std::vector<std::string_view>> sets = {
        {"", "  два   слова ", "", "последний"}, {"x"}, {}, {"a", "", "bb  "}};
    const std::vector<std::vector<std::string_view>> expected = {
        {"", " два слова", "", "последний"}, {"x"}, {}, {"a", "", "bb"}};
    CQuestion question("  Вопрос  ");
    for (std::size_t set = 0; set < sets.size(); ++set) {
        std::vector<CAnswer> answers;
        for (const std::string_view text : sets[set]) {
            answers.emplace_back(text);
        }
        // Each call replaces the whole set: after the empty set the question has no answers, and
        // the next set of three must show nothing left over from earlier sets.
        question.SetAnswers(std::move(answers));
        EXPECT_EQ(question.GetText(), " Вопрос") << set;
        ASSERT_EQ(question.GetAnswerCount(), static_cast<int>(expected[set].size())) << set;
        for (std::size_t answer = 0; answer < expected[set].size(); ++answer) {
            EXPECT_EQ(question.GetAnswerText(static_cast<int>(answer)), expected[set][answer]) << set << ' ' << answer;
        }
    }
}

TEST(CQuestionTest, ACopyKeepsEverythingInABlockOfItsOwn) {
    CQuestion original("Вопрос");
    original.SetAnswers({CAnswer("один"), CAnswer(""), CAnswer("три")});
    original.SetCode(7).SetTimeLimit(30).SetPoints(2).SetType(AnswerType::SeveralAnswers).SetCorrectMask(0b101);
    original.AddElapsed(4);
    original.SetGivenAnswer(0b100);
    CQuestion copy(original);
    CQuestion assigned("другой");
    assigned = copy;
    // Replacing the original's answers after copying shows that neither copy shares answer storage
    // with it.
    original.SetAnswers({CAnswer("заменён")});
    for (const CQuestion* question : {&copy, &assigned}) {
        EXPECT_EQ(question->GetText(), "Вопрос");
        ASSERT_EQ(question->GetAnswerCount(), 3);
        EXPECT_EQ(question->GetAnswerText(0), "один");
        EXPECT_EQ(question->GetAnswerText(1), "");
        EXPECT_EQ(question->GetAnswerText(2), "три");
        EXPECT_EQ(question->GetCode(), 7);
        EXPECT_EQ(question->GetTimeLimit(), 30);
        EXPECT_EQ(question->GetElapsed(), 4);
        EXPECT_EQ(question->GetPoints(), 2);
        EXPECT_EQ(question->GetType(), AnswerType::SeveralAnswers);
        EXPECT_EQ(question->GetCorrectMask(), 0b101u);
        EXPECT_EQ(question->GetGivenMask(), 0b100u);
        EXPECT_TRUE(question->IsAnswered());
    }
}

TEST(CQuestionTest, ScoringComparesWholeMasks) {
    struct Case {
        std::uint32_t correct;
        bool answered;
        std::uint32_t given;
        bool isCorrect;
    };
    // IsCorrect needs an answer and an exact match: against 0b101, both the subset 0b100 and the
    // superset 0b111 fail, while an empty correct mask is met by an empty answer.
    const Case cases[] = {
        {0b101, false, 0b101, false}, // unanswered is never correct
        {0b101, true, 0b101, true},   {0b101, true, 0b100, false},
        {0b101, true, 0b111, false},  {0b000, true, 0b000, true}, // nothing correct, nothing ticked
        {0b010, true, 0b000, false},
    };
    for (const auto& c : cases) {
        auto question = MakeQuestion(1, 10, 3, c.correct);
        if (c.answered) {
            question->SetGivenAnswer(c.given);
        }
        EXPECT_EQ(question->IsAnswered(), c.answered);
        EXPECT_EQ(question->IsCorrect(), c.isCorrect) << c.correct << " " << c.given;
    }
}

// Ticks fold into a mask first answer highest; each answer reads back its own tick unless it is among the
// earliest of more than 32, whose bits are shifted out.
TEST(CQuestionTest, TicksFoldIntoTheMaskFirstAnswerHighest) {
    struct Case {
        const char* name;
        int answerCount;
        std::vector<int> ticked;
        std::uint32_t mask;
    };
    // With n answers, answer i lands on bit n-1-i, so with 3 answers answer 0 is 0b100. With 40
    // answers, answers 0 to 7 would need bits 39 to 32 and drop out, answer 8 takes bit 31 and
    // answer 39 takes bit 0, giving 0x80000001.
    const Case cases[] = {
        {"nothing ticked", 3, {}, 0},
        {"first", 3, {0}, 0b100},
        {"last", 3, {2}, 0b001},
        {"first and last", 3, {0, 2}, 0b101},
        {"no answers", 0, {}, 0},
        {"32 answers, the first highest", 32, {0, 31}, 0x80000001U},
        {"33 answers, the first shifted out", 33, {0, 32}, 1},
        {"33 answers, the second highest", 33, {1}, 0x80000000U},
        {"40 answers, the eighth shifted out", 40, {0, 1, 7, 8, 39}, 0x80000001U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<bool, 40> storage{};
        for (const int index : c.ticked) {
            storage[static_cast<std::size_t>(index)] = true;
        }
        const std::span<const bool> ticks = std::span(storage).first(static_cast<std::size_t>(c.answerCount));
        EXPECT_EQ(FoldAnswerMask(ticks), c.mask);

        // Using the folded mask as the correct mask as well lets one expectation check both
        // readers below.
        auto question = MakeQuestion(1, 10, c.answerCount, FoldAnswerMask(ticks));
        // Setting ticks marks the question answered even when none is ticked, which is why it
        // closes in every case.
        question->SetGivenAnswers(ticks);
        EXPECT_TRUE(question->IsAnswered());
        EXPECT_FALSE(question->IsOpen());
        EXPECT_EQ(question->GetGivenMask(), c.mask);
        EXPECT_EQ(question->GetCorrectMask(), c.mask);
        for (int i = -1; i <= c.answerCount; ++i) {
            // An answer has a bit only when its position n-1-i is below 32; with 33 answers,
            // answer 0 needs bit 32, so it reads false even though it is ticked.
            const bool hasBit = i >= 0 && i < c.answerCount && c.answerCount - 1 - i < 32;
            const bool expected = hasBit && storage[static_cast<std::size_t>(i)];
            EXPECT_EQ(question->IsAnswerGiven(i), expected) << "answer " << i;
            EXPECT_EQ(question->IsAnswerCorrect(i), expected) << "answer " << i;
        }
    }
}

TEST(CQuestionTest, GivenAndCorrectBitsAreReadApart) {
    // Correct 0b101 and given 0b010 share no bit, so each answer reads true from exactly one of
    // the two queries, showing that they look at different masks.
    auto question = MakeQuestion(1, 10, 3, 0b101);
    question->SetGivenAnswer(0b010);
    EXPECT_TRUE(question->IsAnswerCorrect(0));
    EXPECT_FALSE(question->IsAnswerGiven(0));
    EXPECT_FALSE(question->IsAnswerCorrect(1));
    EXPECT_TRUE(question->IsAnswerGiven(1));
    EXPECT_TRUE(question->IsAnswerCorrect(2));
    EXPECT_FALSE(question->IsAnswerGiven(2));
}

TEST(CQuestionTest, ClosesWhenAnsweredOrOutOfTime) {
    // With a limit of 2, after 1 second the remaining time is 1 and the question is still open;
    // once elapsed time reaches the limit it closes.
    auto question = MakeQuestion(1, 2);
    EXPECT_TRUE(question->IsOpen());
    question->AddElapsed(1);
    EXPECT_EQ(question->GetRemainingTime(), 1);
    EXPECT_TRUE(question->IsOpen());
    question->AddElapsed(1);
    EXPECT_FALSE(question->IsOpen());

    auto answered = MakeQuestion(2, 100);
    // Answering closes a question even with plenty of time left, and an empty mask counts as an
    // answer.
    answered->SetGivenAnswer(0);
    EXPECT_FALSE(answered->IsOpen());
    // A limit of zero or below, down to INT_MIN, leaves a question closed from the start.
    EXPECT_FALSE(MakeQuestion(3, 0)->IsOpen());
    EXPECT_FALSE(MakeQuestion(4, -5)->IsOpen());
    EXPECT_FALSE(MakeQuestion(5, INT_MIN)->IsOpen());
}

TEST(CTestNavigationTest, StartsAtTheFirstOpenQuestion) {
    // A fresh test has no current question: Next starts from the front and Prev from the back,
    // skipping closed questions, so {0, -1, 10} starts at 2 and {10, 10, 0} going back starts at
    // 1.
    EXPECT_EQ(CodeOf(MakeTest({10, 10})->NextOpenQuestion()), 0);
    EXPECT_EQ(CodeOf(MakeTest({0, -1, 10})->NextOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(MakeTest({10, 10, 10})->PrevOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(MakeTest({10, 10, 0})->PrevOpenQuestion()), 1);
    // An empty test, or one whose questions are all closed, yields null and keeps the current
    // index at -1.
    EXPECT_EQ(CodeOf(MakeTest({})->NextOpenQuestion()), -1);
    EXPECT_EQ(CodeOf(MakeTest({})->PrevOpenQuestion()), -1);
    const auto untimed = MakeTest({0, 0});
    EXPECT_EQ(CodeOf(untimed->NextOpenQuestion()), -1);
    EXPECT_EQ(untimed->GetCurrentIndex(), -1);
}

TEST(CTestNavigationTest, WrapsAroundBothWays) {
    const auto test = MakeTest({10, 10, 10});
    // From question 0, Prev wraps to the last question and Next from the last wraps to the first;
    // the current index follows each step.
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 0);
    EXPECT_EQ(CodeOf(test->PrevOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 0);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 1);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 0);
    EXPECT_EQ(test->GetCurrentIndex(), 0);
}

TEST(CTestNavigationTest, SkipsClosedQuestions) {
    const auto test = MakeTest({10, 10, 10, 10, 10, 10});
    // Answering 0, 1, 3 and 4 leaves only 2 and 5 open, so both directions alternate between them
    // and wrap over the closed ones.
    for (const int closed : {0, 1, 3, 4}) {
        test->GetQuestion(closed)->SetGivenAnswer(0);
    }
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 5);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 5);
    EXPECT_EQ(CodeOf(test->PrevOpenQuestion()), 2);
    EXPECT_EQ(CodeOf(test->PrevOpenQuestion()), 5);
}

TEST(CTestNavigationTest, TheOnlyOpenQuestionStaysCurrent) {
    const auto test = MakeTest({10, 10});
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 0);
    // With question 1 answered, the search goes all the way round and comes back to the current
    // question, so both directions return it again.
    test->GetQuestion(1)->SetGivenAnswer(1);
    EXPECT_EQ(CodeOf(test->NextOpenQuestion()), 0);
    EXPECT_EQ(CodeOf(test->PrevOpenQuestion()), 0);
    EXPECT_EQ(test->GetCurrentIndex(), 0);
}

TEST(CTestNavigationTest, EndsWhenNoQuestionIsOpen) {
    const auto answered = MakeTest({10, 10});
    // Each step answers the question it returns; once both are answered, neither direction finds
    // one.
    answered->NextOpenQuestion()->SetGivenAnswer(0);
    answered->NextOpenQuestion()->SetGivenAnswer(0);
    EXPECT_EQ(answered->NextOpenQuestion(), nullptr);
    EXPECT_EQ(answered->PrevOpenQuestion(), nullptr);
    EXPECT_EQ(answered->GetCurrentIndex(), 1); // unchanged by the end

    const auto timedOut = MakeTest({2});
    auto* question = timedOut->NextOpenQuestion();
    // Elapsed time equal to the limit closes the only question, which ends the test just as an
    // answer would.
    question->AddElapsed(2);
    EXPECT_EQ(timedOut->NextOpenQuestion(), nullptr);
}

TEST(CTestTest, RefusesQuestionsBeyondItsCapacity) {
    // Room for one question, brief reports to r.txt and scrambling on, as the getters below read
    // back.
    CTest test(1, ReportMode::Brief, std::string("r.txt"), true);
    EXPECT_TRUE(test.AddQuestion(MakeQuestion(1, 10)));
    // Past the capacity a question is refused, not stored: the count stays 1 and index 1 yields
    // null.
    EXPECT_FALSE(test.AddQuestion(MakeQuestion(2, 10)));
    EXPECT_EQ(test.GetQuestionCount(), 1);
    EXPECT_EQ(test.GetQuestion(1), nullptr);
    EXPECT_EQ(test.GetReportFile(), "r.txt");
    EXPECT_TRUE(test.GetScramble());
    EXPECT_EQ(test.GetReportMode(), ReportMode::Brief);
}

TEST(CTestTest, ShuffleKeepsEveryQuestionAndDependsOnTheSeed) {
    const std::vector<int> limits(20, 10);
    const auto codes = [](const CTest& test) {
        std::vector<int> result;
        for (int i = 0; i < test.GetQuestionCount(); ++i) {
            result.push_back(test.GetQuestion(i)->GetCode());
        }
        return result;
    };
    const auto first = MakeTest(limits), second = MakeTest(limits), other = MakeTest(limits);
    RandomEngine a(3), b(3), c(4);
    // Engines with the same seed give the same order and a different seed gives a different one;
    // with twenty questions the test expects the two orders to differ.
    first->Shuffle(a);
    second->Shuffle(b);
    other->Shuffle(c);
    EXPECT_EQ(codes(*first), codes(*second));
    EXPECT_NE(codes(*first), codes(*other));
    // The sorted codes must equal a fresh test's 0 to 19, so nothing was lost or duplicated;
    // shuffling also leaves the current index at -1.
    auto sorted = codes(*first);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, codes(*MakeTest(limits)));
    EXPECT_EQ(first->GetCurrentIndex(), -1);

    const auto single = MakeTest({10});
    // The engine has already been drawn from; a single question has only one place, and an empty
    // test must shuffle without failing.
    single->Shuffle(a);
    EXPECT_EQ(single->GetQuestion(0)->GetCode(), 0);
    MakeTest({})->Shuffle(a); // nothing to draw
}

TEST(CTestTest, TextQueriesCountAndFormat) {
    EXPECT_EQ(CTest::NumberToText(0), "0");
    EXPECT_EQ(CTest::NumberToText(-5), "-5");
    // INT_MIN, whose magnitude an int cannot hold, still prints in full.
    EXPECT_EQ(CTest::NumberToText(INT_MIN), "-2147483648");
    EXPECT_EQ(CTest::NumberToText(1234567), "1234567");

    const auto empty = MakeTest({});
    EXPECT_EQ(empty->GetTotalTime(), 0);
    EXPECT_EQ(empty->GetAskedText(), "0");

    auto test = std::make_unique<CTest>(3, ReportMode::Full, std::nullopt, false);
    test->AddQuestion(MakeQuestion(1, 30, 3, 0b101));
    test->AddQuestion(MakeQuestion(2, 45, 2, 0b10));
    test->AddQuestion(MakeQuestion(3, 60, 2, 0b01));
    // 30 + 45 + 60 = 135 seconds; elapsed time is summed the same way, 7 + 30 = 37.
    EXPECT_EQ(test->GetTotalTime(), 135);
    EXPECT_EQ(test->GetElapsedTime(), 0);
    test->GetQuestion(0)->AddElapsed(7);
    test->GetQuestion(2)->AddElapsed(30);
    EXPECT_EQ(test->GetElapsedTime(), 37);
    EXPECT_EQ(test->GetAnsweredText(), "0");
    EXPECT_EQ(test->GetCorrectText(), "0");
    // Question 0 matches its correct mask 0b101; question 1 gives 0b01 against 0b10, so it is
    // answered but wrong; question 2 stays unanswered. That makes three asked, two answered and
    // one correct.
    test->GetQuestion(0)->SetGivenAnswer(0b101);
    test->GetQuestion(1)->SetGivenAnswer(0b01);
    EXPECT_EQ(test->GetAskedText(), "3");
    EXPECT_EQ(test->GetAnsweredText(), "2");
    EXPECT_EQ(test->GetCorrectText(), "1");
}

TEST(CTestTest, TotalTimeWrapsIn32Bits) {
    // The test expects the total to wrap in 32 bits: INT_MAX plus 1 second comes back as INT_MIN
    // rather than growing or stopping at INT_MAX.
    EXPECT_EQ(MakeTest({INT_MAX, 1})->GetTotalTime(), INT_MIN);
}

} // namespace
} // namespace tirvald
