// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "files/TestLoader.h"

#include <string>
#include <string_view>
#include <vector>

// An author's second look at a script, beside the loader's run: the slips that the loader takes
// without a word (a misspelt keyword, a value it ignores, text where no participant expects it)
// placed at the token where the author made them. It never changes what the loader accepts.

namespace tirvald {

enum class LintSeverity {
    Warning,   // likely wrong, the script still does what it says
    Misscored, // participants would be scored wrongly: packing refuses it unless forced
    Note,      // where the cause of the loader's error stands
};

struct LintFinding {
    LintSeverity severity = LintSeverity::Warning;
    ScriptDiagnostic diagnostic; // message and token in Windows-1251
};

/// What the loader's run over `chunks`, which gave `outcome`, leaves unsaid. For an accepted script
/// the warnings (those at the place of a loader warning are left to it); for a rejected one the
/// notes that point at the cause of its error.
std::vector<LintFinding> LintScript(const PackedStrings& chunks, const LoadOutcome& outcome);

/// Whether Windows-1251 bytes rather read as UTF-8: a UTF-8 byte order mark, or valid UTF-8 that
/// holds Cyrillic letters.
bool LooksLikeUtf8(std::string_view bytes);

} // namespace tirvald
