// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tirvald {
namespace {

using test::ExampleParticipant;
using test::MakeExampleTest;
using test::MakeQuestion;
using test::Owned;

// A question worth `points`, answered correctly or wrongly, or left unanswered.
enum class Outcome { Correct, Wrong, Unanswered };

// The answers are "a" and "b", and the correct mask 0b10 marks "a", since masks count from the
// last answer. Correct gives 0b10, Wrong gives 0b01 (choosing "b"), Unanswered gives nothing.
// Every question gets code 1.
std::unique_ptr<CQuestion> ScoredQuestion(int points, Outcome outcome) {
    std::optional<std::uint32_t> given;
    if (outcome != Outcome::Unanswered) {
        given = outcome == Outcome::Correct ? 0b10U : 0b01U;
    }
    return MakeQuestion(1, points, "?", {"a", "b"}, 0b10, given);
}

// A full-mode test without a report file, whose asked count equals the number of questions, filled
// in the given order.
CTest ScoredTest(const std::vector<std::pair<int, Outcome>>& questions) {
    CTest test(static_cast<int>(questions.size()), ReportMode::Full, std::nullopt, false);
    for (const auto& [points, outcome] : questions) {
        test.AddQuestion(ScoredQuestion(points, outcome));
    }
    return test;
}

// Seven correct questions give 3+6*2=15 points; three are wrong and two unanswered. That is 12
// asked, 10 answered, 7 correct, and 15 of 15+6+1+2=24 possible points; 15*100/24=62.5 is shown as
// 62.
TEST(SummaryLines, ExampleOfTwelveQuestions) {
    std::vector<std::pair<int, Outcome>> questions;
    for (const int points : {3, 2, 2, 2, 2, 2, 2}) {
        questions.emplace_back(points, Outcome::Correct);
    }
    for (const int points : {2, 2, 2}) {
        questions.emplace_back(points, Outcome::Wrong);
    }
    questions.emplace_back(1, Outcome::Unanswered);
    questions.emplace_back(2, Outcome::Unanswered);
    const CTest test = ScoredTest(questions);

    // Four lines in order: asked, answered, correct, then points with their percentage.
    const std::array<std::string, 4> expected{
        Owned("Было задано: 12"_cp1251), Owned("Вы успели ответить на: 10"_cp1251),
        Owned("Из них верно ответили на: 7"_cp1251), Owned("Всего набрано балов 15 из 24 возможных. Т.е. 62%"_cp1251)};
    EXPECT_EQ(GetSummaryLines(test), expected);
}

// Unanswered questions count neither as answered nor as correct, yet their 4+1=5 points still
// count as possible.
TEST(SummaryLines, NothingAnsweredCountsNothing) {
    const CTest test = ScoredTest({{4, Outcome::Unanswered}, {1, Outcome::Unanswered}});
    const std::array<std::string, 4> expected{Owned("Было задано: 2"_cp1251), Owned("Вы успели ответить на: 0"_cp1251),
                                              Owned("Из них верно ответили на: 0"_cp1251),
                                              Owned("Всего набрано балов 0 из 5 возможных. Т.е. 0%"_cp1251)};
    EXPECT_EQ(GetSummaryLines(test), expected);
}

// One points case: its questions and the expected earned, possible and percent values, written as
// decimal text.
struct PointsCase {
    const char* name;
    std::vector<std::pair<int, Outcome>> questions;
    const char* earned;
    const char* possible;
    const char* percent;
};

void PrintTo(const PointsCase& row, std::ostream* out) {
    *out << row.name;
}

class PointsLine : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsLine, ShowsEarnedPossibleAndTruncatedPercentage) {
    const PointsCase& row = GetParam();
    // The expected line is put together from fixed Windows-1251 parts and the row's ASCII digits.
    const std::string expected = Owned("Всего набрано балов "_cp1251) + row.earned + Owned(" из "_cp1251) +
                                 row.possible + Owned(" возможных. Т.е. "_cp1251) + row.percent + "%";
    EXPECT_EQ(GetPointsLine(ScoredTest(row.questions)), expected);
}

// The percent is earned*100/possible, truncated toward zero: 2 of 3 gives 66, and -1 of 3 gives
// -33 rather than -34. Negative points enter both sums, so -2+5 of -2+5+1 is 3 of 4, giving 75.
// Zero possible shows 0% even when 2 points were earned. 30000000*100 passes 32 bits, and the sums
// 4000000000 and 6000000000 pass them outright, so the arithmetic must be wider.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointsLine,
    ::testing::Values(
        PointsCase{"TwoOfThreeTruncates", {{2, Outcome::Correct}, {1, Outcome::Wrong}}, "2", "3", "66"},
        PointsCase{"AllCorrect", {{2, Outcome::Correct}, {3, Outcome::Correct}}, "5", "5", "100"},
        PointsCase{"NegativePointsLowerTheSum",
                   {{-2, Outcome::Correct}, {5, Outcome::Correct}, {1, Outcome::Wrong}},
                   "3",
                   "4",
                   "75"},
        PointsCase{
            "NegativePercentTruncatesTowardZero", {{-1, Outcome::Correct}, {4, Outcome::Wrong}}, "-1", "3", "-33"},
        PointsCase{"NoQuestionsShowsZeroPercent", {}, "0", "0", "0"},
        PointsCase{"PointsAddingUpToZeroShowZeroPercent", {{2, Outcome::Correct}, {-2, Outcome::Wrong}}, "2", "0", "0"},
        PointsCase{"HundredfoldBeyond32Bits",
                   {{30000000, Outcome::Correct}, {10000000, Outcome::Wrong}},
                   "30000000",
                   "40000000",
                   "75"},
        PointsCase{"SumsBeyond32Bits",
                   {{2000000000, Outcome::Correct}, {2000000000, Outcome::Correct}, {2000000000, Outcome::Wrong}},
                   "4000000000",
                   "6000000000",
                   "66"}),
    [](const ::testing::TestParamInfo<PointsCase>& info) { return std::string(info.param.name); });

// One block case. Code 12 and the question text stay fixed, so only answers, masks, given answer
// and points vary.
struct BlockCase {
    const char* name;
    std::vector<std::string> answers;
    std::uint32_t correct;
    std::optional<std::uint32_t> given;
    int points;
    std::string expected;
};

void PrintTo(const BlockCase& row, std::ostream* out) {
    *out << row.name;
}

class ReportBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ReportBlock, ListsAnswersWithMarkersAndResult) {
    const BlockCase& row = GetParam();
    const auto question =
        MakeQuestion(12, row.points, "Сколько будет 2+2?"_cp1251, row.answers, row.correct, row.given);
    EXPECT_EQ(GetReportBlock(*question), row.expected);
}

// Markers follow the masks with the last answer as bit 0. A question is credited when the given
// mask equals the correct mask, as 0 against 0 shows, and then adds its points, negative ones too.
// Without a given answer there are no choice markers and the result says none was received. An
// empty answer list leaves only the heading, and texts are written as they stand, line feeds
// included.
INSTANTIATE_TEST_SUITE_P(Cases, ReportBlock,
                         ::testing::Values(BlockCase{"AnsweredCorrectly",
                                                     {"3", "4"},
                                                     0b01,
                                                     0b01,
                                                     3,
                                                     Owned("Вопрос код=12 быллы за вопрос - 3\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(не верно)(не выбран)3\n"
                                                           "(   верно)(   выбран)4\n"
                                                           "Результат: Зачтено + 3\n\n"_cp1251)},
                                           BlockCase{"AnsweredWrongly",
                                                     {"3", "4"},
                                                     0b01,
                                                     0b11,
                                                     3,
                                                     Owned("Вопрос код=12 быллы за вопрос - 3\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(не верно)(   выбран)3\n"
                                                           "(   верно)(   выбран)4\n"
                                                           "Результат: Не зачтено + (0)\n\n"_cp1251)},
                                           BlockCase{"UnansweredShowsNoChoiceMarkers",
                                                     {"3", "4"},
                                                     0b01,
                                                     std::nullopt,
                                                     3,
                                                     Owned("Вопрос код=12 быллы за вопрос - 3\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(не верно)3\n"
                                                           "(   верно)4\n"
                                                           "Результат: Ответ не получен!\n\n"_cp1251)},
                                           BlockCase{"NothingTickedWhereNothingIsCorrect",
                                                     {"3", "5"},
                                                     0,
                                                     0,
                                                     3,
                                                     Owned("Вопрос код=12 быллы за вопрос - 3\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(не верно)(не выбран)3\n"
                                                           "(не верно)(не выбран)5\n"
                                                           "Результат: Зачтено + 3\n\n"_cp1251)},
                                           BlockCase{"NegativePointsEarned",
                                                     {"4"},
                                                     0b1,
                                                     0b1,
                                                     -2,
                                                     Owned("Вопрос код=12 быллы за вопрос - -2\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(   верно)(   выбран)4\n"
                                                           "Результат: Зачтено + -2\n\n"_cp1251)},
                                           BlockCase{"NoAnswers",
                                                     {},
                                                     0,
                                                     std::nullopt,
                                                     3,
                                                     Owned("Вопрос код=12 быллы за вопрос - 3\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "Результат: Ответ не получен!\n\n"_cp1251)},
                                           BlockCase{"LineFeedsInTextsStay",
                                                     {"a\nb"},
                                                     0b1,
                                                     std::nullopt,
                                                     1,
                                                     Owned("Вопрос код=12 быллы за вопрос - 1\n"
                                                           "Сколько будет 2+2?\n"
                                                           "Представленные ответы:\n"
                                                           "(   верно)a\nb\n"
                                                           "Результат: Ответ не получен!\n\n"_cp1251)}),
                         [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Of 34 answers the first two have no bit in a 32-bit mask: never correct, never chosen.
TEST(ReportBlock, AnswersBeyondTheMaskReadAsNotSet) {
    // 34 answers with all 32 bits set: a2 to a33 take bits 31 down to 0, while a0 and a1 get none.
    std::vector<std::string> answers;
    for (int i = 0; i < 34; ++i) {
        answers.push_back("a" + std::to_string(i));
    }
    // The given mask equals the correct mask, so the question is credited even though a0 and a1
    // show as neither correct nor chosen.
    const auto answered = MakeQuestion(1, 1, "q", answers, 0xFFFFFFFF, 0xFFFFFFFF);
    const std::string block = GetReportBlock(*answered);
    EXPECT_NE(block.find("(не верно)(не выбран)a0\n(не верно)(не выбран)a1\n(   верно)(   выбран)a2\n"_cp1251),
              std::string::npos);
    // a33 holds bit 0 and is the last answer, directly followed by the result line.
    EXPECT_NE(block.find("(   верно)(   выбран)a33\nРезультат: Зачтено + 1\n\n"_cp1251), std::string::npos);

    // Only bit 31 is set, and it lands on a2, the first answer that has a bit. The question is
    // unanswered, so only correctness markers appear.
    const auto unanswered = MakeQuestion(1, 1, "q", answers, 0x80000000, std::nullopt);
    EXPECT_NE(GetReportBlock(*unanswered).find("(не верно)a0\n(не верно)a1\n(   верно)a2\n(не верно)a3\n"_cp1251),
              std::string::npos);
}

// Expected order: three participant entries, the layout heading, four summary lines, then one
// block per question in question order.
TEST(ReportEntries, FullLayoutEndsWithOneBlockPerQuestion) {
    const auto test = MakeExampleTest(ReportMode::Full, std::nullopt, false);
    const auto participant = ExampleParticipant();
    const std::vector<std::string> expected{Owned("ФИО: Петров П.П."_cp1251),
                                            Owned("Группа: ИС-21"_cp1251),
                                            Owned("ID: 7"_cp1251),
                                            Owned("Полная информация по прохождению теста:\n"_cp1251),
                                            Owned("Было задано: 2"_cp1251),
                                            Owned("Вы успели ответить на: 1"_cp1251),
                                            Owned("Из них верно ответили на: 1"_cp1251),
                                            Owned("Всего набрано балов 3 из 5 возможных. Т.е. 60%"_cp1251),
                                            GetReportBlock(*test->GetQuestion(0)),
                                            GetReportBlock(*test->GetQuestion(1))};
    EXPECT_EQ(GetReportEntries(*test, participant.name, participant.group, participant.code), expected);
}

// Runs the example test in every named mode and in the unnamed value 7.
class ReportLayout : public ::testing::TestWithParam<ReportMode> {};

// Only the brief mode drops the blocks; "no report" and unknown modes give the full layout.
TEST_P(ReportLayout, BriefModeAloneDropsTheBlocks) {
    const ReportMode mode = GetParam();
    const auto test = MakeExampleTest(mode, std::nullopt, false);
    const auto entries = GetReportEntries(*test, "", "", "");
    const bool brief = mode == ReportMode::Brief;
    // Brief gives 3 participant entries, the heading and 4 summary lines, 8 in all. The full
    // layout adds the example test's two blocks, making 10.
    ASSERT_EQ(entries.size(), brief ? 8U : 10U);
    // Index 3 is the heading, whose wording alone tells the layouts apart.
    EXPECT_EQ(entries[3], brief ? "Краткая информация по прохождению теста:\n"_cp1251
                                : "Полная информация по прохождению теста:\n"_cp1251);
    // The test keeps the mode as given, unnamed values included; only the written layout falls
    // back to full.
    EXPECT_EQ(test->GetReportMode(), mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReportLayout,
                         ::testing::Values(ReportMode::None, ReportMode::Brief, ReportMode::Full,
                                           static_cast<ReportMode>(7)));

// Six one-point unanswered questions are shuffled with a fixed seed. The blocks must follow the
// order GetQuestion gives after the shuffle, not the order of AddQuestion.
TEST(ReportEntries, BlocksFollowTheShuffledOrder) {
    CTest test(6, ReportMode::Full, std::nullopt, false);
    for (int code = 1; code <= 6; ++code) {
        test.AddQuestion(MakeQuestion(code, 1, "q", {"a"}, 1, std::nullopt));
    }
    RandomEngine random(7);
    test.Shuffle(random);
    const auto entries = GetReportEntries(test, "", "", "");
    // 8 leading entries plus 6 blocks give 14.
    ASSERT_EQ(entries.size(), 14U);
    std::string codes;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(entries[8 + static_cast<std::size_t>(i)], GetReportBlock(*test.GetQuestion(i)));
        codes += std::to_string(test.GetQuestion(i)->GetCode());
    }
    // Guards the check above: had the seed kept the insertion order, matching blocks would say
    // nothing about shuffling.
    EXPECT_NE(codes, "123456") << "the seed should move at least one question";
}

// Name, group and code are copied into the entries untouched. Leading, trailing and doubled spaces
// stay, and an empty group leaves only the label and its space.
TEST(ReportEntries, ParticipantEntriesAreUsedAsTyped) {
    const auto test = MakeExampleTest(ReportMode::Brief, std::nullopt, false);
    const auto entries = GetReportEntries(*test, " Ivanov  I. 2nd ", "", "00 7");
    EXPECT_EQ(entries[0], "ФИО:  Ivanov  I. 2nd "_cp1251);
    EXPECT_EQ(entries[1], "Группа: "_cp1251);
    EXPECT_EQ(entries[2], "ID: 00 7");
}

} // namespace
} // namespace tirvald
