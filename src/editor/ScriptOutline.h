// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "files/ScriptObserver.h"
#include "model/CQuestion.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// The questions of a script as the walker finishes them, for the outline beside the text.

namespace tirvald::editor {

struct OutlineQuestion {
    int line = 1; // of its "вопрос", 1-based
    int column = 1;
    int code = 0;
    int timeLimit = 0; // seconds
    int points = 0;
    AnswerType type = AnswerType::Undefined;
    std::size_t answers = 0;
    std::size_t correctAnswers = 0;
    // As the walker built it, texts and answers too, for the preview.
    std::shared_ptr<const CQuestion> model;

    // The same row of the outline: what it shows, not which walk built the question.
    bool SameRow(const OutlineQuestion& other) const {
        return line == other.line && column == other.column && code == other.code && timeLimit == other.timeLimit &&
               points == other.points && type == other.type && answers == other.answers &&
               correctAnswers == other.correctAnswers;
    }
};

/// The questions of one check, shared by the outline and the preview without a copy of each.
using SharedOutline = std::shared_ptr<const std::vector<OutlineQuestion>>;
/// Gathers the outline as it hears the walker finish each question; OutlineOf walks with one alone.
class OutlineCollector : public ScriptObserver {
public:
    bool Recovers() const override { return true; }
    void OnQuestionFinished(const FinishedQuestion& question) override;

    std::vector<OutlineQuestion> Take() { return std::move(m_outline); }

private:
    std::vector<OutlineQuestion> m_outline;
};

/// Every question of the test that the walker finishes in `lines` (one chunk per line, as the tool
/// splits a readable script), also those after an error that rejects the script; none that
/// "/тест" leaves out.
std::vector<OutlineQuestion> OutlineOf(const PackedStrings& lines);

/// The outline of a script's text; empty while the text holds a character without a
/// Windows-1251 form (the check names those).
std::vector<OutlineQuestion> OutlineOfText(const QString& text);

/// The code for a new question: one above the highest code in `outline`, at least 1.
int NextFreeCode(const std::vector<OutlineQuestion>& outline);

} // namespace tirvald::editor
