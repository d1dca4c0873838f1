// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptOutline.h"
#include "ScriptSource.h"
#include "ScriptTagPairs.h"

#include <QString>

#include <vector>

// The check that runs as the author types: the tool's own reading of a readable script, so the
// editor never says other than `check --plain` says on the same text.

namespace tirvald::editor {

// What one check of the text gives the window: its findings, its outline and its tag pairs.
struct ScriptCheckResult {
    // What `check --plain` says: the characters without a Windows-1251 form when there are any,
    // else every finding of the walk, the loader's error first for a rejected script.
    std::vector<tool::DescribedFinding> findings;
    std::vector<OutlineQuestion> outline; // as OutlineOfText gives it
    std::vector<TagPair> tagPairs;        // as TagPairsOfText gives them
};

/// The check of `text` kept at `path` (empty for a script never saved), from one encoding of it.
/// It touches nothing but its arguments, so it runs on a worker thread while the author goes on
/// typing.
ScriptCheckResult CheckScript(const QString& text, const QString& path);

} // namespace tirvald::editor
