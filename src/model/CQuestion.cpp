// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CQuestion.h"

#include "model/Text.h"

#include <algorithm>
#include <utility>

namespace tirvald {

// Each tick shifts the mask left and enters at bit 0. For example, {true, false, true} gives 0b101
// = 5, and {false, true} gives 1. With 33 ticks, the first one is shifted out.
std::uint32_t FoldAnswerMask(std::span<const bool> ticks) {
    std::uint32_t mask = 0;
    for (const bool ticked : ticks) {
        mask = (mask << 1) | (ticked ? 1U : 0U);
    }
    return mask;
}

// A question built from text alone has no answers: its block holds only the padded text.
CQuestion::CQuestion(std::string_view text) {
    const std::string normalized = NormalizeSpaces(text);
    const std::string_view texts[] = {normalized};
    SetTexts(texts);
}

// The members start at their defaults, with no block, and the assignment then lays out a block of
// this question's own.
CQuestion::CQuestion(const CQuestion& other) {
    *this = other;
}

CQuestion& CQuestion::operator=(const CQuestion& other) {
    if (this == &other) {
        return *this;
    }
    // Views into `other`'s block. That block stays alive while SetTexts copies out of it.
    std::vector<std::string_view> texts{other.GetText()};
    for (int index = 0; index < other.GetAnswerCount(); ++index) {
        texts.push_back(other.GetAnswerText(index));
    }
    SetTexts(texts);
    m_code = other.m_code;
    m_timeLimit = other.m_timeLimit;
    m_elapsed = other.m_elapsed;
    m_type = other.m_type;
    m_givenMask = other.m_givenMask;
    m_correctMask = other.m_correctMask;
    m_points = other.m_points;
    m_answered = other.m_answered;
    return *this;
}

// `texts` must hold at least the question's text, since answers is its size minus one. The block
// is one end offset per answer, then the texts, padded up to whole words. Question "Q?" with
// answers "ab" and "c": 2 + (5 + 3) / 4 = 4 words, with ends 4 and 5.
void CQuestion::SetTexts(std::span<const std::string_view> texts) {
    const std::size_t answers = texts.size() - 1;
    std::size_t length = 0;
    for (const std::string_view text : texts) {
        length += text.size();
    }
    // Zero words only for an empty text with no answers; the block is then null.
    const std::size_t words = answers + (length + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);
    // Built afresh at its exact size: kept for the whole sitting, with no room to spare.
    std::unique_ptr<std::uint32_t[]> block =
        words == 0 ? nullptr : std::make_unique_for_overwrite<std::uint32_t[]>(words);
    char* const out = reinterpret_cast<char*>(block.get() + answers);
    std::size_t at = 0;
    for (std::size_t index = 0; index < texts.size(); ++index) {
        std::copy(texts[index].begin(), texts[index].end(), out + at);
        at += texts[index].size();
        if (index > 0) {
            // Index 0 is the question's own text, which records no end: its length goes to
            // m_textLength.
            block[index - 1] = static_cast<std::uint32_t>(at);
        }
    }
    // The old block is released only here, after every text has been copied, so views into it, as
    // SetAnswers passes, stay readable until then.
    m_block = std::move(block);
    m_answerCount = static_cast<std::uint32_t>(answers);
    m_textLength = static_cast<std::uint32_t>(texts.front().size());
}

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
    // Views into the block being replaced, which stays until the new one is laid out.
    std::vector<std::string_view> texts{GetText()};
    for (const CAnswer& answer : answers) {
        texts.push_back(answer.GetText());
    }
    SetTexts(texts);
    return *this;
}

CQuestion& CQuestion::SetCorrectMask(std::uint32_t mask) {
    m_correctMask = mask;
    return *this;
}

int CQuestion::GetAnswerCount() const {
    return static_cast<int>(m_answerCount);
}

// Answer 0 starts where the question's text ends, and every later answer starts at the previous
// answer's end. In the example above, answer 1 spans 4 to 5, giving "c".
std::string_view CQuestion::GetAnswerText(int index) const {
    if (index < 0 || index >= GetAnswerCount()) {
        return {};
    }
    const auto at = static_cast<std::size_t>(index);
    const std::uint32_t begin = at == 0 ? m_textLength : m_block[at - 1];
    return {Texts() + begin, m_block[at] - begin};
}

int CQuestion::GetRemainingTime() const {
    // Limits come from the script unchecked: subtract without overflowing.
    return static_cast<int>(static_cast<long long>(m_timeLimit) - m_elapsed);
}

void CQuestion::AddElapsed(int seconds) {
    m_elapsed += seconds;
}

// A mask of 0 still closes the question: an empty answer counts as answered.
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

// With 3 answers, index 0 is bit 2. With 40 answers, index 0 would be bit 39, so the bit test is
// skipped and it reads false.
bool CQuestion::HasAnswerBit(std::uint32_t mask, int index) const {
    if (index < 0 || index >= GetAnswerCount()) {
        return false;
    }
    const int bit = GetAnswerCount() - 1 - index;
    return bit < 32 && ((mask >> bit) & 1U) != 0;
}

// An unanswered question is never correct, even when the correct mask is 0.
bool CQuestion::IsCorrect() const {
    return m_answered && m_givenMask == m_correctMask;
}

// With a limit of 30 and 30 elapsed, the difference is 0, so the question is closed.
bool CQuestion::IsOpen() const {
    return !m_answered && static_cast<long long>(m_timeLimit) - m_elapsed >= 1;
}

} // namespace tirvald
