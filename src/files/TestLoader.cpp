// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TestLoader.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptMachine.h"

#include <new>

namespace tirvald {

namespace {

template <typename Chunks> std::unique_ptr<CTest> Run(ScriptMachine machine, const Chunks& chunks) {
    for (const std::string_view chunk : chunks) {
        if (!machine.Feed(chunk)) {
            break;
        }
    }
    return machine.Finish();
}

} // namespace

std::unique_ptr<CTest> LoadTest(const std::filesystem::path& path) {
    // A script too large for memory is a script that does not load, not a crash.
    try {
        return Run(ScriptMachine(nullptr), ReadPackedScrambledStrings(path));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

LoadOutcome LoadTestWithDiagnostics(const std::vector<std::string>& chunks) {
    LoadOutcome outcome;
    OutcomeRecorder recorder(outcome);
    outcome.test = Run(ScriptMachine(&recorder), chunks);
    return outcome;
}

LoadOutcome LoadTestWithDiagnostics(const PackedStrings& chunks, LoadDetail detail) {
    LoadOutcome outcome;
    OutcomeRecorder recorder(outcome);
    outcome.test = Run(ScriptMachine(&recorder, detail), chunks);
    return outcome;
}

} // namespace tirvald
