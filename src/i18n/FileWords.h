// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileInput.h"

#include <QString>

// The words for why a file was not read, in the teacher's language: one home for them, so that the
// tool and the programs say the same after the file's name.

namespace tirvald {

/// "not a regular file", "larger than 64 MiB: not a report", "No such file or directory"…
QString ReadProblemText(const ReadProblem& problem);

} // namespace tirvald
