// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TestLoader.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptMachine.h"

namespace tirvald {

std::unique_ptr<CTest> LoadTest(const std::filesystem::path& path) {
    return ScriptMachine(nullptr).Run(ReadScrambledStrings(path));
}

LoadOutcome LoadTestWithDiagnostics(const std::vector<std::string>& chunks) {
    LoadOutcome outcome;
    outcome.test = ScriptMachine(&outcome).Run(chunks);
    return outcome;
}

} // namespace tirvald
