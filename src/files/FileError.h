// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace tirvald {

enum class FileErrorCause { InvalidPath, AccessDenied, SharingViolation, DiskFull, Unknown };

// A file that could not be created or written. what() is the message shown to the participant,
// naming the file as the caller gave it.
class FileError : public std::runtime_error {
public:
    FileError(FileErrorCause cause, std::string fileName);

    FileErrorCause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_fileName; }

    // The cause for a failed open or write with the given errno value.
    static FileErrorCause CauseFromErrno(int errorNumber);

    // The message of a cause, "%1" standing for the file's name: the one what() fills in, and the
    // one the teacher's language translates.
    static const char* MessagePattern(FileErrorCause cause);

private:
    FileErrorCause m_cause;
    std::string m_fileName;
};

} // namespace tirvald
