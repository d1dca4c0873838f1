// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TestLoader.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptMachine.h"

#include <new>

namespace tirvald {

namespace {

// Chunks after the first one Feed refuses are never fed, but Finish still runs and decides the
// result.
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
    return LoadTestFromFile(path, nullptr).test;
}

FileLoad LoadTestFromFile(const std::filesystem::path& path, Fnv1aHash* hash) {
    ScriptMachine machine(nullptr);
    bool feeding = true;
    const char* lastChunk = nullptr;
    // The callback returns where in `strings` the machine still needs bytes. That is HeldFrom when
    // the machine holds some, otherwise the start of the last chunk fed, which is null before any
    // chunk.
    std::optional<ReadProblem> problem = StreamScrambledFile(path, hash, [&](std::string_view strings) {
        for (const std::string_view chunk : PackedStrings(strings, nullptr)) {
            // `feeding` outlives each call of the callback, so after one refusal no chunk of any
            // later call is fed.
            if (!feeding) {
                break;
            }
            feeding = machine.Feed(chunk);
            lastChunk = chunk.data();
        }
        const char* const held = machine.HeldFrom();
        return held != nullptr ? held : lastChunk;
    });
    // A read problem returns no test, whatever the machine built.
    if (problem) {
        return {nullptr, std::move(problem)};
    }
    // A script too large for memory is a script that does not load, not a crash.
    try {
        return {machine.Finish(), std::nullopt};
    } catch (const std::bad_alloc&) {
        return {nullptr, std::nullopt};
    }
}

LoadOutcome LoadTestWithDiagnostics(const std::vector<std::string>& chunks) {
    LoadOutcome outcome;
    // The recorder lives past Run, which owns the machine that reports into it.
    OutcomeRecorder recorder(outcome);
    outcome.test = Run(ScriptMachine(&recorder), chunks);
    return outcome;
}

// As above, with `detail` handed to the machine.
LoadOutcome LoadTestWithDiagnostics(const PackedStrings& chunks, LoadDetail detail) {
    LoadOutcome outcome;
    OutcomeRecorder recorder(outcome);
    outcome.test = Run(ScriptMachine(&recorder, detail), chunks);
    return outcome;
}

} // namespace tirvald
