// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileOutput.h"

#include "files/FileError.h"

#include <cerrno>
#ifdef _WIN32
#include <share.h>
#endif

namespace tirvald {

namespace {

// Opened for this writer alone: other programs can neither read nor write it meanwhile.
std::FILE* CreateForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfsopen(path.c_str(), L"wb", _SH_DENYRW);
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

FileErrorCause CauseOfFailedCreate() {
#ifdef _WIN32
    // The C runtime reports a file that another program holds open as EACCES; the system's own
    // code tells the two apart (ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION).
    if (_doserrno == 32 || _doserrno == 33) {
        return FileErrorCause::SharingViolation;
    }
#endif
    return FileError::CauseFromErrno(errno);
}

std::string FullPath(const std::filesystem::path& path) {
    std::error_code ignored;
    const auto absolute = std::filesystem::absolute(path, ignored);
    return (absolute.empty() ? path : absolute).string();
}

} // namespace

OutputFile::OutputFile(const std::filesystem::path& path, const std::string& displayName)
    : m_path(path) {
    errno = 0;
    m_file.reset(CreateForWriting(path));
    if (!m_file) {
        throw FileError(CauseOfFailedCreate(), displayName);
    }
}

void OutputFile::Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) {
        ThrowDiskFull();
    }
}

void OutputFile::Close() {
    const bool flushed = std::fflush(m_file.get()) == 0;
    // Closing flushes what the C library still holds, so its result counts as well.
    const bool closed = std::fclose(m_file.release()) == 0;
    if (!flushed || !closed) {
        ThrowDiskFull();
    }
}

void OutputFile::ThrowDiskFull() const {
    throw FileError(FileErrorCause::DiskFull, FullPath(m_path));
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, const std::string& displayName) {
    OutputFile file(path, displayName);
    file.Write(bytes);
    file.Close();
}

} // namespace tirvald
