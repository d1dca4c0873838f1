// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "files/ScrambledStringFile.h"
#include "files/ScriptObserver.h"
#include "files/TestLoader.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An author's look at a script, taken in the loader's own run: what the loader says and the slips
// that it takes without a word (a misspelt keyword, a value it reads otherwise than meant, text
// where no participant expects it), placed at the token where the author made them. It never
// changes what the loader accepts.

namespace tirvald {

enum class LintSeverity {
    Warning,   // likely wrong, the script still does what it says
    Misscored, // participants would be scored wrongly: packing refuses it unless forced
    Note,      // where the cause of the loader's error stands
    Error,     // a further error after the one that rejects the script
};

struct LintFinding {
    LintSeverity severity = LintSeverity::Warning;
    ScriptDiagnostic diagnostic; // message and token in Windows-1251
    bool afterStop = false;      // found after the error where the program stops reading
};

// The findings after that error, at most: an author fixes the first ones first.
inline constexpr std::size_t kFindingsAfterStop = 100;

struct ReviewOptions {
    // File names, in Windows-1251, that a report must not overwrite besides a packed test and the
    // sittings' journal: the script's own, for one.
    std::vector<std::string> keptFileNames;
};

// The questions that the test of an accepted script holds, summed as the walk finishes them, so
// that a summary needs no questions built (LoadDetail::Settings).
struct TestTotals {
    int questions = 0;
    int time = 0;            // seconds, in 32-bit arithmetic as CTest::GetTotalTime sums them
    std::int64_t points = 0; // summed without a wrap
};

struct ScriptReview {
    LoadOutcome outcome;               // as LoadTestWithDiagnostics gives it
    std::vector<LintFinding> findings; // the loader's warnings among them, in script order; without the error
    std::size_t errorFollowing = 0;    // findings that follow from the error, folded under it (not in `findings`)
    TestTotals totals;                 // of the test, when the script is accepted
};

/// Loads `chunks` and looks at every step of the load: for an accepted script its warnings, for a
/// rejected one what stands before its error, the notes that point at the cause, and what the
/// walk finds as it goes on after the error (the outcome is still the loader's).
ScriptReview ReviewScript(const PackedStrings& chunks, LoadDetail detail = LoadDetail::Full,
                          const ReviewOptions& options = {});
/// The same, with `alongside` hearing the very walk that the review takes, on after the error too:
/// whatever else they gather of the script costs no walk of its own.
ScriptReview ReviewScript(const PackedStrings& chunks, LoadDetail detail, const ReviewOptions& options,
                          std::span<ScriptObserver* const> alongside);

struct ScriptFileReview {
    ScriptReview review;
    std::optional<ReadProblem> problem; // why the file was not read wholly: the review is then of no use
    std::size_t chunks = 0;             // the strings the file holds
};

/// The review of the scrambled script file at `path`, walked as it is read: only the part of the
/// file that the walk still looks at is held, not the file.
ScriptFileReview ReviewScrambledFile(const std::filesystem::path& path, LoadDetail detail,
                                     const ReviewOptions& options);

/// Whether Windows-1251 bytes rather read as UTF-8: a UTF-8 byte order mark, or valid UTF-8 that
/// holds Cyrillic letters.
bool LooksLikeUtf8(std::string_view bytes);

} // namespace tirvald
