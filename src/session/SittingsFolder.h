// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tirvald {

// Where the sittings are kept and what the file system there can be trusted with. A lab points every
// station at one folder on its file server; the program, the tool and the proctor's view all find it
// by the same rule.

// The environment variable that names the sittings folder for every program a user starts.
inline constexpr const char* kSittingsVariable = "TIRVALD_SITTINGS";
// The key of the system-wide configuration file that names it for every user of the computer.
inline constexpr std::string_view kSittingsKey = "sittings";

// The system-wide configuration file: /etc/tirvald/tirvald.conf, or tirvald\tirvald.conf under
// %ProgramData% on Windows.
std::filesystem::path SystemConfigPath();

// The `sittings = PATH` line of a configuration file's text; lines starting with '#' or ';' are
// comments, blanks around the key and the value do not count. None when no such line has a value.
std::optional<std::filesystem::path> SittingsFolderInConfig(std::string_view text);

// The sittings folder: `option` (given on the command line) when not empty; else `environment` (the
// variable's value, null when unset) when not empty; else what the configuration file at `configFile`
// names; else `userDefault`. A configuration file that cannot be read is passed over.
std::filesystem::path ChooseSittingsFolder(const std::filesystem::path& option, const char* environment,
                                           const std::filesystem::path& configFile,
                                           const std::filesystem::path& userDefault);
// The same with this process's environment and the system-wide configuration file.
std::filesystem::path ChooseSittingsFolder(const std::filesystem::path& option,
                                           const std::filesystem::path& userDefault);

// How far the locks on a folder's files reach.
enum class LockReach {
    Honoured,         // every computer that reaches the files sees them
    ThisComputerOnly, // only programs on this computer see them: another station takes no notice
    None,             // the file system takes none, or takes two at once
};

struct SittingsFolderAbilities {
    LockReach locks = LockReach::None;
    // Whether the names made in the folder can be put on the disk at once (fsync of the folder).
    bool folderSync = false;
};

// Tries out, with a file of its own made and removed in `root`, what the file system there does with
// locks and folder syncs. None when no file can be made there, which tells nothing. Never throws.
std::optional<SittingsFolderAbilities> ProbeSittingsFolder(const std::filesystem::path& root);

// The time of the file system under `root` now, as it stamps a file written there, so that a journal's
// time of last change is weighed against the same clock whichever station wrote it; none when nothing
// can be written there.
std::optional<std::filesystem::file_time_type> FolderClockNow(const std::filesystem::path& root);

// How long the journal of a sitting on another station is to have been silent before the sitting is
// offered here: six times the longest gap between its signs of life.
inline constexpr std::chrono::seconds kSilenceBeforeMove{30};

} // namespace tirvald
