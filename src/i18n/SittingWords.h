// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingJournal.h"

#include <QString>

// The words for why a sitting's journal or script does not serve, in the teacher's language: one home
// for them, so that the tool, the program and the proctor say the same.

namespace tirvald {

/// Whose words: the teacher's language, or the English ones that a listing for programs keeps.
enum class Wording { Teacher, English };

/// "record 3 is damaged", "no journal", "the sitting is finished"…; empty for None.
QString JournalProblemText(JournalProblem problem, int damagedRecord, Wording wording = Wording::Teacher);

/// "the script cannot be read", "the script is not the one the sitting took: its bytes differ"…
QString RestoreProblemText(RestoreProblem problem);

} // namespace tirvald
