// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CQuestion.h"

#include "model/Text.h"

#include <utility>

namespace tirvald {

std::uint32_t FoldAnswerMask(std::span<const bool> ticks) {
    std::uint32_t mask = 0;
    for (const bool ticked : ticks) {
        mask = (mask << 1) | (ticked ? 1U : 0U);
    }
    return mask;
}

CQuestion::CQuestion(std::string_view text)
    : m_text(NormalizeSpaces(text)) {}

CQuestion& CQuestion::SetTimeLimit(int seconds) {
    m_timeLimit = seconds;
    return *this;
}

CQuestion& CQuestion::SetPoints(int points) {
    m_points = points;
    return *this;
}

CQuestion& CQuestion::SetCode(int code) {
    m_code = code;
    return *this;
}

CQuestion& CQuestion::SetType(AnswerType type) {
    m_type = type;
    return *this;
}

CQuestion& CQuestion::SetAnswers(std::vector<CAnswer> answers) {
    m_answers = std::move(answers);
    // Kept for the whole sitting: no room grown while the answers were collected.
    m_answers.shrink_to_fit();
    return *this;
}

CQuestion& CQuestion::SetCorrectMask(std::uint32_t mask) {
    m_correctMask = mask;
    return *this;
}

int CQuestion::GetAnswerCount() const {
    return static_cast<int>(m_answers.size());
}

const std::string& CQuestion::GetAnswerText(int index) const {
    static const std::string noText;
    if (index < 0 || index >= GetAnswerCount()) {
        return noText;
    }
    return m_answers[static_cast<std::size_t>(index)].GetText();
}

int CQuestion::GetRemainingTime() const {
    // Limits come from the script unchecked: subtract without overflowing.
    return static_cast<int>(static_cast<long long>(m_timeLimit) - m_elapsed);
}

void CQuestion::AddElapsed(int seconds) {
    m_elapsed += seconds;
}

void CQuestion::SetGivenAnswer(std::uint32_t mask) {
    m_givenMask = mask;
    m_answered = true;
}

void CQuestion::SetGivenAnswers(std::span<const bool> ticks) {
    SetGivenAnswer(FoldAnswerMask(ticks));
}

bool CQuestion::IsAnswerCorrect(int index) const {
    return HasAnswerBit(m_correctMask, index);
}

bool CQuestion::IsAnswerGiven(int index) const {
    return HasAnswerBit(m_givenMask, index);
}

bool CQuestion::HasAnswerBit(std::uint32_t mask, int index) const {
    if (index < 0 || index >= GetAnswerCount()) {
        return false;
    }
    const int bit = GetAnswerCount() - 1 - index;
    return bit < 32 && ((mask >> bit) & 1U) != 0;
}

bool CQuestion::IsCorrect() const {
    return m_answered && m_givenMask == m_correctMask;
}

bool CQuestion::IsOpen() const {
    return !m_answered && static_cast<long long>(m_timeLimit) - m_elapsed >= 1;
}

} // namespace tirvald
