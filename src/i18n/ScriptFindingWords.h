// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ScriptLint.h"
#include "files/TestLoader.h"

#include <QString>

// The words for what the loader and the lint find in a script, in the teacher's language: one home
// for them, so that every program that shows a script's findings says the same.

namespace tirvald {

// How a finding's line is labelled: "FILE:LINE:COLUMN: LABEL: TEXT".
enum class FindingLabel { Error, Warning, Note };

/// "error", "warning" or "note", in the teacher's language.
QString FindingLabelText(FindingLabel label);

/// The label of a lint finding; one that would score participants wrongly as `misscored` (pack
/// refuses it as an error unless forced; check only warns).
FindingLabel LabelOfFinding(LintSeverity severity, FindingLabel misscored);

/// What a diagnostic of the loader or the lint says, in the teacher's language.
QString FindingText(const ScriptDiagnostic& diagnostic);

/// What follows the text of a finding that the lint made after the error where the program stops
/// reading: " (after the first error)".
QString AfterStopRemark();

} // namespace tirvald
