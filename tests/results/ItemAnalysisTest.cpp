// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ItemAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tirvald;

namespace {

// Absolute bound for EXPECT_NEAR: the analysis computes in floating point, so its figures may
// differ by rounding from the closed forms written in these tests.
constexpr double kTolerance = 1e-9;

// A question's response: `picks` holds the chosen options, none for a question left unanswered.
QuestionResult Response(std::int64_t code, std::int64_t points, std::vector<std::pair<std::string, bool>> options,
                        std::optional<std::vector<std::size_t>> picks) {
    // The answered flag is whether picks exist at all, so a present but empty list still counts as
    // answered; the answers and the earned points are filled in below.
    QuestionResult response{code, {}, points, 0, picks.has_value(), {}};
    // Scoring is all or nothing: the question is right only if each option's chosen state equals
    // its correctness, and an unanswered one starts wrong and stays wrong. In report d of the
    // fixture, code 3 has Q and R picked and the right P unchosen, so it earns 0.
    bool right = picks.has_value();
    for (std::size_t k = 0; k < options.size(); ++k) {
        // The check on picks comes first so that an unanswered question never dereferences the
        // empty optional.
        const bool chosen = picks && std::find(picks->begin(), picks->end(), k) != picks->end();
        response.answers.push_back({options[k].first, options[k].second, chosen});
        right = right && chosen == options[k].second;
    }
    // There is no partial credit, so earned is the full points or zero; a question worth -1 point
    // earns -1 when it is right.
    response.earned = right ? points : 0;
    return response;
}

// The fixture: three questions, four reports.
//   code 1, 1 point,  options A (right), B
//   code 2, 2 points, options X, Y (right)
//   code 3, 1 point,  options P (right), Q, R
// Report a: A, Y, P    -> x = (1, 2, 1), T = 4
// Report b: A, X, P    -> x = (1, 0, 1), T = 2
// Report c: B, Y, P    -> x = (0, 2, 1), T = 3
// Report d: -, X, Q+R  -> x = (0, 0, 0), T = 0   (code 1 not answered)
ResponseSheet Sheet(std::string file, std::optional<std::vector<std::size_t>> q1, std::vector<std::size_t> q2,
                    std::vector<std::size_t> q3) {
    // Listed out of code order, as a shuffled test writes them.
    return {std::move(file),
            {Response(3, 1, {{"P", true}, {"Q", false}, {"R", false}}, q3),
             Response(1, 1, {{"A", true}, {"B", false}}, q1), Response(2, 2, {{"X", false}, {"Y", true}}, q2)}};
}

// Reports are added in neither file-name nor score order, so any figure that ranks or sorts must
// do that itself; per-report figures such as the totals keep this order: c, a, d, b.
ItemAnalysisInput FixtureInput() {
    ItemAnalysisInput input;
    input.Add(Sheet("c", {{1}}, {1}, {0}));
    input.Add(Sheet("a", {{0}}, {1}, {0}));
    input.Add(Sheet("d", std::nullopt, {0}, {1, 2}));
    input.Add(Sheet("b", {{0}}, {0}, {0}));
    return input;
}

// A failing ASSERT_TRUE returns only from this helper, so the calling test goes on to its next
// check; the label names the figure in the failure message.
void ExpectFigure(const Figure& actual, double expected, const char* what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, kTolerance) << what;
}

TEST(ItemAnalysis, TestFiguresOfTheFixture) {
    const ItemAnalysis analysis = FixtureInput().Analyse();
    const TestFigures& test = analysis.test;
    // Attempts counts every added report, including d, which left code 1 unanswered.
    EXPECT_EQ(test.attempts, 4);
    // T = 2, 4, 0, 3 (in the order added): mean 9/4; sorted 0 2 3 4, median (2 + 3) / 2.
    ExpectFigure(test.mean, 2.25, "mean");
    // With an even count, the median averages the two middle totals.
    ExpectFigure(test.median, 2.5, "median");
    // Deviations 1.75, -0.25, 0.75, -2.25 (a, b, c, d): squares sum to 8.75, V(T) = 8.75 / 3.
    ExpectFigure(test.sd, std::sqrt(8.75 / 3), "sd");
    // m2 = 8.75/4 = 2.1875, m3 = -5.625/4 = -1.40625, m4 = 35.328125/4 = 8.83203125;
    // k2 = 4 * 2.1875 / 3 = 35/12; k3 = 16 * -1.40625 / (3 * 2) = -3.75;
    // k4 = 16 * (5 * 8.83203125 - 3 * 3 * 2.1875^2) / (3 * 2 * 1) = 16 * 1.09375 / 6 = 35/12.
    ExpectFigure(test.skewness, -3.75 / std::pow(35.0 / 12, 1.5), "skewness");
    // Kurtosis is k4 / k2^2 = (35/12) / (35/12)^2 = 12/35.
    ExpectFigure(test.kurtosis, 12.0 / 35, "kurtosis");
    // V(x1) = 1/3, V(x2) = 4/3, V(x3) = 0.75/3 = 1/4: sum 23/12; V(T) = 35/12.
    // alpha = 100 * 3/2 * (1 - 23/35) = 100 * 3/2 * 12/35 = 1800/35.
    ExpectFigure(test.alpha, 1800.0 / 35, "alpha");
    // The error ratio is 100 * sqrt(1 - alpha/100) with alpha/100 = 18/35; the standard error
    // scales the same root by the test's sd, sqrt(35/12).
    const double errorRatio = 100 * std::sqrt(1 - 18.0 / 35);
    ExpectFigure(test.errorRatio, errorRatio, "error ratio");
    ExpectFigure(test.standardError, errorRatio / 100 * std::sqrt(35.0 / 12), "standard error");
    // Totals follow the order in which the reports were added: c = 3, a = 4, d = 0, b = 2.
    EXPECT_EQ(analysis.totals, (std::vector<double>{3, 4, 0, 2}));
}

// One row per question; every figure is a percentage, as the scaled values in the table below
// show.
struct ExpectedQuestion {
    std::int64_t code;
    std::int64_t answered;
    double facility, sd, intendedWeight, effectiveWeight, discrimination, efficiency;
};

// Facility is the mean score as a percentage of the points: code 2 scores 2, 0, 2, 0, a mean of 1
// out of 2 points, so 50. The sd is scaled the same way, giving sqrt(4/3) / 2. The intended weight
// is the question's points over the test's 4. Discrimination correlates each score with the rest,
// X_i = T - x_i. Efficiency divides Cov(x_i, X_i) by the largest covariance reachable by pairing
// both lists sorted ascending.
TEST(ItemAnalysis, QuestionFiguresOfTheFixture) {
    // Cov(x_i, T): code 1: (0.5*1.75 + 0.5*-0.25 - 0.5*0.75 - 0.5*-2.25) / 3 = 1.5/3 = 1/2;
    //   code 2: (1.75 + 0.25 + 0.75 + 2.25) / 3 = 5/3; code 3: (0.25*(1.75-0.25+0.75) + 0.75*2.25) / 3 = 3/4.
    // Effective weights: sqrt of each over sqrt(1/2) + sqrt(5/3) + sqrt(3/4).
    const double roots = std::sqrt(0.5) + std::sqrt(5.0 / 3) + std::sqrt(0.75);
    // Cov(x_i, X_i) = Cov(x_i, T) - V(x_i): 1/2 - 1/3 = 1/6; 5/3 - 4/3 = 1/3; 3/4 - 1/4 = 1/2.
    // V(X_i): X1 = 3 1 3 0 -> 6.75/3 = 2.25; X2 = 2 2 1 0 -> 2.75/3; X3 = 3 1 2 0 -> 5/3.
    // Cov_max: x1 0 0 1 1 with X1 0 1 3 3 -> 2.5/3; x2 0 0 2 2 with X2 0 1 2 2 -> 3/3;
    //   x3 0 1 1 1 with X3 0 1 2 3 -> 1.5/3.
    const ExpectedQuestion expected[] = {
        {1, 3, 50, 100 * std::sqrt(1.0 / 3), 25, 100 * std::sqrt(0.5) / roots,
         100 * (1.0 / 6) / std::sqrt(1.0 / 3 * 2.25), 100 * (1.0 / 6) / (2.5 / 3)},
        {2, 4, 50, 100 * std::sqrt(4.0 / 3) / 2, 50, 100 * std::sqrt(5.0 / 3) / roots,
         100 * (1.0 / 3) / std::sqrt(4.0 / 3 * 2.75 / 3), 100 * (1.0 / 3) / 1},
        {3, 4, 75, 100 * std::sqrt(0.25), 25, 100 * std::sqrt(0.75) / roots, 100 * 0.5 / std::sqrt(0.25 * 5 / 3),
         100 * 0.5 / 0.5},
    };
    const ItemAnalysis analysis = FixtureInput().Analyse();
    // Asserted first so the indexing below stays in range.
    ASSERT_EQ(analysis.questions.size(), std::size(expected));
    // Rows come out in code order 1, 2, 3, although each sheet lists its questions as 3, 1, 2.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const QuestionFigures& actual = analysis.questions[i];
        const ExpectedQuestion& want = expected[i];
        // Every failure in this iteration is tagged with the question's code.
        SCOPED_TRACE(testing::Message() << "code " << want.code);
        EXPECT_EQ(actual.code, want.code);
        EXPECT_EQ(actual.attempts, 4);
        // Only code 1 has an unanswered report (d), so its answered count is 3 while its attempts
        // stay at 4.
        EXPECT_EQ(actual.answered, want.answered);
        ExpectFigure(actual.facility, want.facility, "facility");
        ExpectFigure(actual.sd, want.sd, "sd");
        ExpectFigure(actual.intendedWeight, want.intendedWeight, "intended weight");
        ExpectFigure(actual.effectiveWeight, want.effectiveWeight, "effective weight");
        ExpectFigure(actual.discrimination, want.discrimination, "discrimination");
        ExpectFigure(actual.efficiency, want.efficiency, "efficiency");
    }
}

// Chosen shares are taken over all four reports, d included, so a question's shares need not add
// up to 100: code 1 has A at 50 and B at 25.
TEST(ItemAnalysis, OptionSharesOverallAndInTheTopAndBottomGroups) {
    // Group size round(0.27 * 4) = 1: the top group is a (T = 4), the bottom group d (T = 0).
    struct Row {
        std::string text;
        bool correct;
        double chosen, upper, lower;
    };
    // Rows follow code order and, within each question, the order of its options.
    const std::vector<std::vector<Row>> expected = {
        {{"A", true, 50, 100, 0}, {"B", false, 25, 0, 0}},
        {{"X", false, 50, 0, 100}, {"Y", true, 50, 100, 0}},
        {{"P", true, 75, 100, 0}, {"Q", false, 25, 0, 100}, {"R", false, 25, 0, 100}},
    };
    const ItemAnalysis analysis = FixtureInput().Analyse();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A shorter option list fails here, before the indexing below could read past its end.
        ASSERT_EQ(analysis.questions[i].options.size(), expected[i].size());
        for (std::size_t k = 0; k < expected[i].size(); ++k) {
            const OptionFigures& option = analysis.questions[i].options[k];
            SCOPED_TRACE(expected[i][k].text);
            EXPECT_EQ(option.text, expected[i][k].text);
            EXPECT_EQ(option.correct, expected[i][k].correct);
            ExpectFigure(option.chosen, expected[i][k].chosen, "chosen");
            ExpectFigure(option.upper, expected[i][k].upper, "upper");
            ExpectFigure(option.lower, expected[i][k].lower, "lower");
        }
    }
}

TEST(ItemAnalysis, TiesAtTheCutGoByFileNameAndTheGroupsDoNotOverlap) {
    // Equal totals: b and a tie; the ranking puts a first, so a is the top group and b the bottom.
    ItemAnalysisInput input;
    input.Add({"b", {Response(1, 1, {{"right", true}, {"wrong", false}}, {{0}})}});
    // Report a picks both options; under the all-or-nothing scoring of Response that earns 0, the
    // same as c.
    input.Add({"a", {Response(1, 1, {{"right", true}, {"wrong", false}}, {{0, 1}})}});
    input.Add({"c", {Response(1, 1, {{"right", true}, {"wrong", false}}, {{1}})}});
    // T: b = 1, a = 0, c = 0; group size round(0.81) = 1; ranking b, a, c.
    const ItemAnalysis analysis = input.Analyse();
    // at() throws on a missing question or option instead of reading out of range; option 1 is
    // "wrong".
    const OptionFigures& wrong = analysis.questions.at(0).options.at(1);
    ExpectFigure(wrong.upper, 0, "upper: b chose only the right option");
    ExpectFigure(wrong.lower, 100, "lower: c, the later name of the tied a and c");
    ExpectFigure(analysis.questions[0].options[0].lower, 0, "c did not choose the right option");
}

TEST(ItemAnalysis, SheetsOfOtherQuestionsAndRepeatedCodesAreLeftOut) {
    ItemAnalysisInput input;
    // The first sheet added does not decide which test is analysed: "other" comes first yet ends
    // up excluded, while a and b, which share codes and points, are kept.
    input.Add({"other", {Response(9, 1, {{"A", true}}, {{0}})}});
    input.Add(Sheet("a", {{0}}, {1}, {0}));
    ResponseSheet repeated = Sheet("twice", {{0}}, {1}, {0});
    // Copying the first question repeats code 3, because Sheet lists code 3 first.
    repeated.questions.push_back(repeated.questions.front());
    // Add itself refuses a repeated code, returning false, and the sheet still appears among the
    // excluded.
    EXPECT_FALSE(input.Add(repeated));
    ResponseSheet otherPoints = Sheet("points", {{0}}, {1}, {0});
    // questions[0] is code 3; with other points, the sheet counts as a different test even though
    // its codes match.
    otherPoints.questions[0].points = 5;
    input.Add(otherPoints);
    // Report b leaves code 1 unanswered; an unanswered question does not exclude a sheet.
    input.Add(Sheet("b", std::nullopt, {0}, {1}));

    EXPECT_EQ(input.Count(), 2);
    // Excluded sheets are listed in the order they were added.
    const std::vector<ExcludedSheet> excluded = input.Excluded();
    ASSERT_EQ(excluded.size(), 3);
    EXPECT_EQ(excluded[0].file, "other");
    EXPECT_EQ(excluded[0].reason, Exclusion::OtherQuestions);
    EXPECT_EQ(excluded[1].file, "twice");
    EXPECT_EQ(excluded[1].reason, Exclusion::RepeatedCode);
    EXPECT_EQ(excluded[2].file, "points");
    EXPECT_EQ(excluded[2].reason, Exclusion::OtherQuestions);
    // The analysis uses only the counted sheets.
    EXPECT_EQ(input.Analyse().test.attempts, 2);
}

TEST(ItemAnalysis, UndefinedFiguresStayEmptyInsteadOfNaN) {
    {
        // One report: nothing that needs a variance.
        ItemAnalysisInput input;
        // With a single report, every figure that divides by n - 1 has no value; the mean divides
        // by n and stays defined.
        input.Add(Sheet("a", {{0}}, {1}, {0}));
        const ItemAnalysis analysis = input.Analyse();
        EXPECT_TRUE(analysis.test.mean.has_value());
        // Each Figure tests true only when it holds a value, so one EXPECT_FALSE checks that all
        // of them are empty.
        EXPECT_FALSE(analysis.test.sd || analysis.test.alpha || analysis.test.skewness);
        EXPECT_FALSE(analysis.questions[0].sd || analysis.questions[0].discrimination ||
                     analysis.questions[0].effectiveWeight);
    }
    {
        // Three reports: skewness but no kurtosis. Everybody gets code 1 right (zero variance);
        // code 2 is worth -1 point, so its facility has no scale.
        ItemAnalysisInput input;
        // Report a picks index 0, the right option, in codes 2 and 3; b and c pick index 1, the
        // wrong one. Code 1 offers only its right option, so each report earns it.
        for (const auto& [file, pick] : {std::pair{"a", 0}, {"b", 1}, {"c", 1}}) {
            input.Add({file,
                       {Response(1, 1, {{"A", true}}, {{0}}),
                        Response(2, -1, {{"X", true}, {"Y", false}}, {{std::size_t(pick)}}),
                        Response(3, 2, {{"P", true}, {"Q", false}}, {{std::size_t(pick)}})}});
        }
        const ItemAnalysis analysis = input.Analyse();
        EXPECT_TRUE(analysis.test.skewness.has_value());
        // Kurtosis divides by (n - 1)(n - 2)(n - 3), which is zero for three reports, while the
        // skewness divisor (n - 1)(n - 2) is still 2.
        EXPECT_FALSE(analysis.test.kurtosis.has_value());
        const QuestionFigures& constant = analysis.questions[0];
        ExpectFigure(constant.facility, 100, "facility of a question everybody got right");
        ExpectFigure(constant.sd, 0, "sd of a question everybody got right");
        // Discrimination and efficiency divide by a variance or a largest covariance, and both are
        // zero for a constant score, so both figures stay empty.
        EXPECT_FALSE(constant.discrimination || constant.efficiency);
        const QuestionFigures& negative = analysis.questions[1];
        // With -1 points, every figure scaled by the points is left empty.
        EXPECT_FALSE(negative.facility || negative.sd || negative.intendedWeight);
        // x2 = 0, -1, -1 while x3 = 0, 2, 2 and T = 1, 2, 2: Cov(x2, T) < 0.
        EXPECT_FALSE(negative.effectiveWeight.has_value());
        // Code 1's covariance with T is zero and code 2's is negative, so code 3 takes the whole
        // effective weight.
        ExpectFigure(analysis.questions[2].effectiveWeight, 100, "the only positive covariance");
    }
    {
        // Two reports give a variance but no alpha.
        ItemAnalysisInput input;
        // Reports a and b each get exactly one question right, so T = 1 and 1 and V(T) = 0; alpha
        // divides by V(T), and the error ratio and standard error are derived from alpha.
        for (const auto& [file, picks] : {std::pair{"a", std::pair{0, 1}}, {"b", std::pair{1, 0}}}) {
            input.Add({file,
                       {Response(1, 1, {{"A", true}, {"B", false}}, {{std::size_t(picks.first)}}),
                        Response(2, 1, {{"A", true}, {"B", false}}, {{std::size_t(picks.second)}})}});
        }
        const ItemAnalysis analysis = input.Analyse();
        EXPECT_TRUE(analysis.test.sd.has_value());
        EXPECT_FALSE(analysis.test.alpha || analysis.test.errorRatio || analysis.test.standardError);
    }
    {
        // A test of one question has no alpha.
        ItemAnalysisInput input;
        input.Add({"a", {Response(1, 1, {{"A", true}}, {{0}})}});
        // Report b leaves the question unanswered, so T = 1, 0 and V(T) is not zero: alpha is
        // missing only because k / (k - 1) has k = 1.
        input.Add({"b", {Response(1, 1, {{"A", true}}, std::nullopt)}});
        const ItemAnalysis analysis = input.Analyse();
        EXPECT_TRUE(analysis.test.sd.has_value());
        EXPECT_FALSE(analysis.test.alpha || analysis.test.errorRatio || analysis.test.standardError);
    }
}

TEST(ItemAnalysis, ANegativeAlphaStillHasItsErrorRatioAndStandardError) {
    // x1 = 1, 0, 1 and x2 = 0, 1, 1: V(x1) = V(x2) = 1/3, T = 1, 1, 2 with V(T) = 1/3;
    // alpha = 100 * 2 * (1 - 2/3 / 1/3) = -200, error ratio 100 * sqrt(3), standard error
    // sqrt(3) * sqrt(1/3) = 1.
    ItemAnalysisInput input;
    for (const auto& [file, picks] :
         {std::pair{"a", std::pair{0, 1}}, {"b", std::pair{1, 0}}, {"c", std::pair{0, 0}}}) {
        input.Add({file,
                   {Response(1, 1, {{"A", true}, {"B", false}}, {{std::size_t(picks.first)}}),
                    Response(2, 1, {{"A", true}, {"B", false}}, {{std::size_t(picks.second)}})}});
    }
    const TestFigures test = input.Analyse().test;
    ExpectFigure(test.alpha, -200, "alpha");
    ExpectFigure(test.errorRatio, 100 * std::sqrt(3.0), "error ratio");
    // sqrt(1 - alpha/100) is real for any alpha up to 100, so a negative alpha still yields both
    // figures.
    ExpectFigure(test.standardError, 1, "standard error");
}

TEST(ItemAnalysis, VariantsWithTheSameCodesButOtherTextsAreTwoTests) {
    ItemAnalysisInput input;
    for (const char* text : {"2+2?", "2+2?", "3+3?"}) {
        QuestionResult question = Response(1, 1, {{"4", true}, {"5", false}}, {{0}});
        question.text = text;
        // The text also serves as the file name, so Excluded names the odd variant.
        input.Add({text, {question}});
    }
    // The two "2+2?" sheets are counted and the single "3+3?" sheet is excluded.
    EXPECT_EQ(input.Count(), 2);
    ASSERT_EQ(input.Excluded().size(), 1u);
    EXPECT_EQ(input.Excluded()[0].file, "3+3?");
    EXPECT_EQ(input.Analyse().questions[0].text, "2+2?");
}

struct ConcernCase {
    const char* name;
    Figure facility;
    Figure discrimination;
    OptionFigures option;
    std::vector<ConcernKind> expected;
    // Attempts and answered default to 30, enough reports for discrimination to be judged; the
    // last cases lower them.
    std::int64_t attempts = 30;
    std::int64_t answered = 30;
};

void PrintTo(const ConcernCase& c, std::ostream* stream) {
    *stream << c.name;
}

class Concerns : public testing::TestWithParam<ConcernCase> {};

TEST_P(Concerns, NameWhatNeedsASecondLook) {
    QuestionFigures question;
    question.facility = GetParam().facility;
    question.discrimination = GetParam().discrimination;
    question.attempts = GetParam().attempts;
    question.answered = GetParam().answered;
    // Fields in order: text, correct, chosen, upper, lower. The first option is right and draws
    // the top group (90 against 10), which never raises a concern; only the second option varies
    // from case to case.
    question.options = {{"right", true, 50, 90, 10}, GetParam().option};
    std::vector<ConcernKind> kinds;
    for (const Concern& concern : FindConcerns(question)) {
        kinds.push_back(concern.kind);
    }
    EXPECT_EQ(kinds, GetParam().expected);
}

// Chosen by 5% of the top group and 20% of the bottom group, so this wrong option draws no
// concern.
const OptionFigures kQuietWrong{"wrong", false, 10, 5, 20};
using enum ConcernKind;

// The cases pin the marks. A discrimination of 19.9 is low but 20 is not, and a negative value is
// reported only as negative. A facility of 9.9 is too hard and 95.1 too easy. An undefined figure
// raises nothing. Discrimination is judged from 10 attempts but not from 9. A facility of 0 with
// nobody answering is NobodyAnswered rather than TooHard. When several concerns apply, they come
// in the order shown.
INSTANTIATE_TEST_SUITE_P(
    Rules, Concerns,
    testing::Values(
        ConcernCase{"Fine", 50, 45, kQuietWrong, {}},
        ConcernCase{"Negative", 50, -3, kQuietWrong, {NegativeDiscrimination}},
        ConcernCase{"Low", 50, 19.9, kQuietWrong, {LowDiscrimination}},
        ConcernCase{"AtTheLowMark", 50, 20, kQuietWrong, {}}, ConcernCase{"TooHard", 9.9, 45, kQuietWrong, {TooHard}},
        ConcernCase{"TooEasy", 95.1, 45, kQuietWrong, {TooEasy}},
        ConcernCase{"UndefinedIsNoConcern", std::nullopt, std::nullopt, kQuietWrong, {}},
        ConcernCase{"WrongDrawsTop", 50, 45, {"wrong", false, 30, 40, 20}, {WrongOptionDrawsTop}},
        ConcernCase{"RightDrawingTopIsFine", 50, 45, {"also right", true, 30, 40, 20}, {}},
        ConcernCase{
            "Several", 5, -10, {"wrong", false, 30, 40, 20}, {NegativeDiscrimination, TooHard, WrongOptionDrawsTop}},
        ConcernCase{"NoDiscriminationJudgedFromFewReports", 50, -100, kQuietWrong, {}, 9, 9},
        ConcernCase{"DiscriminationJudgedFromTen", 50, -100, kQuietWrong, {NegativeDiscrimination}, 10, 10},
        ConcernCase{"NobodyAnsweredIsNotVeryHard", 0, std::nullopt, kQuietWrong, {NobodyAnswered}, 30, 0},
        ConcernCase{"AnsweredByOneAndWrongIsVeryHard", 0, std::nullopt, kQuietWrong, {TooHard}, 30, 1}),
    [](const testing::TestParamInfo<ConcernCase>& info) { return std::string(info.param.name); });

} // namespace
