// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <new>
#include <string>
#include <utility>

namespace tirvald::system_files {

namespace {

// Opens `path` a folder at a time, each relative to the one before, for a path longer than the
// system takes in one call (a file thousands of folders deep). Links are followed as a single
// call would follow them.
int OpenInSteps(const std::string& path, int flags) {
    int folder = path.starts_with('/') ? ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
    std::size_t start = 0;
    while (folder != -1) {
        start = path.find_first_not_of('/', start);
        const std::size_t end = start == std::string::npos ? std::string::npos : path.find('/', start);
        // A path ending in "/" names the folder itself.
        const std::string name = start == std::string::npos ? "." : path.substr(start, end - start);
        const bool last = end == std::string::npos || path.find_first_not_of('/', end) == std::string::npos;
        const int next = ::openat(folder, name.c_str(), last ? flags : O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int cause = errno;
        if (folder != AT_FDCWD) {
            ::close(folder);
        }
        errno = cause;
        if (last || next == -1) {
            return next;
        }
        folder = next;
        start = end;
    }
    return -1;
}

} // namespace

// POSIX keeps no program from writing a file another has open: the sharing is Windows' concern.
int OpenForReading(const std::filesystem::path& path, ReadSharing) {
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int handle = ::open(path.c_str(), kFlags);
    return handle == -1 && errno == ENAMETOOLONG ? OpenInSteps(path.native(), kFlags) : handle;
}

HeldFolder::HeldFolder(std::filesystem::path folder)
    : m_folder(std::move(folder))
    , m_handle(::open(m_folder.empty() ? "." : m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

int HeldFolder::OpenForReading(const std::filesystem::path& path, ReadSharing sharing) const {
    const std::string& whole = path.native();
    const std::string& folder = m_folder.native();
    const std::size_t below = folder.ends_with('/') ? folder.size() : folder.size() + 1;
    if (!m_handle.IsOpen() || folder.empty() || whole.size() <= below || !whole.starts_with(folder) ||
        whole[below - 1] != '/' || whole[below] == '/') {
        return system_files::OpenForReading(path, sharing);
    }
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const int handle = ::openat(m_handle.Get(), whole.c_str() + below, kFlags);
    return handle == -1 && errno == ENAMETOOLONG ? OpenInSteps(whole, kFlags) : handle;
}

int CreateExclusively(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
}

int OpenExistingForWriting(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

bool SharesWithGroup(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.empty() ? "." : folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           (info.st_mode & S_ISGID) != 0;
}

int OpenForAppending(const std::filesystem::path& path, bool create) {
    const mode_t mode = create && SharesWithGroup(path.parent_path()) ? 0640 : 0600;
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0),
                  mode);
}

bool CreatePrivateFolder(const std::filesystem::path& path) {
    // The group's read goes through a default ACL's mask too, which the mode asked for here sets.
    return ::mkdir(path.c_str(), SharesWithGroup(path.parent_path()) ? 0750 : 0700) == 0;
}

bool GetStatus(int handle, HandleStatus& status) {
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        return false;
    }
    status.regular = S_ISREG(info.st_mode);
    status.size = status.regular ? static_cast<std::uint64_t>(info.st_size) : 0;
    status.identity = (static_cast<std::uint64_t>(info.st_dev) << 48U) ^ static_cast<std::uint64_t>(info.st_ino);
    status.modifiedSeconds = static_cast<std::int64_t>(info.st_mtime);
    return true;
}

std::ptrdiff_t ReadAt(int handle, char* into, std::size_t count, std::uint64_t offset) {
    ssize_t done = 0;
    do {
        done = ::pread(handle, into, count, static_cast<off_t>(offset));
    } while (done < 0 && errno == EINTR);
    return done;
}

std::ptrdiff_t WriteSome(int handle, const char* bytes, std::size_t count) {
    ssize_t done = 0;
    do {
        done = ::write(handle, bytes, count);
    } while (done < 0 && errno == EINTR);
    return done;
}

bool SyncToDisk(int handle) {
    return ::fsync(handle) == 0;
}

bool Truncate(int handle, std::uint64_t size) {
    int result = 0;
    do {
        result = ::ftruncate(handle, static_cast<off_t>(size));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool Close(int handle) {
    return ::close(handle) == 0;
}

LockResult Lock(int handle, bool exclusive) {
    while (::flock(handle, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EINTR) {
            return errno == EWOULDBLOCK ? LockResult::HeldElsewhere : LockResult::Unsupported;
        }
    }
    return LockResult::Taken;
}

bool IsLockedElsewhere(const std::filesystem::path& path) {
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return false;
    }
    // A shared lock is refused only where a program holds the file to write it; closing lets it go.
    const bool held = Lock(handle, false) == LockResult::HeldElsewhere;
    ::close(handle);
    return held;
}

bool LocksStayOnThisComputer(const std::filesystem::path& folder) {
    // The kernel keeps a FUSE file system's locks itself unless the file system takes them over, which
    // none of the network ones does: they never reach the server.
    constexpr long kFuseMagic = 0x65735546;
    struct statfs info {};
    return ::statfs(folder.c_str(), &info) == 0 && static_cast<long>(info.f_type) == kFuseMagic;
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) {
        return false;
    }
    const bool synced = ::fsync(handle) == 0;
    const int error = errno;
    ::close(handle);
    errno = error;
    return synced;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
        return name;
    }
    return "host";
}

long ProcessId() {
    return static_cast<long>(::getpid());
}

std::shared_ptr<char[]> AllocateFileBuffer(std::size_t size) {
#ifdef MADV_HUGEPAGE
    // Large pages must start on their own boundary: one more page's worth is mapped to find it.
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    if (size >= kLargePage) {
        const std::size_t mapped = size + kLargePage;
        void* const region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto address = reinterpret_cast<std::uintptr_t>(region);
        auto* const aligned = reinterpret_cast<char*>((address + kLargePage - 1) & ~(kLargePage - 1));
        // Only a hint: without large pages the buffer is as good as any other.
        madvise(aligned, size, MADV_HUGEPAGE);
        return {aligned, [region, mapped](char*) { munmap(region, mapped); }};
    }
#endif
    return std::make_shared_for_overwrite<char[]>(size);
}

} // namespace tirvald::system_files
