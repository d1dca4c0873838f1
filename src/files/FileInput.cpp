// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileInput.h"

#include <cerrno>
#include <system_error>

namespace tirvald {

// Folds the detailed kinds into the three failures callers act on; the three unreadable kinds fall
// out of the switch to the shared return.
ReadFailure ReadProblem::Failure() const {
    switch (kind) {
    case ReadProblemKind::OverLimit:
    case ReadProblemKind::TooManyStrings:
        return ReadFailure::TooLarge;
    case ReadProblemKind::OutOfMemory:
        return ReadFailure::OutOfMemory;
    case ReadProblemKind::SystemRefused:
    case ReadProblemKind::NotRegularFile:
    case ReadProblemKind::ChangedWhileRead:
        break;
    }
    return ReadFailure::Unreadable;
}

// Only the kind is set: the file kind stays TestFile, and the other values zero or empty.
ReadProblem OutOfMemoryProblem() {
    return {.kind = ReadProblemKind::OutOfMemory};
}

// A failed open or status records the errno problem at once and skips every other check.
InputFile::InputFile(const std::filesystem::path& path, std::uint64_t limit, FileKind kind,
                     system_files::ReadSharing sharing)
    : m_kind(kind)
    , m_file(system_files::OpenForReading(path, sharing)) {
    system_files::HandleStatus status;
    if (!m_file.IsOpen() || !system_files::GetStatus(m_file.Get(), status)) {
        FailWithErrno();
        return;
    }
    if (!status.regular) {
        m_problem = ReadProblem{.kind = ReadProblemKind::NotRegularFile, .file = kind};
    } else if (status.size > limit) {
        m_problem = ReadProblem{.kind = ReadProblemKind::OverLimit, .file = kind, .limit = limit};
    }
    // The size is kept even when the file is refused.
    m_size = status.size;
    if (m_problem) {
        // A refused file is closed at once; ReadAt also stops on any problem before reading.
        m_file = {};
    }
}

// Moves on by what was read, so after a short read the next call goes on where this one stopped.
std::size_t InputFile::Read(char* into, std::size_t count) {
    const std::size_t done = ReadAt(m_position, into, count);
    m_position += done;
    return done;
}

std::size_t InputFile::ReadAt(std::uint64_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    // Loops because the system may give fewer bytes than asked; stops at the end of the file (0),
    // at the first failure, or at once when a problem is already set.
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
    // errno is taken first, before building the message can change it.
    const int error = errno;
    m_problem = ReadProblem{.kind = ReadProblemKind::SystemRefused,
                            .file = m_kind,
                            .systemError = error,
                            .systemText = std::generic_category().message(error)};
    m_file = {};
}

} // namespace tirvald
