// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CQuestion.h"

#include "model/Text.h"

#include <utility>

namespace tirvald {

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

CQuestion& CQuestion::SetType(int type) {
    m_type = type;
    return *this;
}

CQuestion& CQuestion::SetAnswers(std::vector<CAnswer> answers) {
    m_answers = std::move(answers);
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

bool CQuestion::IsCorrect() const {
    return m_answered && m_givenMask == m_correctMask;
}

bool CQuestion::IsOpen() const {
    return !m_answered && static_cast<long long>(m_timeLimit) - m_elapsed >= 1;
}

} // namespace tirvald
