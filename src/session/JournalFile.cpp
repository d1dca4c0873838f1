// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/JournalFile.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tirvald {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// How a lock on a journal came out.
enum class Hold { Taken, HeldElsewhere, Unsupported };

#ifdef _WIN32
int OpenJournal(const std::filesystem::path& path, int creation) {
    return _wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT | creation, _S_IREAD | _S_IWRITE);
}

int OpenToLook(const std::filesystem::path& path) {
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

// A byte far past the end of any journal is locked, so that the lock keeps no reader from its records.
OVERLAPPED LockedByte() {
    OVERLAPPED at{};
    at.Offset = 0xFFFFFFFEu;
    at.OffsetHigh = 0x7FFFFFFFu;
    return at;
}

Hold Lock(int descriptor, bool exclusive) {
    OVERLAPPED at = LockedByte();
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    if (LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0, 1, 0, &at)) {
        return Hold::Taken;
    }
    return GetLastError() == ERROR_LOCK_VIOLATION ? Hold::HeldElsewhere : Hold::Unsupported;
}

void CloseDescriptor(int descriptor) {
    _close(descriptor);
}
#else
int OpenJournal(const std::filesystem::path& path, int creation) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | creation, 0644);
}

int OpenToLook(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
}

Hold Lock(int descriptor, bool exclusive) {
    while (::flock(descriptor, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno == EWOULDBLOCK ? Hold::HeldElsewhere : Hold::Unsupported;
        }
    }
    return Hold::Taken;
}

void CloseDescriptor(int descriptor) {
    ::close(descriptor);
}
#endif

// Holds the journal just opened for writing; refuses one that another program holds.
void HoldOrRefuse(int descriptor, const std::filesystem::path& path) {
    if (Lock(descriptor, true) == Hold::HeldElsewhere) {
        CloseDescriptor(descriptor);
        throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                                path.string() + " is held by another program running its sitting");
    }
}

} // namespace

std::unique_ptr<JournalFile> JournalFile::Create(const std::filesystem::path& path) {
#ifdef _WIN32
    const int descriptor = OpenJournal(path, _O_CREAT | _O_EXCL);
#else
    const int descriptor = OpenJournal(path, O_CREAT | O_EXCL);
#endif
    if (descriptor < 0) {
        ThrowErrno("cannot create " + path.string());
    }
    HoldOrRefuse(descriptor, path);
    std::unique_ptr<JournalFile> file(new JournalFile(descriptor, path.string()));
    SyncFolder(path.parent_path());
    return file;
}

std::unique_ptr<JournalFile> JournalFile::Open(const std::filesystem::path& path) {
    const int descriptor = OpenJournal(path, 0);
    if (descriptor < 0) {
        ThrowErrno("cannot open " + path.string());
    }
    HoldOrRefuse(descriptor, path);
    return std::unique_ptr<JournalFile>(new JournalFile(descriptor, path.string()));
}

bool IsJournalHeld(const std::filesystem::path& path) {
    const int descriptor = OpenToLook(path);
    if (descriptor < 0) {
        return false;
    }
    // A shared lock is refused only where a program holds the journal to write it; closing lets it go.
    const bool held = Lock(descriptor, false) == Hold::HeldElsewhere;
    CloseDescriptor(descriptor);
    return held;
}

JournalFile::JournalFile(int descriptor, std::string path)
    : m_descriptor(descriptor)
    , m_path(std::move(path)) {}

JournalFile::~JournalFile() {
    CloseDescriptor(m_descriptor);
}

void JournalFile::Append(std::string_view record) {
    while (!record.empty()) {
#ifdef _WIN32
        const auto written = _write(m_descriptor, record.data(), static_cast<unsigned>(record.size()));
#else
        const auto written = ::write(m_descriptor, record.data(), record.size());
#endif
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("cannot write " + m_path);
        }
        record.remove_prefix(static_cast<std::size_t>(written));
    }
}

void JournalFile::Sync() {
#ifdef _WIN32
    const int result = _commit(m_descriptor);
#elif defined(__APPLE__)
    const int result = ::fsync(m_descriptor);
#else
    const int result = ::fdatasync(m_descriptor);
#endif
    if (result != 0) {
        ThrowErrno("cannot sync " + m_path);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno("cannot open " + folder.string());
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0) {
        errno = error;
        ThrowErrno("cannot sync " + folder.string());
    }
#else
    (void)folder;
#endif
}

std::string HostName() {
#ifdef _WIN32
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    if (GetComputerNameA(name, &size) && size > 0) {
        return {name, size};
    }
#else
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
        return name;
    }
#endif
    return "host";
}

long ProcessId() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

} // namespace tirvald
