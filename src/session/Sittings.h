// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingJournal.h"
#include "session/SittingsFolder.h"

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
// report it wrote. The folders are readable by their owner only.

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

// `time` as a sitting folder's name begins with it, to the second: 20260102T030405Z.
std::string UtcStamp(std::chrono::system_clock::time_point time);

// Creates the folder of a new sitting under `root`; `root` and the folders above it are created when
// missing. Throws std::filesystem::filesystem_error when it cannot.
std::filesystem::path CreateSittingFolder(const std::filesystem::path& root,
                                          std::chrono::system_clock::time_point start, const std::string& host,
                                          long processId);

// Makes sure that sittings can be journalled under `root`: creates it as CreateSittingFolder does,
// then creates and removes a folder in it. Throws std::filesystem::filesystem_error when it cannot.
void CheckSittingsFolder(const std::filesystem::path& root, long processId);

struct SittingInfo {
    std::filesystem::path folder;
    JournalReading reading;
    bool running = false; // a program holds its journal: the sitting goes on there

    std::filesystem::path JournalPath() const { return folder / kJournalFileName; }
};

// Reads the journal in `folder`, whole.
SittingInfo ReadSitting(const std::filesystem::path& folder);

// The folders of the sittings directly under `root` (never a link), in name order, which is oldest first;
// none when it does not exist.
std::vector<std::filesystem::path> ListSittingFolders(const std::filesystem::path& root);

// The sittings directly under `root`, oldest first; none when it does not exist.
std::vector<SittingInfo> ReadSittings(const std::filesystem::path& root);

// What the start of a sitting needs to know of the sittings folder about one script on this host.
struct SittingsOfScript {
    // Every interrupted sitting of the script that a participant took part in, newest first, read
    // whole; a damaged one's reading says why it cannot be resumed. Those whose station is this host,
    // and those of other stations that may move here (see StationsAway).
    std::vector<SittingInfo> interrupted;
    // A sitting of the script goes on in another program on this host.
    bool running = false;
    // The participant of the newest sitting on this host, of any script; none before the first.
    std::optional<ParticipantEntries> lastParticipant;
    struct PassedOver {
        std::string folderName;
        std::uint64_t size = 0; // the journal's, in bytes
    };
    // The journals of interrupted sittings of the script not read: larger than a sitting can write.
    std::vector<PassedOver> passedOver;
};

// When a sitting whose station is another host may go on here: its journal is held by nobody and has
// not changed for `silence` by the clock of the folder's file system, which stood at `folderNow` when
// the look began. A station that runs a sitting writes to its journal at least every few seconds, so
// a silence this long means the station stopped. Without `folderNow` no sitting moves.
struct StationsAway {
    std::optional<std::filesystem::file_time_type> folderNow;
    std::chrono::seconds silence = kSilenceBeforeMove;
};

// Looks through the sittings under `root` for those of the script with `scriptHash` on `host`, reading
// of each journal only what that needs: its first records, and the last one, which tells a sitting
// that is over. Only an interrupted sitting of the script is read whole, and only when it is at most
// `journalLimit` bytes; one begun on another host is offered only as `away` allows.
SittingsOfScript FindSittingsOfScript(const std::filesystem::path& root, std::uint64_t scriptHash,
                                      const std::string& host, std::uint64_t journalLimit,
                                      const StationsAway& away = {});

} // namespace tirvald
