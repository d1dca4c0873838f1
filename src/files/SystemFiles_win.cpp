// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <climits>

namespace tirvald::system_files {

namespace {

// The errno value whose cause matches a system error code of a failed call.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

// The C runtime reports a file that another program holds open as EACCES; the system's own
// code tells the two apart.
int WithSharingViolation(int handle) {
    if (handle < 0 && (_doserrno == ERROR_SHARING_VIOLATION || _doserrno == ERROR_LOCK_VIOLATION)) {
        errno = EBUSY;
    }
    return handle;
}

unsigned int Chunk(std::size_t count) {
    return static_cast<unsigned int>(std::min<std::size_t>(count, INT_MAX));
}

// A byte far past the end of any file is locked, so that the lock keeps no reader from its bytes.
OVERLAPPED LockedByte() {
    OVERLAPPED at{};
    at.Offset = 0xFFFFFFFEu;
    at.OffsetHigh = 0x7FFFFFFFu;
    return at;
}

} // namespace

// Windows has no FIFOs that a name can stall an open on, and creating a file never follows a link.
int OpenForReading(const std::filesystem::path& path, ReadSharing sharing) {
    int handle = -1;
    _wsopen_s(&handle, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT,
              sharing == ReadSharing::DenyWriters ? _SH_DENYWR : _SH_DENYNO, 0);
    return WithSharingViolation(handle);
}

// Windows opens by whole paths only: the folder is not held.
HeldFolder::HeldFolder(std::filesystem::path folder)
    : m_folder(std::move(folder)) {}

int HeldFolder::OpenForReading(const std::filesystem::path& path, ReadSharing sharing) const {
    return system_files::OpenForReading(path, sharing);
}

// Not shared while it is written: other programs can neither read nor write it meanwhile.
int CreateExclusively(const std::filesystem::path& path) {
    int handle = -1;
    _wsopen_s(&handle, path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYRW,
              _S_IREAD | _S_IWRITE);
    return WithSharingViolation(handle);
}

int OpenExistingForWriting(const std::filesystem::path& path) {
    int handle = -1;
    _wsopen_s(&handle, path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    return WithSharingViolation(handle);
}

// Shared with readers and with other writers: the lock, not the sharing, keeps a second writer off,
// and a lock outlives no crash.
int OpenForAppending(const std::filesystem::path& path, bool create) {
    int handle = -1;
    _wsopen_s(&handle, path.c_str(), _O_RDWR | _O_APPEND | _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT | _O_EXCL : 0),
              _SH_DENYNO, _S_IREAD | _S_IWRITE);
    return WithSharingViolation(handle);
}

// A new folder takes the access its parent passes on; a private one is the profile's folder's default.
bool CreatePrivateFolder(const std::filesystem::path& path) {
    return _wmkdir(path.c_str()) == 0;
}

bool GetStatus(int handle, HandleStatus& status) {
    struct _stat64 info {};
    if (_fstat64(handle, &info) != 0) {
        return false;
    }
    status.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    status.size = status.regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    status.modifiedSeconds = static_cast<std::int64_t>(info.st_mtime);
    // _fstat64 gives no inode on Windows: the volume and the file index tell the file instead.
    BY_HANDLE_FILE_INFORMATION file{};
    if (GetFileInformationByHandle(reinterpret_cast<HANDLE>(_get_osfhandle(handle)), &file) != 0) {
        status.identity = (static_cast<std::uint64_t>(file.dwVolumeSerialNumber) << 32U) ^
                          (static_cast<std::uint64_t>(file.nFileIndexHigh) << 32U) ^ file.nFileIndexLow;
    }
    return true;
}

std::ptrdiff_t ReadAt(int handle, char* into, std::size_t count, std::uint64_t offset) {
    const __int64 position = _telli64(handle);
    if (position < 0 || _lseeki64(handle, static_cast<__int64>(offset), SEEK_SET) < 0) {
        return -1;
    }
    const int done = _read(handle, into, Chunk(count));
    const int error = errno;
    _lseeki64(handle, position, SEEK_SET);
    errno = error;
    return done;
}

std::ptrdiff_t WriteSome(int handle, const char* bytes, std::size_t count) {
    return _write(handle, bytes, Chunk(count));
}

bool SyncToDisk(int handle) {
    return _commit(handle) == 0;
}

bool Truncate(int handle, std::uint64_t size) {
    return _chsize_s(handle, static_cast<__int64>(size)) == 0;
}

bool Close(int handle) {
    return _close(handle) == 0;
}

LockResult Lock(int handle, bool exclusive) {
    OVERLAPPED at = LockedByte();
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(handle));
    if (LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0, 1, 0, &at)) {
        return LockResult::Taken;
    }
    const DWORD error = GetLastError();
    errno = ErrnoOf(error);
    return error == ERROR_LOCK_VIOLATION ? LockResult::HeldElsewhere : LockResult::Unsupported;
}

bool IsLockedElsewhere(const std::filesystem::path& path) {
    int handle = -1;
    _wsopen_s(&handle, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    if (handle < 0) {
        return false;
    }
    // A shared lock is refused only where a program holds the file to write it; closing lets it go.
    const bool held = Lock(handle, false) == LockResult::HeldElsewhere;
    _close(handle);
    return held;
}

bool SharesWithGroup(const std::filesystem::path&) {
    return false;
}

// A Windows share (SMB) keeps byte-range locks on the server, where every computer sees them.
bool LocksStayOnThisComputer(const std::filesystem::path&) {
    return false;
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    const DWORD error = GetLastError();
    errno = ErrnoOf(error);
    // Replacing a file that another program holds open without sharing is refused as access
    // denied; opening it with every kind of sharing tells that case apart from a real refusal.
    if (error == ERROR_ACCESS_DENIED) {
        const HANDLE probe =
            CreateFileW(to.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            CloseHandle(probe);
        } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
            errno = EBUSY;
        }
    }
    return false;
}

// MOVEFILE_WRITE_THROUGH has already made a move last, and a new name lasts with its file's data.
bool SyncFolder(const std::filesystem::path&) {
    return true;
}

std::string HostName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    if (GetComputerNameA(name, &size) && size > 0) {
        return {name, size};
    }
    return "host";
}

long ProcessId() {
    return static_cast<long>(_getpid());
}

std::shared_ptr<char[]> AllocateFileBuffer(std::size_t size) {
    return std::make_shared_for_overwrite<char[]>(size);
}

} // namespace tirvald::system_files
