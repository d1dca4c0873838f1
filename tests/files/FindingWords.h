// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"
#include "i18n/ScriptFindingWords.h"
#include "qtcodec/Windows1251Text.h"

#include <string>

namespace tirvald::test {

// A diagnostic in the English words an author reads, as Windows-1251 bytes like the scripts of the
// cases: the loader's and the lint's kinds and values are checked through the words they make.
inline std::string Words(const ScriptDiagnostic& diagnostic) {
    return ToWindows1251(FindingText(diagnostic));
}

} // namespace tirvald::test
