// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileHash.h"
#include "files/FileInput.h"
#include "files/PackedStrings.h"
#include "files/ScriptFinding.h"
#include "model/CTest.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tirvald {

// A place in a script: the chunk (string of the scrambled file) and the byte offset in it.
struct ScriptPosition {
    std::size_t chunk = 0;
    std::size_t offset = 0;

    bool operator==(const ScriptPosition&) const = default;
};

// Something the loader or the lint has to say about a script, for an author: the rule by its kind
// and the values the words name (see files/ScriptFinding.h), and the token it concerns, in
// Windows-1251. A script that ends unaccepted, or a file with no chunk, is placed at the end of
// the last chunk, with no token.
struct ScriptDiagnostic {
    ScriptPosition position;
    FindingKind kind = FindingKind::NoScriptText;
    std::vector<std::string> arguments{};
    std::string token{};
    FindingLikeness likeness{}; // for the kinds that tell what a word is like
    std::size_t following = 0;  // findings in the questions after it that follow from it
    std::size_t foldedHere = 0; // findings at its place that follow from it, folded under it

    bool operator==(const ScriptDiagnostic&) const = default;
};

struct LoadOutcome {
    std::unique_ptr<CTest> test;            // none when the script is rejected
    std::optional<ScriptDiagnostic> error;  // why and where it was rejected
    std::vector<ScriptDiagnostic> warnings; // an accepted script's likely mistakes
};

// How much of a test the loader builds: all of it, or only what a summary of it shows: the
// questions with their values, without their texts and answers, which hold most of a large
// test's memory; or its settings alone, with no questions at all, for a walk whose observer takes
// what it needs of each question as the walk finishes it.
enum class LoadDetail { Full, Summary, Settings };

/// The test of the scrambled script at `path`, or none when the file yields no script or the
/// script breaks a rule. Silent: says nothing about why.
std::unique_ptr<CTest> LoadTest(const std::filesystem::path& path);

struct FileLoad {
    std::unique_ptr<CTest> test;        // none when the file is not read or its script is rejected
    std::optional<ReadProblem> problem; // why the file was not read; none when it was
};
/// The same test, walked while the file is read and decoded: of the file's text only what the walk
/// still needs is held, never the whole. `hash`, when given, is fed every byte of the file.
FileLoad LoadTestFromFile(const std::filesystem::path& path, Fnv1aHash* hash);

/// The same loader over chunks already read, telling why and where a script was rejected and
/// what looks like a mistake in an accepted one.
LoadOutcome LoadTestWithDiagnostics(const std::vector<std::string>& chunks);
LoadOutcome LoadTestWithDiagnostics(const PackedStrings& chunks, LoadDetail detail = LoadDetail::Full);

} // namespace tirvald
