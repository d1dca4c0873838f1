// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ItemAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace tirvald {

// These are the sheets sharing one signature. Sheet r's answers to question i sit at earned[r *
// questions.size() + i] and answered at the same index. chosen holds rows of optionCount values
// per sheet.
struct ItemAnalysisInput::Group {
    struct Question {
        std::int64_t code = 0;
        std::string text;
        std::int64_t points = 0;
        std::vector<AnswerResult> options; // texts and correctness; `chosen` unused
        std::size_t firstOption = 0;       // where its options start in a sheet's row of choices
    };
    std::vector<Question> questions;
    std::size_t optionCount = 0;
    // One row per sheet, in the order added.
    std::vector<std::string> files;
    std::vector<double> earned;
    std::vector<std::uint8_t> answered;
    std::vector<std::uint8_t> chosen;
};

namespace {

// The questions of a sheet in code order, or none when a code repeats.
std::optional<std::vector<const QuestionResult*>> ByCode(const ResponseSheet& sheet) {
    std::vector<const QuestionResult*> ordered;
    ordered.reserve(sheet.questions.size());
    for (const QuestionResult& question : sheet.questions) {
        ordered.push_back(&question);
    }
    // Codes are sorted so that a repeat lands next to its twin. For example, codes 5, 2, 5 sort to
    // 2, 5, 5, adjacent_find stops at the pair, and the sheet is refused.
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->code < b->code; });
    const auto repeated =
        std::adjacent_find(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->code == b->code; });
    if (repeated != ordered.end()) {
        return std::nullopt;
    }
    return ordered;
}

// Everything that makes two sheets answers to the same test, as one key.
std::string Signature(const std::vector<const QuestionResult*>& questions) {
    // Every text is prefixed with its length. Texts holding ':' or '{' therefore cannot make two
    // different tests give the same key.
    std::string signature;
    for (const QuestionResult* question : questions) {
        // The text is part of it: two variants with the same codes and points are two tests.
        signature += std::to_string(question->code) + ':' + std::to_string(question->points) + ':' +
                     std::to_string(question->text.size()) + ':' + question->text + ':' +
                     std::to_string(question->answers.size()) + '{';
        for (const AnswerResult& option : question->answers) {
            signature += (option.correct ? '+' : '-') + std::to_string(option.text.size()) + ':' + option.text;
        }
        signature += '}';
    }
    return signature;
}

double Mean(std::span<const double> values) {
    // Callers always pass at least one value. TestFiguresOf returns before this on none, and
    // Analyse's group holds at least one sheet.
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// Sample covariance, divisor n - 1; the caller makes sure there are at least two values.
double Covariance(std::span<const double> a, std::span<const double> b) {
    const double meanA = Mean(a);
    const double meanB = Mean(b);
    double sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k) {
        sum += (a[k] - meanA) * (b[k] - meanB);
    }
    // The covariance of a span with itself is its sample variance. For 2, 4, 6: the mean is 4, the
    // sum of squared deviations is 8, and 8 / 2 gives 4.
    return sum / static_cast<double>(a.size() - 1);
}

// A zero variance is told exactly, not by a rounded sum.
bool Constant(std::span<const double> values) {
    // Every neighbour equals the next one, so an empty or one-value span also counts as constant.
    return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

// The k-th central moment, divisor n.
double CentralMoment(std::span<const double> values, double mean, int k) {
    double sum = 0;
    for (const double value : values) {
        sum += std::pow(value - mean, k);
    }
    return sum / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // The vector is taken by value, so sorting leaves the caller's totals alone. An even count
    // averages the middle two: 1, 3, 5, 7 gives (3 + 5) / 2 = 4.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Figures are added by how many totals there are. None gives only attempts, one adds mean and
// median, two add sd, and non-constant totals add skewness from three, kurtosis from four, and
// alpha.
TestFigures TestFiguresOf(std::span<const double> totals, double sumOfItemVariances, std::size_t questionCount) {
    TestFigures figures;
    const std::size_t s = totals.size();
    figures.attempts = static_cast<std::int64_t>(s);
    if (s == 0) {
        return figures;
    }
    const double mean = Mean(totals);
    figures.mean = mean;
    figures.median = Median({totals.begin(), totals.end()});
    if (s < 2) {
        return figures;
    }
    const double variance = Covariance(totals, totals);
    figures.sd = std::sqrt(variance);
    // Constant totals stop here because skewness, kurtosis and alpha would all divide by a zero
    // variance.
    if (Constant(totals)) {
        return figures;
    }
    const double n = static_cast<double>(s);
    const double m2 = CentralMoment(totals, mean, 2);
    // k2, k3 and k4 are the usual unbiased cumulant estimates (k-statistics). k2 equals the sample
    // variance computed above.
    const double k2 = n * m2 / (n - 1);
    if (s >= 3) {
        const double k3 = n * n * CentralMoment(totals, mean, 3) / ((n - 1) * (n - 2));
        figures.skewness = k3 / std::pow(k2, 1.5);
    }
    if (s >= 4) {
        const double m4 = CentralMoment(totals, mean, 4);
        const double k4 = n * n * ((n + 1) * m4 - 3 * (n - 1) * m2 * m2) / ((n - 1) * (n - 2) * (n - 3));
        figures.kurtosis = k4 / (k2 * k2);
    }
    // Alpha from two reports says nothing of a test; from three on it is given, and the error
    // ratio and standard error with it whatever its sign, so that the figures compare with other
    // systems' ones.
    if (questionCount >= 2 && s >= 3) {
        const double p = static_cast<double>(questionCount);
        // This is Cronbach's alpha as a percent. For example, p = 2 with item variances summing to
        // 2 and a total variance of 3 gives 100 × 2 × (1 − 2/3) ≈ 66.7.
        const double alpha = 100 * p / (p - 1) * (1 - sumOfItemVariances / variance);
        figures.alpha = alpha;
        // Alpha cannot pass 100; rounding must not make the root's argument negative.
        figures.errorRatio = 100 * std::sqrt(std::max(0.0, 1 - alpha / 100));
        figures.standardError = *figures.errorRatio / 100 * *figures.sd;
    }
    return figures;
}

// The sheets of the top and the bottom group by total score, `size` each, from one ranking by
// total (highest first), ties in file name order; the groups never overlap while 2 * size <= n.
std::pair<std::vector<std::size_t>, std::vector<std::size_t>>
RankGroups(std::span<const double> totals, const std::vector<std::string>& files, std::size_t size) {
    // size must not exceed the number of totals. A size of 0 gives two empty groups.
    std::vector<std::size_t> ranking(totals.size());
    std::iota(ranking.begin(), ranking.end(), std::size_t{0});
    std::sort(ranking.begin(), ranking.end(), [&](std::size_t a, std::size_t b) {
        return totals[a] != totals[b] ? totals[a] > totals[b] : files[a] < files[b];
    });
    return {{ranking.begin(), ranking.begin() + static_cast<std::ptrdiff_t>(size)},
            {ranking.end() - static_cast<std::ptrdiff_t>(size), ranking.end()}};
}

Figure Share(std::size_t count, std::size_t of) {
    // A zero base gives a default Figure, so an empty top or bottom group shows no share instead
    // of dividing by zero.
    return of == 0 ? Figure{} : Figure{100.0 * static_cast<double>(count) / static_cast<double>(of)};
}

} // namespace

ItemAnalysisInput::ItemAnalysisInput() = default;
ItemAnalysisInput::~ItemAnalysisInput() = default;
ItemAnalysisInput::ItemAnalysisInput(ItemAnalysisInput&&) noexcept = default;
ItemAnalysisInput& ItemAnalysisInput::operator=(ItemAnalysisInput&&) noexcept = default;

// Each sheet adds exactly one entry to m_sheetGroups, in the order added. A refused sheet gets
// kNoGroup and its file goes to m_repeatedFiles, and Excluded relies on these two running in step.
bool ItemAnalysisInput::Add(const ResponseSheet& sheet) {
    const auto questions = ByCode(sheet);
    if (!questions) {
        m_sheetGroups.push_back(kNoGroup);
        m_repeatedFiles.push_back(sheet.file);
        return false;
    }
    // A known signature keeps its group's index. A new one is given m_groups.size(), which is the
    // index the following emplace_back creates.
    const auto [found, isNew] = m_groupBySignature.try_emplace(Signature(*questions), m_groups.size());
    if (isNew) {
        Group& group = m_groups.emplace_back();
        for (const QuestionResult* question : *questions) {
            // firstOption is the running option count. Questions with 3 and 4 options start at 0
            // and 3, leaving optionCount at 7.
            group.questions.push_back(
                {question->code, question->text, question->points, question->answers, group.optionCount});
            group.optionCount += question->answers.size();
        }
    }
    Group& group = m_groups[found->second];
    m_sheetGroups.push_back(found->second);
    group.files.push_back(sheet.file);
    // The row follows the same code order as the group's questions. The same signature means the
    // same codes and the same option counts, so the columns line up.
    for (const QuestionResult* question : *questions) {
        group.earned.push_back(static_cast<double>(question->earned));
        group.answered.push_back(question->answered ? 1 : 0);
        for (const AnswerResult& option : question->answers) {
            group.chosen.push_back(option.chosen ? 1 : 0);
        }
    }
    return true;
}

// Ties go to the earliest group created, since only a strictly larger group replaces the current
// one. Nullptr means no sheet was accepted.
const ItemAnalysisInput::Group* ItemAnalysisInput::Largest() const {
    const Group* largest = nullptr;
    for (const Group& group : m_groups) {
        if (largest == nullptr || group.files.size() > largest->files.size()) {
            largest = &group;
        }
    }
    return largest;
}

std::vector<ExcludedSheet> ItemAnalysisInput::Excluded() const {
    const Group* largest = Largest();
    std::vector<ExcludedSheet> excluded;
    // taken counts rows per group in adding order, so a group's r-th sheet maps to its files[r].
    // Sheets of the largest group are not listed.
    std::vector<std::size_t> taken(m_groups.size(), 0);
    std::size_t repeated = 0;
    for (const std::size_t group : m_sheetGroups) {
        if (group == kNoGroup) {
            excluded.push_back({m_repeatedFiles[repeated++], Exclusion::RepeatedCode});
            continue;
        }
        const std::size_t row = taken[group]++;
        if (&m_groups[group] != largest) {
            excluded.push_back({m_groups[group].files[row], Exclusion::OtherQuestions});
        }
    }
    return excluded;
}

std::int64_t ItemAnalysisInput::Count() const {
    const Group* largest = Largest();
    return largest == nullptr ? 0 : static_cast<std::int64_t>(largest->files.size());
}

ItemAnalysis ItemAnalysisInput::Analyse() const {
    ItemAnalysis analysis;
    const Group* group = Largest();
    if (group == nullptr) {
        return analysis;
    }
    const std::size_t s = group->files.size();
    const std::size_t p = group->questions.size();

    std::vector<double>& totals = analysis.totals;
    totals.assign(s, 0.0);
    for (std::size_t r = 0; r < s; ++r) {
        for (std::size_t i = 0; i < p; ++i) {
            totals[r] += group->earned[r * p + i];
        }
    }
    // Each extreme group is 27% of the sheets, rounded. Ten sheets give 3, three sheets give 1,
    // and a single sheet gives empty groups.
    const std::size_t groupSize = static_cast<std::size_t>(std::llround(0.27 * static_cast<double>(s)));
    const auto [top, bottom] = RankGroups(totals, group->files, groupSize);

    std::int64_t sumOfPoints = 0;
    for (const Group::Question& question : group->questions) {
        sumOfPoints += question.points;
    }

    // Entries stay 0 when there are fewer than two sheets.
    std::vector<double> covarianceWithTotal(p, 0.0); // none left where it is undefined
    double sumOfItemVariances = 0;
    std::vector<double> x(s);
    std::vector<double> rest(s);
    std::vector<std::size_t> everyone(s);
    std::iota(everyone.begin(), everyone.end(), std::size_t{0});
    for (std::size_t i = 0; i < p; ++i) {
        const Group::Question& question = group->questions[i];
        QuestionFigures& figures = analysis.questions.emplace_back();
        figures.code = question.code;
        figures.text = question.text;
        figures.points = question.points;
        figures.attempts = static_cast<std::int64_t>(s);
        for (std::size_t r = 0; r < s; ++r) {
            x[r] = group->earned[r * p + i];
            // rest leaves the question itself out, so discrimination correlates the question with
            // the other questions' total rather than with a total that contains it.
            rest[r] = totals[r] - x[r];
            figures.answered += group->answered[r * p + i];
        }
        const double max = static_cast<double>(question.points);
        if (question.points > 0) {
            // Facility is the mean earned as a percent of the question's points. For example, a
            // mean of 1.5 out of 2 points gives 75.
            figures.facility = 100 * Mean(x) / max;
            if (sumOfPoints > 0) {
                figures.intendedWeight = 100 * max / static_cast<double>(sumOfPoints);
            }
        }
        if (s >= 2) {
            const double variance = Covariance(x, x);
            sumOfItemVariances += variance;
            covarianceWithTotal[i] = Covariance(x, totals);
            if (question.points > 0) {
                figures.sd = 100 * std::sqrt(variance) / max;
            }
            // Discrimination is the Pearson correlation of x with rest, as a percent. It is left
            // empty when either is constant, because its denominator would be zero.
            if (!Constant(x) && !Constant(rest)) {
                const double covariance = Covariance(x, rest);
                figures.discrimination = 100 * covariance / std::sqrt(variance * Covariance(rest, rest));
                std::vector<double> sortedX = x;
                std::vector<double> sortedRest = rest;
                std::sort(sortedX.begin(), sortedX.end());
                std::sort(sortedRest.begin(), sortedRest.end());
                // Pairing both lists in sorted order gives the greatest covariance any pairing of
                // these values can reach. 100 therefore means the question ranks sheets as closely
                // as its values allow.
                figures.efficiency = 100 * covariance / Covariance(sortedX, sortedRest);
            }
        }
        for (std::size_t k = 0; k < question.options.size(); ++k) {
            const std::size_t column = question.firstOption + k;
            auto chosenBy = [&](auto&& rows) {
                std::size_t count = 0;
                for (const std::size_t r : rows) {
                    // Sheet r's choice of this option sits at column firstOption + k within its
                    // row of optionCount values.
                    count += group->chosen[r * group->optionCount + column];
                }
                return count;
            };
            figures.options.push_back({question.options[k].text, question.options[k].correct,
                                       Share(chosenBy(everyone), s), Share(chosenBy(top), top.size()),
                                       Share(chosenBy(bottom), bottom.size())});
        }
    }

    if (s >= 2) {
        double sumOfRoots = 0;
        for (const double covariance : covarianceWithTotal) {
            // A question with negative covariance gets no weight and adds nothing to the sum, so
            // the other weights sum to 100. For example, covariances 4 and 1 give roots 2 and 1,
            // and weights 66.7 and 33.3.
            sumOfRoots += covariance >= 0 ? std::sqrt(covariance) : 0;
        }
        for (std::size_t i = 0; i < p; ++i) {
            if (covarianceWithTotal[i] >= 0 && sumOfRoots > 0) {
                analysis.questions[i].effectiveWeight = 100 * std::sqrt(covarianceWithTotal[i]) / sumOfRoots;
            }
        }
    }
    analysis.test = TestFiguresOf(totals, sumOfItemVariances, p);
    return analysis;
}

// A question gets at most one discrimination concern, judged only from kFewestForDiscrimination
// attempts, with a negative value taking precedence over a low one. It gets at most one of nobody
// answered, too hard or too easy, plus one concern per wrong option the top group chose more often
// than the bottom group.
std::vector<Concern> FindConcerns(const QuestionFigures& question) {
    std::vector<Concern> concerns;
    const bool judged = question.attempts >= kFewestForDiscrimination;
    if (judged && question.discrimination && *question.discrimination < 0) {
        concerns.push_back({ConcernKind::NegativeDiscrimination, *question.discrimination});
    } else if (judged && question.discrimination && *question.discrimination < kLowDiscrimination) {
        concerns.push_back({ConcernKind::LowDiscrimination, *question.discrimination});
    }
    // Nobody answering takes precedence, so a facility of 0 is not also reported as too hard.
    if (question.attempts > 0 && question.answered == 0) {
        concerns.push_back({ConcernKind::NobodyAnswered, 0});
    } else if (question.facility && *question.facility < kTooHardFacility) {
        concerns.push_back({ConcernKind::TooHard, *question.facility});
    } else if (question.facility && *question.facility > kTooEasyFacility) {
        concerns.push_back({ConcernKind::TooEasy, *question.facility});
    }
    for (std::size_t k = 0; k < question.options.size(); ++k) {
        const OptionFigures& option = question.options[k];
        if (!option.correct && option.upper && option.lower && *option.upper > *option.lower) {
            concerns.push_back({ConcernKind::WrongOptionDrawsTop, *option.upper, *option.lower, k});
        }
    }
    return concerns;
}

} // namespace tirvald
