// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CAnswer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// Answer types as the script gives them; any other word leaves the type undefined. The numbers are the
// ones the tool's dump shows, so they stay as they are.
enum class AnswerType { SingleAnswer = 1, SeveralAnswers = 3, Undefined = 4 };

// The one fold between a list of ticks, one per answer in answer order, and an answer mask: of n ticks,
// tick i becomes bit n - 1 - i, so the first is the most significant of the n low bits. With more than 32
// ticks the earliest are shifted out of the 32 bits and take no part in scoring.
std::uint32_t FoldAnswerMask(std::span<const bool> ticks);

// A question with its answers, time and score. Masks hold one bit per answer in FoldAnswerMask's order.
// The question's text and its answers' texts are kept one after another in one block, after where
// each answer's text ends: a test of a hundred thousand questions holds half a million texts for a
// whole sitting, and an allocation for each, or a string and a vector per question, would cost
// about as much as the texts.
class CQuestion {
public:
    explicit CQuestion(std::string_view text);
    // A copy lays out a block of its own: the editor's preview keeps a question past the walk that made it.
    CQuestion(const CQuestion& other);
    CQuestion& operator=(const CQuestion& other);
    CQuestion(CQuestion&&) noexcept = default;
    CQuestion& operator=(CQuestion&&) noexcept = default;
    ~CQuestion() = default;

    CQuestion& SetTimeLimit(int seconds);
    CQuestion& SetPoints(int points);
    CQuestion& SetCode(int code);
    CQuestion& SetType(AnswerType type);
    CQuestion& SetAnswers(std::vector<CAnswer> answers);
    CQuestion& SetCorrectMask(std::uint32_t mask);

    std::string_view GetText() const { return {Texts(), m_textLength}; }
    int GetCode() const { return m_code; }
    AnswerType GetType() const { return m_type; }
    int GetAnswerCount() const;
    // The text of answer `index`; an empty text for an index outside the answers.
    std::string_view GetAnswerText(int index) const;
    int GetTimeLimit() const { return m_timeLimit; }
    int GetElapsed() const { return m_elapsed; }
    int GetRemainingTime() const;
    int GetPoints() const { return m_points; }
    std::uint32_t GetCorrectMask() const { return m_correctMask; }
    std::uint32_t GetGivenMask() const { return m_givenMask; }

    void AddElapsed(int seconds);
    // Records the ticked answers and closes the question.
    void SetGivenAnswer(std::uint32_t mask);
    // The same from the ticks, one per answer in answer order.
    void SetGivenAnswers(std::span<const bool> ticks);
    bool IsAnswered() const { return m_answered; }
    // Answered with exactly the correct answers ticked: whole masks, no partial credit.
    bool IsCorrect() const;
    // Whether answer `index` is set in the correct or the given mask; an answer that has no bit (outside
    // the answers, or among the earliest of more than 32) reads as not set.
    bool IsAnswerCorrect(int index) const;
    bool IsAnswerGiven(int index) const;
    // At least one second left and not answered.
    bool IsOpen() const;

private:
    bool HasAnswerBit(std::uint32_t mask, int index) const;
    // The texts, the question's first, after the answers' ends in m_block.
    const char* Texts() const { return reinterpret_cast<const char*>(m_block.get() + m_answerCount); }
    // Lays out a block for `texts` (the question's, then each answer's).
    void SetTexts(std::span<const std::string_view> texts);

    // Where each answer's text ends, counted from the start of the texts, then the texts; none
    // for a question with no text and no answers. A test file is far below 4 GiB.
    std::unique_ptr<std::uint32_t[]> m_block;
    std::uint32_t m_answerCount = 0;
    std::uint32_t m_textLength = 0; // of the question's text
    int m_code = 0;
    int m_timeLimit = 0;
    int m_elapsed = 0;
    AnswerType m_type = AnswerType::Undefined;
    std::uint32_t m_givenMask = 0;
    std::uint32_t m_correctMask = 0;
    int m_points = 0;
    bool m_answered = false;
};

} // namespace tirvald
