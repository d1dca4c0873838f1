// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/JournalFile.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace tirvald {

namespace {

// The error code comes from errno at the moment of the throw, so this must be called straight
// after the failing system call, before anything else can change errno.
[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Holds the journal just opened for writing; refuses one that another program holds.
system_files::Handle HoldOrRefuse(system_files::Handle file, const std::filesystem::path& path) {
    if (!file.IsOpen()) {
        ThrowErrno("cannot open " + path.string());
    }
    // Only HeldElsewhere refuses the file. Any other lock result lets the journal be used, so a
    // file system without locks still gets written.
    if (system_files::Lock(file.Get(), true) == system_files::LockResult::HeldElsewhere) {
        throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                                path.string() + " is held by another program running its sitting");
    }
    return file;
}

} // namespace

std::unique_ptr<JournalFile> JournalFile::Create(const std::filesystem::path& path) {
    system_files::Handle file = HoldOrRefuse(system_files::Handle(system_files::OpenForAppending(path, true)), path);
    // The object owns the handle before the folder sync, so a throw from the sync still closes the
    // file.
    std::unique_ptr<JournalFile> journal(new JournalFile(std::move(file), path.string()));
    // Syncing the parent folder makes the new name durable, not just the file's bytes.
    if (!system_files::SyncFolder(path.parent_path())) {
        ThrowErrno("cannot sync " + path.parent_path().string());
    }
    return journal;
}

std::unique_ptr<JournalFile> JournalFile::Open(const std::filesystem::path& path) {
    system_files::Handle file = HoldOrRefuse(system_files::Handle(system_files::OpenForAppending(path, false)), path);
    return std::unique_ptr<JournalFile>(new JournalFile(std::move(file), path.string()));
}

bool IsJournalHeld(const std::filesystem::path& path) {
    return system_files::IsLockedElsewhere(path);
}

JournalFile::JournalFile(system_files::Handle file, std::string path)
    : m_file(std::move(file))
    , m_path(std::move(path)) {}

void JournalFile::Fail(const char* what) const {
    ThrowErrno(std::string(what) + ' ' + m_path);
}

// A partial write is not an error: the loop writes the rest until the whole record is out. A
// return of zero leaves errno unset, so EIO is put there for Fail to report.
void JournalFile::Append(std::string_view record) {
    while (!record.empty()) {
        const std::ptrdiff_t written = system_files::WriteSome(m_file.Get(), record.data(), record.size());
        if (written <= 0) {
            if (written == 0) {
                errno = EIO;
            }
            Fail("cannot write");
        }
        record.remove_prefix(static_cast<std::size_t>(written));
    }
}

void JournalFile::Sync() {
    if (!system_files::SyncToDisk(m_file.Get())) {
        Fail("cannot sync");
    }
}

std::string JournalFile::ReadAll(std::uint64_t limit) const {
    system_files::HandleStatus status;
    if (!system_files::GetStatus(m_file.Get(), status)) {
        Fail("cannot read");
    }
    if (status.size > limit) {
        throw std::system_error(std::make_error_code(std::errc::file_too_large), m_path + " is too large");
    }
    // The size is checked against `limit` before the buffer is allocated.
    std::string bytes(static_cast<std::size_t>(status.size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::ptrdiff_t got = system_files::ReadAt(m_file.Get(), bytes.data() + done, bytes.size() - done, done);
        if (got < 0) {
            Fail("cannot read");
        }
        if (got == 0) {
            // A zero read means the file got shorter since its size was taken. For example, a size
            // of 100 with reads of 60 and then 0 gives 60 bytes after the resize.
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

void JournalFile::CutTo(std::uint64_t size) {
    if (!system_files::Truncate(m_file.Get(), size)) {
        Fail("cannot cut");
    }
    // The cut is synced at once, so a later append cannot land on the old length after a crash.
    Sync();
}

} // namespace tirvald
