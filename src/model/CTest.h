// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CQuestion.h"
#include "model/Random.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tirvald {

// Report modes as the script names them, with the numbers the tool shows. Brief selects the brief layout,
// any other value the full one.
enum class ReportMode { None = 0, Brief = 1, Full = 2 };

// A loaded test: its questions in their current order, the report settings, and the position
// of the question on display. Navigation visits open questions only; none left ends the test.
class CTest {
public:
    CTest(int capacity, ReportMode reportMode, std::optional<std::string> reportFile, bool scramble);

    // Takes the question over; refused (false) once the test holds `capacity` questions.
    bool AddQuestion(std::unique_ptr<CQuestion> question);

    void Shuffle();
    void Shuffle(RandomEngine& random);

    // The next or previous open question, which becomes current; none when the test is over.
    CQuestion* NextOpenQuestion();
    CQuestion* PrevOpenQuestion();

    int GetCurrentIndex() const { return m_current; }
    // Puts the position at `index` of the current order, -1 before the first question, so that
    // NextOpenQuestion() goes on from there; an index outside the questions is ignored.
    void SetCurrentIndex(int index);
    // The load position of each question in the current order: what a shuffle did, to be repeated.
    const std::vector<int>& GetLoadOrder() const { return m_loadOrder; }
    // Puts the questions in `order`, given as load positions; refused (false, nothing changed)
    // unless it names each of them exactly once.
    bool SetLoadOrder(std::span<const int> order);
    int GetQuestionCount() const;
    int GetCapacity() const { return m_capacity; }
    // The question at `index` of the current order, or none outside the questions.
    CQuestion* GetQuestion(int index);
    const CQuestion* GetQuestion(int index) const;
    // The sum of all time limits, in 32-bit arithmetic.
    int GetTotalTime() const;
    // The seconds used on all questions together: where the overall clock stands, also after a
    // resumption. Wraps in 32 bits as the total does.
    int GetElapsedTime() const;

    ReportMode GetReportMode() const { return m_reportMode; }
    const std::optional<std::string>& GetReportFile() const { return m_reportFile; }
    bool GetScramble() const { return m_scramble; }

    std::string GetAskedText() const;
    std::string GetAnsweredText() const;
    std::string GetCorrectText() const;
    static std::string NumberToText(int number);

private:
    std::vector<std::unique_ptr<CQuestion>> m_questions;
    std::vector<int> m_loadOrder; // moves with m_questions
    int m_capacity;
    ReportMode m_reportMode;
    bool m_scramble;
    std::optional<std::string> m_reportFile;
    int m_current = -1;
};

} // namespace tirvald
