// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/Sittings.h"

#include "files/FileInput.h"
#include "files/SystemFiles.h"
#include "session/JournalFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <iterator>
#include <limits>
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

[[noreturn]] void ThrowFolderError(const char* what, const std::filesystem::path& folder) {
    throw std::filesystem::filesystem_error(what, folder, std::error_code(errno, std::generic_category()));
}

// Creates `folder` and whatever is missing above it, each readable by its owner only. False when
// `folder` was there already.
bool CreatePrivateFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return false;
    }
    if (folder.has_relative_path() && folder.parent_path() != folder) {
        CreatePrivateFolders(folder.parent_path());
    }
    if (system_files::CreatePrivateFolder(folder)) {
        return true;
    }
    if (errno == EEXIST && std::filesystem::is_directory(folder, error)) {
        return false;
    }
    ThrowFolderError("cannot create the folder", folder);
}

// The folders directly under `root` (never a link), in the order of their names: of start times.
std::vector<std::filesystem::path> SittingFolders(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root, error)) {
        if (entry.is_directory(error) && !entry.is_symlink(error) &&
            !entry.path().filename().string().starts_with('.')) {
            folders.push_back(entry.path());
        }
    }
    // Every entry is in `root`: comparing the whole paths as strings orders them by name, at a fraction
    // of the cost of comparing them part by part.
    std::sort(folders.begin(), folders.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) { return a.native() < b.native(); });
    return folders;
}

// Enough for a header and the entries, or a last record, in one read.
constexpr std::size_t kPiece = 1024;

// The bytes of a journal from `offset`, up to `count` of them; fewer when it cannot be read.
std::string ReadPiece(InputFile& file, std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(file.ReadAt(offset, bytes.data(), count));
    return bytes;
}

// The journal's first two records, header and entries (which come right after it), read in pieces:
// whatever comes after them is not looked at.
std::string ReadFirstRecords(InputFile& file, std::uint64_t limit) {
    std::string head;
    std::size_t searched = 0;
    int lineEnds = 0;
    while (head.size() < file.GetSize() && head.size() < limit) {
        const std::string piece = ReadPiece(file, head.size(), kPiece);
        if (piece.empty()) {
            break;
        }
        head += piece;
        for (std::size_t end = head.find('\n', searched); end != std::string::npos; end = head.find('\n', end + 1)) {
            if (++lineEnds == 2) {
                head.resize(end + 1);
                return head;
            }
        }
        searched = head.size();
    }
    return head;
}

} // namespace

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

std::vector<std::filesystem::path> ListSittingFolders(const std::filesystem::path& root) {
    return SittingFolders(root);
}

std::filesystem::path CreateSittingFolder(const std::filesystem::path& root,
                                          std::chrono::system_clock::time_point start, const std::string& host,
                                          long processId) {
    CreatePrivateFolders(root);
    const std::string base = UtcStamp(start) + '-' + SafeName(host) + '-' + std::to_string(processId);
    // Another sitting of the same process in the same second takes the next free suffix.
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path folder = root / (attempt == 0 ? base : base + '-' + std::to_string(attempt));
        if (system_files::CreatePrivateFolder(folder)) {
            if (!system_files::SyncFolder(root)) {
                ThrowFolderError("cannot sync the folder", root);
            }
            return folder;
        }
        if (errno != EEXIST) {
            ThrowFolderError("cannot create the folder", folder);
        }
    }
}

void CheckSittingsFolder(const std::filesystem::path& root, long processId) {
    CreatePrivateFolders(root);
    // Whether a folder can be made here shows only by making one; a dot keeps it out of any listing.
    // Some network file systems let a folder be made but not removed: the folder is still usable, and the
    // probe left behind is removed before the next probe of this process id, or passed over for the next
    // free suffix while it cannot be.
    const std::string base = ".probe-" + std::to_string(processId);
    for (int attempt = 0;; ++attempt) {
        const std::filesystem::path probe = root / (attempt == 0 ? base : base + '-' + std::to_string(attempt));
        std::error_code error;
        std::filesystem::remove(probe, error);
        if (system_files::CreatePrivateFolder(probe)) {
            std::filesystem::remove(probe, error);
            return;
        }
        if (errno != EEXIST) {
            ThrowFolderError("cannot create a folder in", root);
        }
    }
}

SittingInfo ReadSitting(const std::filesystem::path& folder) {
    SittingInfo info{folder, {}, false};
    const std::filesystem::path path = info.JournalPath();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::is_regular_file(status)) {
        // A sitting's folder this account may not look into hides whether a journal is there at all.
        info.reading.damage =
            status.type() == std::filesystem::file_type::none ? JournalProblem::Unreadable : JournalProblem::NoJournal;
        return info;
    }
    InputFile file(path, kMaxJournalBytes, FileKind::Journal, system_files::ReadSharing::AllowWriters);
    if (file.GetProblem()) {
        info.reading.damage = file.GetProblem()->Failure() == ReadFailure::TooLarge ? JournalProblem::TooLarge
                                                                                    : JournalProblem::Unreadable;
        return info;
    }
    info.reading = ReadJournal(ReadPiece(file, 0, static_cast<std::size_t>(file.GetSize())));
    info.running = IsJournalHeld(path);
    return info;
}

std::vector<SittingInfo> ReadSittings(const std::filesystem::path& root) {
    const std::vector<std::filesystem::path> folders = SittingFolders(root);
    std::vector<SittingInfo> sittings;
    std::transform(folders.begin(), folders.end(), std::back_inserter(sittings), ReadSitting);
    return sittings;
}

SittingsOfScript FindSittingsOfScript(const std::filesystem::path& root, std::uint64_t scriptHash,
                                      const std::string& host, std::uint64_t journalLimit, const StationsAway& away) {
    SittingsOfScript found;
    std::vector<std::filesystem::path> folders = SittingFolders(root);
    std::reverse(folders.begin(), folders.end());
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path path = folder / kJournalFileName;
        // Only pieces are read before the size is weighed against the limit.
        InputFile file(path, std::numeric_limits<std::uint64_t>::max(), FileKind::Journal,
                       system_files::ReadSharing::AllowWriters);
        if (file.GetProblem()) {
            continue;
        }
        const JournalReading head = ReadJournal(ReadFirstRecords(file, journalLimit));
        if (!head.sitting) {
            continue;
        }
        const bool begunHere = head.sitting->header.host == host;
        if (begunHere && !found.lastParticipant && head.sitting->entries) {
            found.lastParticipant = head.sitting->entries;
        }
        // A sitting begun elsewhere comes into question only once it may have stopped there.
        if (head.sitting->header.scriptHash != scriptHash || (!begunHere && !away.folderNow)) {
            continue;
        }
        const std::uint64_t size = file.GetSize();
        const std::uint64_t tailStart = size > kPiece ? size - kPiece : 0;
        if (EndsOver(ReadPiece(file, tailStart, static_cast<std::size_t>(size - tailStart)))) {
            continue;
        }
        if (IsJournalHeld(path)) {
            found.running = found.running || begunHere;
            continue;
        }
        if (size > journalLimit) {
            if (begunHere) {
                found.passedOver.push_back({folder.filename().string(), size});
            }
            continue;
        }
        SittingInfo info{folder, ReadJournal(ReadPiece(file, 0, static_cast<std::size_t>(size))), false};
        const std::optional<SittingReplay>& replay = info.reading.sitting;
        const std::string& station = replay ? replay->Station() : head.sitting->header.host;
        if (station != host) {
            // Its station may still be writing: only a journal silent long enough by the folder's own
            // clock is taken for one whose station stopped. A damaged one is its station's to tell of.
            std::error_code error;
            const std::filesystem::file_time_type changed = std::filesystem::last_write_time(path, error);
            if (info.reading.IsDamaged() || error || !away.folderNow || *away.folderNow - changed < away.silence) {
                continue;
            }
        }
        // A sitting given up before the participant's entries holds nothing to go on with.
        if (replay && replay->end == SittingEnd::Open && (replay->entries || info.reading.IsDamaged())) {
            found.interrupted.push_back(std::move(info));
        }
    }
    return found;
}

} // namespace tirvald
