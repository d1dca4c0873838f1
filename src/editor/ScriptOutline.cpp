// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptOutline.h"

#include "ScriptSource.h"

#include "files/ScriptMachine.h"

#include <algorithm>
#include <limits>

namespace tirvald::editor {

void OutlineCollector::OnQuestionFinished(const FinishedQuestion& question) {
    // One finished after "/тест" is left out of the test: no participant sees it, no total counts it.
    if (!question.inTest) {
        return;
    }
    // One chunk per line: the chunk is the line, the offset the column.
    m_outline.push_back({static_cast<int>(question.start.chunk) + 1, static_cast<int>(question.start.offset) + 1,
                         question.code, question.timeLimit, question.points, question.type, question.answers,
                         question.correctAnswers, std::make_shared<const CQuestion>(*question.question)});
}

std::vector<OutlineQuestion> OutlineOf(const PackedStrings& lines) {
    OutlineCollector collector;
    // In full: the preview shows the texts.
    WalkScript(lines, collector, LoadDetail::Full);
    return collector.Take();
}

std::vector<OutlineQuestion> OutlineOfText(const QString& text) {
    const std::optional<PackedStrings> lines = tool::ChunksOfText(text);
    return lines ? OutlineOf(*lines) : std::vector<OutlineQuestion>{};
}

int NextFreeCode(const std::vector<OutlineQuestion>& outline) {
    int highest = 0;
    for (const OutlineQuestion& question : outline) {
        highest = std::max(highest, question.code);
    }
    return highest < std::numeric_limits<int>::max() ? highest + 1 : highest;
}

} // namespace tirvald::editor
