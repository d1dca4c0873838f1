// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// The few file calls that the standard library cannot make safely (opening without blocking,
// creating without following a link, flushing to disk, replacing a file in one step, holding a
// file against other programs), one implementation per platform. Every system call of the core
// goes through here. A failure returns -1 or false and leaves the cause in errno.

namespace tirvald::system_files {

/// Who else may write a file while it is open for reading.
enum class ReadSharing {
    DenyWriters,  // nobody writes it meanwhile, where the system can keep them off (Windows)
    AllowWriters, // a file another program is appending to, such as a running sitting's journal
};

/// Opens for reading without blocking, so that a FIFO or a device cannot stall the open; a path
/// longer than the system takes in one call is opened too.
int OpenForReading(const std::filesystem::path& path, ReadSharing sharing = ReadSharing::DenyWriters);
/// Creates a new file for writing: fails when the name exists, and never through a link.
/// Mode 0644 less the umask.
int CreateExclusively(const std::filesystem::path& path);
/// Opens an existing file for writing as it is, without truncating or replacing it.
int OpenExistingForWriting(const std::filesystem::path& path);
/// Opens a file to read it and to append to it, never through a link; with `create`, creates it,
/// failing when the name exists, readable and writable by its owner only (and readable by the group of
/// a folder that shares with its group).
int OpenForAppending(const std::filesystem::path& path, bool create);
/// Creates a folder readable by its owner only (and by the group of a parent folder that shares with
/// its group); false (errno EEXIST) when the name exists.
bool CreatePrivateFolder(const std::filesystem::path& path);
/// Whether `folder` hands its group on to what is created in it (the setgid bit on POSIX): a lab's
/// shared folder, whose group (the proctors) may then read the private files made there, though no
/// one else may. False on Windows, where a folder's inherited permissions say who reads.
bool SharesWithGroup(const std::filesystem::path& folder);

struct HandleStatus {
    bool regular = false;
    std::uint64_t size = 0;
    // Tells the file apart from another one put in its place under the same name (device and inode,
    // or volume and file index); 0 where the system gives none.
    std::uint64_t identity = 0;
    // When its bytes last changed, in seconds since 1970 by the clock of the computer that keeps it.
    std::int64_t modifiedSeconds = 0;
};
bool GetStatus(int handle, HandleStatus& status);

/// Bytes read from `offset` on, leaving any position the handle keeps where it was, or -1.
std::ptrdiff_t ReadAt(int handle, char* into, std::size_t count, std::uint64_t offset);
/// Bytes written, or -1.
std::ptrdiff_t WriteSome(int handle, const char* bytes, std::size_t count);
/// Puts what was written to the file on the disk, so that it reads back after a power cut.
bool SyncToDisk(int handle);
/// Cuts the file to its first `size` bytes.
bool Truncate(int handle, std::uint64_t size);
bool Close(int handle);

/// How taking a lock on a file came out.
enum class LockResult {
    Taken,
    HeldElsewhere, // another program holds the file
    Unsupported,   // the file system cannot lock: the file is used without that guard
};
/// Holds the open file against other programs until it is closed (exclusive), or checks that
/// none holds it to write (shared). Never waits. The lock goes with the process: a crash frees it.
LockResult Lock(int handle, bool exclusive);
/// Whether another program holds the file at `path` with an exclusive lock.
bool IsLockedElsewhere(const std::filesystem::path& path);
/// Whether the locks on files under `folder` are kept by this computer alone, unseen by programs on
/// other computers that reach the same files: a user-space file system (FUSE, such as an SFTP mount)
/// takes them without asking its server.
bool LocksStayOnThisComputer(const std::filesystem::path& folder);

/// Puts the file `from` in the place of `to` in one step, replacing a file or link there.
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
/// Makes the names created, renamed or removed in `folder` last across a power cut, where the
/// system needs that (POSIX); true where it does not. Whoever depends on the name checks the result.
bool SyncFolder(const std::filesystem::path& folder);

/// The name of this computer, or "host" when the system gives none.
std::string HostName();
/// The id of this process.
long ProcessId();

/// Uninitialised memory for a whole file's bytes. Where the system can, it is asked for in large
/// pages: touching a big buffer page by page for the first time costs more than reading the file.
/// Throws std::bad_alloc.
std::shared_ptr<char[]> AllocateFileBuffer(std::size_t size);

/// Owns a handle of the calls above and closes it when it goes.
class Handle {
public:
    Handle() = default;
    explicit Handle(int handle)
        : m_handle(handle) {}
    Handle(Handle&& other) noexcept
        : m_handle(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    int Get() const { return m_handle; }
    bool IsOpen() const { return m_handle >= 0; }
    int Release();

private:
    int m_handle = -1;
};

/// A folder held open while many files below it are opened by their whole paths: where the system
/// can (POSIX), each is opened relative to the folder, so that the folder's own path is looked up
/// once and not at every open. A path not below the folder, or a folder that could not be held, is
/// opened as OpenForReading opens it.
class HeldFolder {
public:
    explicit HeldFolder(std::filesystem::path folder);

    /// OpenForReading of `path`.
    int OpenForReading(const std::filesystem::path& path, ReadSharing sharing) const;

private:
    std::filesystem::path m_folder;
    Handle m_handle;
};

} // namespace tirvald::system_files
