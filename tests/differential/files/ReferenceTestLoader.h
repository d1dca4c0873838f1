// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The loader's outcome as the replaced loader and lint made it: each diagnostic in finished English
// words, which the differential compares with the words the current kinds make.

namespace tirvald {

struct ReferenceDiagnostic {
    ScriptPosition position;
    std::string message;
    std::string token;
};

struct ReferenceOutcome {
    std::unique_ptr<CTest> test;
    std::optional<ReferenceDiagnostic> error;
    std::vector<ReferenceDiagnostic> warnings;
};

} // namespace tirvald
