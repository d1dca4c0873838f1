// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileOutput.h"

#include "files/FileError.h"
#include "files/Windows1251.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>

namespace tirvald {

namespace {

namespace fs = std::filesystem;

// A function-local static, made on first use and shared by every OutputFile; empty until
// SetBeforeReplace sets it.
OutputFile::BeforeReplace& BeforeReplaceHook() {
    static OutputFile::BeforeReplace hook;
    return hook;
}

// A name no one else picks: hidden, in the target's folder, so that the rename stays on one
// file system.
fs::path TemporaryNameBeside(const fs::path& target) {
    std::random_device random;
    // Two random 32-bit values printed as eight hex digits each: 16 characters and the terminator
    // fit exactly.
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%08x%08x", random(), random());
    return target.parent_path() / (std::string(".tirvald-") + suffix + ".tmp");
}

// An absolute path for the disk-full message; the path as given when it cannot be made absolute.
std::string FullPath(const fs::path& path) {
    std::error_code ignored;
    const auto absolute = fs::absolute(path, ignored);
    return PathToWindows1251(absolute.empty() ? path : absolute);
}

// True when something stands at the path that is neither a regular file nor a link: a folder, a
// FIFO, a device.
bool IsSpecial(fs::file_status status) {
    return fs::exists(status) && !fs::is_regular_file(status) && !fs::is_symlink(status);
}

} // namespace

void OutputFile::SetBeforeReplace(BeforeReplace hook) {
    BeforeReplaceHook() = std::move(hook);
}

// Chooses how to write: straight into a special file, else through a hidden temporary beside the
// target that Close renames over it.
OutputFile::OutputFile(const fs::path& path, std::string displayName, ExistingName existing, FileReaders readers)
    : m_target(path)
    , m_displayName(std::move(displayName)) {
    std::error_code ignored;
    const fs::file_status name = fs::symlink_status(path, ignored);
    // With WriteInPlace a link to a regular file is resolved, so that the rename replaces the file
    // it points to, not the link; a link to a special file is written through directly.
    if (existing == ExistingName::WriteInPlace && fs::is_symlink(name)) {
        const fs::file_status linked = fs::status(path, ignored);
        if (IsSpecial(linked)) {
            OpenInPlace(path);
            return;
        }
        if (fs::is_regular_file(linked)) {
            m_target = fs::canonical(path, ignored);
            // canonical gives an empty path when it fails; then the link itself is the target.
            if (m_target.empty()) {
                m_target = path;
            }
        }
    }
    if (IsSpecial(name)) {
        // Replace refuses to write into a folder or device rather than replace it.
        if (existing == ExistingName::Replace) {
            throw FileError(FileErrorCause::AccessDenied, m_displayName);
        }
        OpenInPlace(path);
        return;
    }
    CreateTemporary(readers);
}

// When Close never reached the rename, the temporary is still named here and is closed and
// removed; after a whole Close m_temporary is empty and nothing is removed.
OutputFile::~OutputFile() {
    if (!m_temporary.empty()) {
        m_file = {};
        std::error_code ignored;
        fs::remove(m_temporary, ignored);
    }
}

void OutputFile::OpenInPlace(const fs::path& path) {
    m_file = system_files::Handle(system_files::OpenExistingForWriting(path));
    if (!m_file.IsOpen()) {
        ThrowCreateFailure(errno);
    }
}

void OutputFile::CreateTemporary(FileReaders readers) {
    // Exclusive creation fails with EEXIST on a name taken since it was chosen; up to 100 fresh
    // names are tried, and any other error ends the tries at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = TemporaryNameBeside(m_target);
        m_file = system_files::Handle(system_files::CreateExclusively(candidate));
        if (m_file.IsOpen()) {
            m_temporary = candidate;
            if (readers == FileReaders::OwnerOnly) {
                // Before a byte is written, and kept by the rename. A file system without
                // permissions (a FAT stick) refuses; there was nothing to keep from others there.
                // The group of a folder that shares with its group reads as well.
                std::error_code ignored;
                const fs::perms group =
                    system_files::SharesWithGroup(m_target.parent_path()) ? fs::perms::group_read : fs::perms::none;
                fs::permissions(candidate, fs::perms::owner_read | fs::perms::owner_write | group,
                                fs::perm_options::replace, ignored);
            }
            return;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    // errno is what the last failed creation left.
    ThrowCreateFailure(errno);
}

// Writes may be partial, so the loop goes on until every byte is out; a write that fails or writes
// nothing is told as a full disk.
void OutputFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::ptrdiff_t written = system_files::WriteSome(m_file.Get(), bytes.data(), bytes.size());
        if (written <= 0) {
            ThrowDiskFull();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// For a file written in place only the close is checked; a temporary is synced, closed, shown to
// the hook, renamed over the target, and then its folder is synced.
void OutputFile::Close() {
    if (m_temporary.empty()) {
        if (!system_files::Close(m_file.Release())) {
            ThrowDiskFull();
        }
        return;
    }
    const bool synced = system_files::SyncToDisk(m_file.Get());
    // The handle is closed even when the sync failed, before the throw.
    if (!system_files::Close(m_file.Release()) || !synced) {
        ThrowDiskFull();
    }
    if (BeforeReplaceHook()) {
        BeforeReplaceHook()(m_temporary);
    }
    if (!system_files::Replace(m_temporary, m_target)) {
        ThrowCreateFailure(errno);
    }
    // Cleared only after the rename, so the destructor removes the temporary on each failure
    // before it, never the renamed file.
    m_temporary.clear();
    system_files::SyncFolder(m_target.parent_path());
}

void OutputFile::ThrowCreateFailure(int errorNumber) const {
    throw FileError(FileError::CauseFromErrno(errorNumber), m_displayName);
}

// The disk-full message names the target's full path, not the display name.
void OutputFile::ThrowDiskFull() const {
    throw FileError(FileErrorCause::DiskFull, FullPath(m_target));
}

// With a temporary, the destructor discards it when Write or Close throws, so the target gets the
// bytes only when both succeed.
void WriteWholeFile(const fs::path& path, std::string_view bytes, const std::string& displayName,
                    ExistingName existing) {
    OutputFile file(path, displayName, existing);
    file.Write(bytes);
    file.Close();
}

} // namespace tirvald
