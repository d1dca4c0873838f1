// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Windows1251.h"
#include "model/CQuestion.h"
#include "model/CTest.h"
#include "results/ReportEntries.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tirvald {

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
    return {Concat({"Было задано: "_cp1251, GetAskedText()}),
            Concat({"Вы успели ответить на: "_cp1251, GetAnsweredText()}),
            Concat({"Из них верно ответили на: "_cp1251, GetCorrectText()}), GetPointsLine()};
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
    return Concat({"Всего набрано балов "_cp1251, std::to_string(earned), " из "_cp1251, std::to_string(possible),
                   " возможных. Т.е. "_cp1251, std::to_string(percent), "%"});
}

void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        const std::function<void(std::string)>& visit) {
    const bool brief = test.GetReportMode() == kReportBrief;
    visit(Concat({"ФИО: "_cp1251, name}));
    visit(Concat({"Группа: "_cp1251, group}));
    visit(Concat({"ID: "_cp1251, code}));
    visit(std::string(brief ? "Краткая информация по прохождению теста:\n"_cp1251
                            : "Полная информация по прохождению теста:\n"_cp1251));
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
    constexpr std::string_view kCorrect = "(   верно)"_cp1251;
    constexpr std::string_view kNotCorrect = "(не верно)"_cp1251;
    constexpr std::string_view kChosen = "(   выбран)"_cp1251;
    constexpr std::string_view kNotChosen = "(не выбран)"_cp1251;
    constexpr std::size_t kFixedLength = 128; // header, heading and result line, numbers included

    std::size_t size = kFixedLength + m_text.size();
    for (const CAnswer& answer : m_answers) {
        size += kCorrect.size() + kChosen.size() + answer.GetText().size() + 1;
    }
    std::string block;
    block.reserve(size);

    block += "Вопрос код="_cp1251;
    block += CTest::NumberToText(m_code);
    block += " быллы за вопрос - "_cp1251;
    block += CTest::NumberToText(m_points);
    block += '\n';
    block += m_text;
    block += '\n';
    block += "Представленные ответы:\n"_cp1251;

    const int count = GetAnswerCount();
    for (int i = 0; i < count; ++i) {
        const int bit = count - 1 - i;
        block += HasBit(m_correctMask, bit) ? kCorrect : kNotCorrect;
        if (m_answered) {
            block += HasBit(m_givenMask, bit) ? kChosen : kNotChosen;
        }
        block += m_answers[static_cast<std::size_t>(i)].GetText();
        block += '\n';
    }

    if (!m_answered) {
        block += "Результат: Ответ не получен!"_cp1251;
    } else if (IsCorrect()) {
        block += "Результат: Зачтено + "_cp1251;
        block += CTest::NumberToText(m_points);
    } else {
        block += "Результат: Не зачтено + (0)"_cp1251;
    }
    block += "\n\n";
    return block;
}

} // namespace tirvald
