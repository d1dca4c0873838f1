#include "files/FileOutput.h"

#include "files/FileError.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace tirvald {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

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

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, const std::string& displayName) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(CreateForWriting(path));
    if (!file) {
        throw FileError(FileError::CauseFromErrno(errno), displayName);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool flushed = std::fflush(file.get()) == 0;
    // Closing flushes what the C library still holds, so its result counts as well.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !flushed || !closed) {
        throw FileError(FileErrorCause::DiskFull, FullPath(path));
    }
}

} // namespace tirvald
