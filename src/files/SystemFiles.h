// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

// The few file calls that the standard library cannot make safely (opening without blocking,
// creating without following a link, flushing to disk, replacing a file in one step), one
// implementation per platform. A failure returns -1 or false and leaves the cause in errno.

namespace tirvald::system_files {

/// Opens for reading without blocking, so that a FIFO or a device cannot stall the open.
int OpenForReading(const std::filesystem::path& path);
/// Creates a new file for writing: fails when the name exists, and never through a link.
/// Mode 0644 less the umask.
int CreateExclusively(const std::filesystem::path& path);
/// Opens an existing file for writing as it is, without truncating or replacing it.
int OpenExistingForWriting(const std::filesystem::path& path);

struct HandleStatus {
    bool regular = false;
    std::uint64_t size = 0;
};
bool GetStatus(int handle, HandleStatus& status);

/// Bytes read or written, or -1.
std::ptrdiff_t ReadSome(int handle, char* into, std::size_t count);
std::ptrdiff_t WriteSome(int handle, const char* bytes, std::size_t count);
bool SyncToDisk(int handle);
bool Close(int handle);

/// Puts the file `from` in the place of `to` in one step, replacing a file or link there.
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to);
/// Makes a rename in `folder` last across a power cut, where the system needs it; best effort.
void SyncFolder(const std::filesystem::path& folder);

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

} // namespace tirvald::system_files
