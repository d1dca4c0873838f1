#include "files/FileOutput.h"

#include "files/FileError.h"

#include <cerrno>

namespace tirvald {

namespace {

std::FILE* CreateForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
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
        throw FileError(FileError::CauseFromErrno(errno), displayName);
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
