// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileError.h"

#include <cerrno>
#include <utility>

namespace tirvald {

namespace {

std::string MessageFor(FileErrorCause cause, const std::string& fileName) {
    switch (cause) {
    case FileErrorCause::InvalidPath:
        return fileName + " contains an invalid path.";
    case FileErrorCause::AccessDenied:
        return "Access to " + fileName + " was denied.";
    case FileErrorCause::SharingViolation:
        return "A sharing violation occurred while accessing " + fileName + ".";
    case FileErrorCause::DiskFull:
        return "Disk full while accessing " + fileName + ".";
    case FileErrorCause::Unknown:
        break;
    }
    return "An unknown error occurred while accessing " + fileName + ".";
}

} // namespace

FileError::FileError(FileErrorCause cause, std::string fileName)
    : std::runtime_error(MessageFor(cause, fileName))
    , m_cause(cause)
    , m_fileName(std::move(fileName)) {}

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
    case EFBIG:
        return FileErrorCause::DiskFull;
    default:
        return FileErrorCause::Unknown;
    }
}

} // namespace tirvald
