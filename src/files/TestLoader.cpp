// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TestLoader.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptMachine.h"

#include <new>

namespace tirvald {

std::unique_ptr<CTest> LoadTest(const std::filesystem::path& path) {
    // A script too large for memory is a script that does not load, not a crash.
    try {
        return ScriptMachine(nullptr).Run(ReadScrambledStrings(path));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

LoadOutcome LoadTestWithDiagnostics(const std::vector<std::string>& chunks) {
    LoadOutcome outcome;
    outcome.test = ScriptMachine(&outcome).Run(chunks);
    return outcome;
}

} // namespace tirvald
