// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Sittings.h"

#include "session/JournalFile.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tirvald {

namespace {

// Letters, digits, '-' and '.' of a host name; anything else, which a folder name might not hold, as '_'.
std::string SafeName(const std::string& name) {
    std::string safe = name.empty() ? "host" : name;
    std::replace_if(
        safe.begin(), safe.end(),
        [](char c) {
            return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.');
        },
        '_');
    return safe;
}

std::string UtcStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

std::filesystem::path CreateSittingFolder(const std::filesystem::path& root,
                                          std::chrono::system_clock::time_point start, const std::string& host,
                                          long processId) {
    std::filesystem::create_directories(root);
    const std::string base = UtcStamp(start) + '-' + SafeName(host) + '-' + std::to_string(processId);
    // Another sitting of the same process in the same second takes the next free suffix.
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path folder = root / (attempt == 0 ? base : base + '-' + std::to_string(attempt));
        if (std::filesystem::create_directory(folder)) {
            SyncFolder(root);
            return folder;
        }
    }
}

SittingInfo ReadSitting(const std::filesystem::path& folder) {
    SittingInfo info{folder, {}, false};
    const std::filesystem::path path = info.JournalPath();
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        info.reading.damage = "no journal";
        return info;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxJournalBytes) {
        info.reading.damage = "the journal is too large";
        return info;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    info.reading = ReadJournal(bytes);
    info.running = IsJournalHeld(path);
    return info;
}

std::vector<SittingInfo> ReadSittings(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            folders.push_back(entry.path());
        }
    }
    std::sort(folders.begin(), folders.end());
    std::vector<SittingInfo> sittings;
    std::transform(folders.begin(), folders.end(), std::back_inserter(sittings), ReadSitting);
    return sittings;
}

std::optional<SittingInfo> FindInterruptedSitting(const std::vector<SittingInfo>& sittings, std::uint64_t scriptHash,
                                                  const std::string& host) {
    for (auto it = sittings.rbegin(); it != sittings.rend(); ++it) {
        const std::optional<SittingReplay>& sitting = it->reading.sitting;
        // A sitting given up before the participant's entries holds nothing to go on with.
        if (!sitting || sitting->header.scriptHash != scriptHash || sitting->header.host != host ||
            (!sitting->entries && it->reading.damage.empty())) {
            continue;
        }
        if (sitting->end != SittingEnd::Open || it->running) {
            return std::nullopt;
        }
        return *it;
    }
    return std::nullopt;
}

} // namespace tirvald
