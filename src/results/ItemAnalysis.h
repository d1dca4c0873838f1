// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ReportReader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Classical item analysis over the full reports of one test: how hard each question was, how
// well it told the stronger participants from the weaker, and which answers drew whom.

namespace tirvald {

// What one full report tells: each question's points, whether it was answered, and each answer's
// marks, as the report reader gives them.
struct ResponseSheet {
    std::string file; // where the report came from; breaks ties in the ranking
    std::vector<QuestionResult> questions;
};

// A figure that some data leave undefined (a zero variance, too few reports): none, never NaN.
using Figure = std::optional<double>;

struct OptionFigures {
    std::string text;
    bool correct = false;
    Figure chosen; // per cent of all participants who chose it
    Figure upper;  // per cent of the top group by total score
    Figure lower;  // per cent of the bottom group
};

struct QuestionFigures {
    std::int64_t code = 0;
    std::string text; // Windows-1251, as the reports give it
    std::int64_t points = 0;
    std::int64_t attempts = 0;
    std::int64_t answered = 0;
    Figure facility;
    Figure sd;
    Figure intendedWeight;
    Figure effectiveWeight;
    Figure discrimination;
    Figure efficiency;
    std::vector<OptionFigures> options;
};

struct TestFigures {
    std::int64_t attempts = 0;
    Figure mean;
    Figure median;
    Figure sd;
    Figure skewness;
    Figure kurtosis;
    Figure alpha;
    Figure errorRatio;
    Figure standardError;
};

struct ItemAnalysis {
    TestFigures test;
    std::vector<QuestionFigures> questions; // by code, ascending
    std::vector<double> totals;             // each participant's total score, in the order added
};

// Why a sheet was left out of the analysis.
enum class Exclusion {
    RepeatedCode,   // two questions share a code, so they cannot be told apart across reports
    OtherQuestions, // its questions (codes, points or answers) differ from the analysed test's
};

struct ExcludedSheet {
    std::string file;
    Exclusion reason;
};

// Gathers sheets one at a time, each kept compactly, grouped by the questions they hold; the
// analysis takes the largest group (the earliest on a tie), and the others are left out.
class ItemAnalysisInput {
public:
    ItemAnalysisInput();
    ~ItemAnalysisInput();
    ItemAnalysisInput(const ItemAnalysisInput&) = delete;
    ItemAnalysisInput& operator=(const ItemAnalysisInput&) = delete;
    ItemAnalysisInput(ItemAnalysisInput&&) noexcept;
    ItemAnalysisInput& operator=(ItemAnalysisInput&&) noexcept;

    // False when the sheet is left out at once (a repeated code).
    bool Add(const ResponseSheet& sheet);

    // The sheets left out, in the order they were added.
    std::vector<ExcludedSheet> Excluded() const;
    // The number of sheets the analysis will take.
    std::int64_t Count() const;

    ItemAnalysis Analyse() const;

private:
    struct Group;
    static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

    std::map<std::string, std::size_t> m_groupBySignature;
    std::vector<Group> m_groups;
    std::vector<std::size_t> m_sheetGroups;   // each added sheet's group, kNoGroup when left out at once
    std::vector<std::string> m_repeatedFiles; // the sheets left out at once, in order

    const Group* Largest() const;
};

// Why a question needs a second look, for a reader.
enum class ConcernKind {
    NegativeDiscrimination,
    LowDiscrimination,
    TooHard,
    TooEasy,
    WrongOptionDrawsTop,
    NobodyAnswered, // told apart from a hard question: a time limit too short, say
};

struct Concern {
    ConcernKind kind;
    double value = 0;       // the figure that raised it (for an option: the top group's share)
    double other = 0;       // for an option: the bottom group's share
    std::size_t option = 0; // for an option: its index in the question
};

inline constexpr double kLowDiscrimination = 20;
inline constexpr double kTooHardFacility = 10;
inline constexpr double kTooEasyFacility = 95;
// Below so many reports a discrimination says little, and none is judged.
inline constexpr std::int64_t kFewestForDiscrimination = 10;
// Below so many reports every figure varies a lot from one class to the next.
inline constexpr std::int64_t kFewestForSteadyFigures = 30;

std::vector<Concern> FindConcerns(const QuestionFigures& question);

} // namespace tirvald
