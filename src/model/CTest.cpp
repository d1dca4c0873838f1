// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CTest.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

namespace tirvald {

// A negative capacity is stored as 0, so AddQuestion() then refuses every question; for example, a
// capacity of -3 gives a test that can hold none.
CTest::CTest(int capacity, ReportMode reportMode, std::optional<std::string> reportFile, bool scramble)
    : m_capacity(std::max(capacity, 0))
    , m_reportMode(reportMode)
    , m_scramble(scramble)
    , m_reportFile(std::move(reportFile)) {
    // With this reservation, pushing up to the capacity never reallocates the vector of owners.
    m_questions.reserve(static_cast<std::size_t>(m_capacity));
}

bool CTest::AddQuestion(std::unique_ptr<CQuestion> question) {
    if (!question || GetQuestionCount() >= m_capacity) {
        return false;
    }
    // With no questions yet, the position is put before the first, so NextOpenQuestion() begins at
    // index 0.
    if (m_questions.empty()) {
        m_current = -1;
    }
    // The load position is recorded before the push, while the count is still the old one: the
    // third question added gets load position 2.
    m_loadOrder.push_back(GetQuestionCount());
    m_questions.push_back(std::move(question));
    return true;
}

void CTest::Shuffle() {
    // The seed is the clock in whole seconds, so two shuffles started in the same second put the
    // questions in the same order.
    RandomEngine random = ClockSeededEngine();
    Shuffle(random);
}

// Each exchange moves a question and its load position together, so GetLoadOrder() afterwards
// still tells which loaded question sits in each slot. The current position is left as it was;
// with a single question every draw is slot 0 and nothing moves.
void CTest::Shuffle(RandomEngine& random) {
    const auto count = m_questions.size();
    if (count == 0) {
        return;
    }
    // Three random exchanges per question; the same slot drawn twice exchanges nothing.
    for (std::size_t round = 0; round < 3 * count; ++round) {
        // Both slots are drawn by remainder from the engine's output, so each lies in [0, count).
        const auto a = random() % count;
        const auto b = random() % count;
        if (a != b) {
            std::swap(m_questions[a], m_questions[b]);
            std::swap(m_loadOrder[a], m_loadOrder[b]);
        }
    }
}

void CTest::SetCurrentIndex(int index) {
    if (index >= -1 && index < GetQuestionCount()) {
        m_current = index;
    }
}

// The order is checked in full before anything moves, so a refused order leaves the questions, the
// load order and the current position as they were. With a current load order [2,0,1] and an order
// [0,1,2], slotOf becomes [1,2,0] and the questions are taken from slots 1, 2 and 0.
bool CTest::SetLoadOrder(std::span<const int> order) {
    const auto count = m_questions.size();
    if (order.size() != count) {
        return false;
    }
    // Where each load position is now, to take the questions from.
    std::vector<std::size_t> slotOf(count, count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        slotOf[static_cast<std::size_t>(m_loadOrder[slot])] = slot;
    }
    // A matching size, every position in range and no repeat together mean that the order names
    // each question exactly once.
    std::vector<bool> taken(count, false);
    for (const int position : order) {
        if (position < 0 || static_cast<std::size_t>(position) >= count || taken[static_cast<std::size_t>(position)]) {
            return false;
        }
        taken[static_cast<std::size_t>(position)] = true;
    }
    std::vector<std::unique_ptr<CQuestion>> reordered;
    reordered.reserve(count);
    for (const int position : order) {
        reordered.push_back(std::move(m_questions[slotOf[static_cast<std::size_t>(position)]]));
    }
    // Replacing the vector releases the moved-from owners, which are all empty by now.
    m_questions = std::move(reordered);
    m_loadOrder.assign(order.begin(), order.end());
    return true;
}

// Only open questions are candidates. When none is open, the result is null and the current
// position does not change.
CQuestion* CTest::NextOpenQuestion() {
    const int count = GetQuestionCount();
    if (count == 0) {
        return nullptr;
    }
    // From before the first question the search starts at index 0; otherwise it goes round
    // once, ending with the question on display itself.
    const int start = m_current < 0 ? count - 1 : m_current;
    for (int step = 1; step <= count; ++step) {
        const int index = (start + step) % count;
        if (m_questions[static_cast<std::size_t>(index)]->IsOpen()) {
            m_current = index;
            return m_questions[static_cast<std::size_t>(index)].get();
        }
    }
    return nullptr;
}

CQuestion* CTest::PrevOpenQuestion() {
    const int count = GetQuestionCount();
    if (count == 0) {
        return nullptr;
    }
    // From -1 the start is 0, so the first step wraps to the last question: with 4 questions the
    // indices checked are 3, 2, 1 and 0. Adding the count keeps the remainder from going negative.
    const int start = m_current < 0 ? 0 : m_current;
    for (int step = 1; step <= count; ++step) {
        const int index = (start - step + count) % count;
        if (m_questions[static_cast<std::size_t>(index)]->IsOpen()) {
            m_current = index;
            return m_questions[static_cast<std::size_t>(index)].get();
        }
    }
    return nullptr;
}

int CTest::GetQuestionCount() const {
    return static_cast<int>(m_questions.size());
}

CQuestion* CTest::GetQuestion(int index) {
    // The non-const overload goes through the const one, so the range check lives in one place.
    return const_cast<CQuestion*>(std::as_const(*this).GetQuestion(index));
}

const CQuestion* CTest::GetQuestion(int index) const {
    if (index < 0 || index >= GetQuestionCount()) {
        return nullptr;
    }
    return m_questions[static_cast<std::size_t>(index)].get();
}

int CTest::GetTotalTime() const {
    // 32-bit arithmetic as the limits are 32-bit; unsigned so that a wrap is defined.
    std::uint32_t total = 0;
    for (const auto& question : m_questions) {
        total += static_cast<std::uint32_t>(question->GetTimeLimit());
    }
    // Two limits of 2000000000 add up to 4000000000 in unsigned arithmetic before the conversion
    // back to int.
    return static_cast<int>(total);
}

int CTest::GetElapsedTime() const {
    std::uint32_t total = 0;
    for (const auto& question : m_questions) {
        total += static_cast<std::uint32_t>(question->GetElapsed());
    }
    return static_cast<int>(total);
}

std::string CTest::GetAskedText() const {
    return NumberToText(GetQuestionCount());
}

std::string CTest::GetAnsweredText() const {
    // Only questions that report themselves answered are counted, whatever their order.
    return NumberToText(static_cast<int>(
        std::count_if(m_questions.begin(), m_questions.end(), [](const auto& q) { return q->IsAnswered(); })));
}

std::string CTest::GetCorrectText() const {
    return NumberToText(static_cast<int>(
        std::count_if(m_questions.begin(), m_questions.end(), [](const auto& q) { return q->IsCorrect(); })));
}

// Sixteen characters hold any 32-bit int, the longest being the 11 of its minimum. std::to_chars
// writes no terminator, so the string is built from the range up to result.ptr.
std::string CTest::NumberToText(int number) {
    char digits[16];
    const auto result = std::to_chars(std::begin(digits), std::end(digits), number);
    return std::string(digits, result.ptr);
}

} // namespace tirvald
