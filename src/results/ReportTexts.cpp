// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CQuestion.h"
#include "model/CTest.h"
#include "results/ReportEntries.h"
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

// Answers beyond the 32 bits of a mask have no bit: they read as not set.
bool HasBit(std::uint32_t mask, int bit) {
    return bit >= 0 && bit < 32 && ((mask >> bit) & 1U) != 0;
}

} // namespace

std::array<std::string, 4> CTest::GetSummaryLines() const {
    return {Concat({kAskedLabel, GetAskedText()}), Concat({kAnsweredLabel, GetAnsweredText()}),
            Concat({kCorrectLabel, GetCorrectText()}), GetPointsLine()};
}

std::string CTest::GetPointsLine() const {
    // Sums and the percentage in 64 bits: large point totals must neither wrap nor overflow.
    std::int64_t possible = 0;
    std::int64_t earned = 0;
    for (const auto& question : m_questions) {
        possible += question->GetPoints();
        if (question->IsCorrect()) {
            earned += question->GetPoints();
        }
    }
    // No points to be had gives no percentage to speak of: it shows 0.
    const std::int64_t percent = possible == 0 ? 0 : earned * 100 / possible;
    return Concat({kPointsLabel, std::to_string(earned), kPossibleLabel, std::to_string(possible), kPercentLabel,
                   std::to_string(percent), kPercentSign});
}

void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        const std::function<void(std::string)>& visit) {
    const bool brief = test.GetReportMode() == kReportBrief;
    visit(Concat({kNameLabel, name}));
    visit(Concat({kGroupLabel, group}));
    visit(Concat({kIdLabel, code}));
    visit(Concat({brief ? kBriefHeading : kFullHeading, "\n"}));
    for (std::string& line : test.GetSummaryLines()) {
        visit(std::move(line));
    }
    if (!brief) {
        for (int i = 0; i < test.GetQuestionCount(); ++i) {
            visit(test.GetQuestion(i)->GetReportBlock());
        }
    }
}

std::vector<std::string> CTest::GetReportEntries(std::string_view name, std::string_view group,
                                                 std::string_view code) const {
    std::vector<std::string> entries;
    entries.reserve(8 + (m_reportMode == kReportBrief ? 0 : m_questions.size()));
    ForEachReportEntry(*this, name, group, code,
                       [&entries](std::string entry) { entries.push_back(std::move(entry)); });
    return entries;
}

std::string CQuestion::GetReportBlock() const {
    constexpr std::size_t kFixedLength = 128; // header, heading and result line, numbers included

    std::size_t size = kFixedLength + m_text.size();
    for (const CAnswer& answer : m_answers) {
        size += kCorrectMarker.size() + kChosenMarker.size() + answer.GetText().size() + 1;
    }
    std::string block;
    block.reserve(size);

    block += kQuestionLabel;
    block += CTest::NumberToText(m_code);
    block += kQuestionPointsLabel;
    block += CTest::NumberToText(m_points);
    block += '\n';
    block += m_text;
    block += '\n';
    block += kAnswersHeading;
    block += '\n';

    const int count = GetAnswerCount();
    for (int i = 0; i < count; ++i) {
        const int bit = count - 1 - i;
        block += HasBit(m_correctMask, bit) ? kCorrectMarker : kIncorrectMarker;
        if (m_answered) {
            block += HasBit(m_givenMask, bit) ? kChosenMarker : kNotChosenMarker;
        }
        block += m_answers[static_cast<std::size_t>(i)].GetText();
        block += '\n';
    }

    if (!m_answered) {
        block += kNotAnsweredResult;
    } else if (IsCorrect()) {
        block += kCreditedLabel;
        block += CTest::NumberToText(m_points);
    } else {
        block += kNotCreditedResult;
    }
    block += "\n\n";
    return block;
}

} // namespace tirvald
