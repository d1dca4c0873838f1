// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportTexts.h"

#include "model/CQuestion.h"
#include "model/CTest.h"
#include "results/ReportFormat.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tirvald {

using namespace report;

namespace {

// Sums the pieces' sizes first so that the result is allocated only once before the pieces are
// appended.
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

} // namespace

// The asked, answered and correct texts are taken from the test as it gives them; only the points
// line is worked out here, from the questions themselves.
std::array<std::string, 4> GetSummaryLines(const CTest& test) {
    return {Concat({kAskedLabel, test.GetAskedText()}), Concat({kAnsweredLabel, test.GetAnsweredText()}),
            Concat({kCorrectLabel, test.GetCorrectText()}), GetPointsLine(test)};
}

std::string GetPointsLine(const CTest& test) {
    // Sums and the percentage in 64 bits: large point totals must neither wrap nor overflow.
    std::int64_t possible = 0;
    std::int64_t earned = 0;
    // possible counts every question's points and earned only those of questions answered
    // correctly. For example, questions worth 5, 3 and 2 with the first and last correct give
    // earned 7 of possible 10.
    for (int i = 0; i < test.GetQuestionCount(); ++i) {
        const CQuestion& question = *test.GetQuestion(i);
        possible += question.GetPoints();
        if (question.IsCorrect()) {
            earned += question.GetPoints();
        }
    }
    // The line reads label, earned, possible label, possible, percent label, PercentOf(earned,
    // possible) and the percent sign, with no line end of its own.
    return Concat({kPointsLabel, std::to_string(earned), kPossibleLabel, std::to_string(possible), kPercentLabel,
                   std::to_string(PercentOf(earned, possible)), kPercentSign});
}

void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        const std::function<void(std::string)>& visit) {
    // Takes the layout from the test's own report mode.
    ForEachReportEntry(test, name, group, code, test.GetReportMode(), visit);
}

void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        ReportMode layout, const std::function<void(std::string)>& visit) {
    // Only Brief leaves out the question blocks; any other mode writes one block per question
    // after the summary lines.
    const bool brief = layout == ReportMode::Brief;
    visit(Concat({kNameLabel, name}));
    visit(Concat({kGroupLabel, group}));
    visit(Concat({kIdLabel, code}));
    // Unlike the identification entries, the heading entry carries a trailing "\n" of its own.
    visit(Concat({brief ? kBriefHeading : kFullHeading, "\n"}));
    // GetSummaryLines returns a temporary array, so each line can be moved into the visitor
    // instead of copied.
    for (std::string& line : GetSummaryLines(test)) {
        visit(std::move(line));
    }
    if (!brief) {
        for (int i = 0; i < test.GetQuestionCount(); ++i) {
            visit(GetReportBlock(*test.GetQuestion(i)));
        }
    }
}

std::vector<std::string> GetReportEntries(const CTest& test, std::string_view name, std::string_view group,
                                          std::string_view code) {
    std::vector<std::string> entries;
    // The 8 covers name, group, id, heading and the four summary lines; the full layout adds one
    // block per question. This follows the test's report mode, just as the overload without a
    // layout does.
    entries.reserve(
        8 + (test.GetReportMode() == ReportMode::Brief ? 0 : static_cast<std::size_t>(test.GetQuestionCount())));
    ForEachReportEntry(test, name, group, code, [&entries](std::string entry) { entries.push_back(std::move(entry)); });
    return entries;
}

std::string GetReportBlock(const CQuestion& question) {
    // Only a guess for reserve(): a longer header or result line simply makes the string grow past
    // it.
    constexpr std::size_t kFixedLength = 128; // header, heading and result line, numbers included

    const int count = question.GetAnswerCount();
    std::size_t size = kFixedLength + question.GetText().size();
    for (int i = 0; i < count; ++i) {
        size += kCorrectMarker.size() + kChosenMarker.size() + question.GetAnswerText(i).size() + 1;
    }
    std::string block;
    block.reserve(size);

    block += kQuestionLabel;
    block += CTest::NumberToText(question.GetCode());
    block += kQuestionPointsLabel;
    block += CTest::NumberToText(question.GetPoints());
    block += '\n';
    block += question.GetText();
    block += '\n';
    block += kAnswersHeading;
    block += '\n';

    const bool answered = question.IsAnswered();
    for (int i = 0; i < count; ++i) {
        block += question.IsAnswerCorrect(i) ? kCorrectMarker : kIncorrectMarker;
        // The chosen or not-chosen marker is written only for an answered question, so an
        // unanswered block shows just the correct or incorrect marker before each answer.
        if (answered) {
            block += question.IsAnswerGiven(i) ? kChosenMarker : kNotChosenMarker;
        }
        block += question.GetAnswerText(i);
        block += '\n';
    }

    // There are three result lines: not answered; credited with the question's full points; or
    // answered but not credited.
    if (!answered) {
        block += kNotAnsweredResult;
    } else if (question.IsCorrect()) {
        block += kCreditedLabel;
        block += CTest::NumberToText(question.GetPoints());
    } else {
        block += kNotCreditedResult;
    }
    // Each block ends in a blank line, which separates it from the next block.
    block += "\n\n";
    return block;
}

} // namespace tirvald
