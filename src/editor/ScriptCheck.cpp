// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptCheck.h"

#include "ScriptInput.h"
#include "ScriptSource.h"

#include "files/ScriptLint.h"

namespace tirvald::editor {

ScriptCheckResult CheckScript(const QString& text, const QString& path) {
    const std::optional<PackedStrings> lines = tool::ChunksOfText(text);
    if (!lines) {
        return {tool::CharactersWithoutForm(text), {}, {}};
    }
    // A NUL ends a string of the file: the walk would read the lines out of step.
    if (std::optional<tool::DescribedFinding> nul = tool::NulCharacterIn(text)) {
        return {{std::move(*nul)}, {}, {}};
    }
    const PackedStrings& chunks = *lines;
    // The outline and the tag pairs hear the lint's own walk: one walk a keystroke, not three. In
    // full, as the preview shows the texts.
    OutlineCollector outline;
    TagPairCollector tagPairs;
    ScriptObserver* const alongside[] = {&outline, &tagPairs};
    const ScriptReview review = ReviewScript(
        chunks, LoadDetail::Full, path.isEmpty() ? ReviewOptions{} : tool::ReviewOptionsFor(path), alongside);
    return {tool::ListFindings(tool::PlacesIn(chunks, review), review, FindingLabel::Warning), outline.Take(),
            tagPairs.Pairs()};
}

} // namespace tirvald::editor
