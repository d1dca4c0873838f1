// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingJournal.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// The sittings folder: one folder per sitting, named by its start time (UTC), host and process id so
// that the names sort by start time and never collide; in each its journal and, once finished, the
// report it wrote.

inline constexpr const char* kJournalFileName = "sitting.journal";
// The full plain report that a finished sitting keeps when its script asks for another one or none.
inline constexpr const char* kFullReportFileName = "sitting-report.txt";

// Whether `name` is a file a sitting's folder holds for itself, which no copy of a report may take.
// Letter case aside, as Windows compares names.
inline bool IsSittingFileName(std::string_view name) {
    const auto same = [name](std::string_view reserved) {
        return std::equal(name.begin(), name.end(), reserved.begin(), reserved.end(), [](char a, char b) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
    };
    return same(kJournalFileName) || same(kFullReportFileName);
}

// A journal larger than this is refused rather than read: no sitting writes one.
inline constexpr std::uintmax_t kMaxJournalBytes = 64U * 1024U * 1024U;

// Creates the folder of a new sitting under `root`, which is created when missing.
// Throws std::filesystem::filesystem_error when it cannot.
std::filesystem::path CreateSittingFolder(const std::filesystem::path& root,
                                          std::chrono::system_clock::time_point start, const std::string& host,
                                          long processId);

struct SittingInfo {
    std::filesystem::path folder;
    JournalReading reading;
    bool running = false; // a program holds its journal: the sitting goes on there

    std::filesystem::path JournalPath() const { return folder / kJournalFileName; }
};

// Reads the journal in `folder`.
SittingInfo ReadSitting(const std::filesystem::path& folder);

// The sittings directly under `root`, oldest first; none when it does not exist.
std::vector<SittingInfo> ReadSittings(const std::filesystem::path& root);

// The sitting to offer for resumption: the newest sitting of the script with `scriptHash` on `host`
// that a participant took part in, when it is not over and no program runs it. Its reading's damage
// says when it cannot be resumed.
std::optional<SittingInfo> FindInterruptedSitting(const std::vector<SittingInfo>& sittings, std::uint64_t scriptHash,
                                                  const std::string& host);

} // namespace tirvald
