// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "files/FileInput.h"

#include <QString>

#include <string>

// The words for why a file was not read, in the teacher's language: one home for them, so that the
// tool and the programs say the same after the file's name.

namespace tirvald {

/// "not a regular file", "larger than 64 MiB: not a report", "No such file or directory"…
QString ReadProblemText(const ReadProblem& problem);

/// "Access to out.txt was denied." and the like: why a file was not written, in the teacher's language.
QString FileErrorText(const FileError& error);

/// The system's error `systemError` (an errno value) in the teacher's language; `systemText` is the
/// system's own words for it, kept where the teacher's language has none of its own (English).
QString SystemErrorText(int systemError, const std::string& systemText);

} // namespace tirvald
