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
    : m_texts(NormalizeSpaces(text))
    , m_textLength(static_cast<std::uint32_t>(m_texts.size())) {}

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
    std::size_t length = m_textLength;
    for (const CAnswer& answer : answers) {
        length += answer.GetText().size();
    }
    // Built afresh at its exact length: kept for the whole sitting, with no room to spare.
    std::string texts;
    texts.reserve(length);
    texts.append(GetText());
    std::vector<std::uint32_t> ends;
    ends.reserve(answers.size());
    for (const CAnswer& answer : answers) {
        texts.append(answer.GetText());
        ends.push_back(static_cast<std::uint32_t>(texts.size()));
    }
    m_texts = std::move(texts);
    m_answerEnds = std::move(ends);
    return *this;
}

CQuestion& CQuestion::SetCorrectMask(std::uint32_t mask) {
    m_correctMask = mask;
    return *this;
}

int CQuestion::GetAnswerCount() const {
    return static_cast<int>(m_answerEnds.size());
}

std::string_view CQuestion::GetAnswerText(int index) const {
    if (index < 0 || index >= GetAnswerCount()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index);
    const std::uint32_t begin = at == 0 ? m_textLength : m_answerEnds[at - 1];
    return std::string_view(m_texts).substr(begin, m_answerEnds[at] - begin);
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
