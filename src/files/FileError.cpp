// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileError.h"

#include <cerrno>
#include <string>
#include <utility>

// Marks the messages for the teachers' catalogue, which lupdate reads from here; the core has no Qt,
// so the mark is the text itself.
#define QT_TRANSLATE_NOOP(scope, text) text

namespace tirvald {

namespace {

// Fills the "%1" that every pattern of MessagePattern holds, e.g. "Access to %1 was denied." with
// "a.txt" gives "Access to a.txt was denied."
std::string MessageFor(FileErrorCause cause, const std::string& fileName) {
    std::string message = FileError::MessagePattern(cause);
    const std::size_t at = message.find("%1");
    return message.replace(at, 2, fileName);
}

} // namespace

// The base is built first, so MessageFor reads `fileName` before it is moved into m_fileName.
FileError::FileError(FileErrorCause cause, std::string fileName)
    : std::runtime_error(MessageFor(cause, fileName))
    , m_cause(cause)
    , m_fileName(std::move(fileName)) {}

// Returns string literals, which live as long as the program; the macro leaves each text as it
// stands while marking it for the catalogue.
const char* FileError::MessagePattern(FileErrorCause cause) {
    switch (cause) {
    case FileErrorCause::InvalidPath:
        return QT_TRANSLATE_NOOP("FileError", "%1 contains an invalid path.");
    case FileErrorCause::AccessDenied:
        return QT_TRANSLATE_NOOP("FileError", "Access to %1 was denied.");
    case FileErrorCause::SharingViolation:
        return QT_TRANSLATE_NOOP("FileError", "A sharing violation occurred while accessing %1.");
    case FileErrorCause::DiskFull:
        return QT_TRANSLATE_NOOP("FileError", "Disk full while accessing %1.");
    case FileErrorCause::Unknown:
        // Unknown leaves the switch to share the fallback with any value outside the enum.
        break;
    }
    return QT_TRANSLATE_NOOP("FileError", "An unknown error occurred while accessing %1.");
}

// Groups errno values by what they mean to the person writing; any value not listed here is
// Unknown.
FileErrorCause FileError::CauseFromErrno(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
    case ENOTDIR:
    case EINVAL:
    case ENAMETOOLONG:
    case EISDIR:
    case ELOOP:
        return FileErrorCause::InvalidPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileErrorCause::AccessDenied;
    case ETXTBSY:
    case EBUSY:
        return FileErrorCause::SharingViolation;
    case ENOSPC:
#ifdef EDQUOT // Windows has no disk quota error code
    case EDQUOT:
#endif
    // A file too large for the file system is told as a full disk too.
    case EFBIG:
        return FileErrorCause::DiskFull;
    default:
        return FileErrorCause::Unknown;
    }
}

} // namespace tirvald
