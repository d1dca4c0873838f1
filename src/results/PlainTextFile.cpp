#include "results/PlainTextFile.h"

#include "files/FileError.h"

#include <cerrno>

namespace tirvald {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

PlainTextFile::PlainTextFile(std::string fileName)
    : m_fileName(std::move(fileName)) {
    // std::FILE keeps the errno of a failed open, which tells the participant why.
    errno = 0;
    m_file.reset(std::fopen(m_fileName.c_str(), "wb"));
    if (!m_file) {
        throw FileError(FileError::CauseFromErrno(errno), m_fileName);
    }
    m_buffer.reserve(kBufferSize);
}

void PlainTextFile::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t lineFeed = text.find('\n');
        const std::string_view line = text.substr(0, lineFeed);
        if (m_buffer.size() + line.size() + 2 > kBufferSize) {
            Flush();
        }
        m_buffer += line;
        if (lineFeed == std::string_view::npos) {
            return;
        }
        m_buffer += "\r\n";
        text.remove_prefix(lineFeed + 1);
    }
}

void PlainTextFile::Flush() {
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file.get()) != m_buffer.size()) {
        throw FileError(FileErrorCause::DiskFull, m_fileName);
    }
    m_buffer.clear();
}

void PlainTextFile::Close() {
    Flush();
    const bool flushed = std::fflush(m_file.get()) == 0;
    if (std::fclose(m_file.release()) != 0 || !flushed) {
        throw FileError(FileErrorCause::DiskFull, m_fileName);
    }
}

} // namespace tirvald
