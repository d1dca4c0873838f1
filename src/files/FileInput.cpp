// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileInput.h"

#include <cerrno>
#include <system_error>

namespace tirvald {

namespace {

std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
    if (bytes % kGiB == 0) {
        return std::to_string(bytes / kGiB) + " GiB";
    }
    if (bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace

ReadProblem OutOfMemoryProblem() {
    return {ReadFailure::OutOfMemory, "not enough memory to read it"};
}

InputFile::InputFile(const std::filesystem::path& path, std::uint64_t limit, std::string_view kind,
                     system_files::ReadSharing sharing)
    : m_file(system_files::OpenForReading(path, sharing)) {
    system_files::HandleStatus status;
    if (!m_file.IsOpen() || !system_files::GetStatus(m_file.Get(), status)) {
        FailWithErrno();
        return;
    }
    if (!status.regular) {
        m_problem = ReadProblem{ReadFailure::Unreadable, "not a regular file"};
    } else if (status.size > limit) {
        m_problem = ReadProblem{ReadFailure::TooLarge, "larger than " + SizeText(limit) + ": not " + std::string(kind)};
    }
    m_size = status.size;
    if (m_problem) {
        m_file = {};
    }
}

std::size_t InputFile::Read(char* into, std::size_t count) {
    const std::size_t done = ReadAt(m_position, into, count);
    m_position += done;
    return done;
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    while (!m_problem && done < count) {
        const std::ptrdiff_t got = system_files::ReadAt(m_file.Get(), into + done, count - done, offset + done);
        if (got < 0) {
            FailWithErrno();
        } else if (got == 0) {
            break;
        } else {
            done += static_cast<std::size_t>(got);
        }
    }
    return done;
}

void InputFile::FailWithErrno() {
    m_problem = ReadProblem{ReadFailure::Unreadable, std::generic_category().message(errno)};
    m_file = {};
}

} // namespace tirvald
