// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PlainTextFile.h"

#include "files/Windows1251.h"

namespace tirvald {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

} // namespace

PlainTextFile::PlainTextFile(const std::string& fileName)
    : m_file(PathFromWindows1251(fileName), fileName) {
    m_buffer.reserve(kBufferSize);
}

PlainTextFile::PlainTextFile(const std::filesystem::path& path)
    : m_file(path, PathToWindows1251(path)) {
    m_buffer.reserve(kBufferSize);
}

void PlainTextFile::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t lineFeed = text.find('\n');
        const std::string_view line = text.substr(0, lineFeed);
        // Flushing first keeps the buffer within kBufferSize; the 2 counts the CR LF that may
        // follow, so a whole line and its end fit together.
        if (m_buffer.size() + line.size() + 2 > kBufferSize) {
            Flush();
        }
        // A line longer than the buffer goes straight to the file, so the buffer never grows.
        if (line.size() + 2 > kBufferSize) {
            m_file.Write(line);
        } else {
            m_buffer += line;
        }
        // Text without a final line feed leaves its last line open, with no CR LF, so the next
        // Write continues that same line.
        if (lineFeed == std::string_view::npos) {
            return;
        }
        // A line sent straight to the file found the buffer flushed just above, so this CR LF
        // still lands after it.
        m_buffer += "\r\n";
        text.remove_prefix(lineFeed + 1);
    }
}

void PlainTextFile::Flush() {
    m_file.Write(m_buffer);
    m_buffer.clear();
}

void PlainTextFile::Close() {
    Flush();
    m_file.Close();
}

} // namespace tirvald
