// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/JournalFile.h"

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tirvald {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

#ifdef _WIN32
int OpenJournal(const std::filesystem::path& path, int creation) {
    return _wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY | _O_NOINHERIT | creation, _S_IREAD | _S_IWRITE);
}
#else
int OpenJournal(const std::filesystem::path& path, int creation) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | creation, 0644);
}
#endif

} // namespace

std::unique_ptr<JournalFile> JournalFile::Create(const std::filesystem::path& path) {
#ifdef _WIN32
    const int descriptor = OpenJournal(path, _O_CREAT | _O_EXCL);
#else
    const int descriptor = OpenJournal(path, O_CREAT | O_EXCL);
#endif
    if (descriptor < 0) {
        ThrowErrno("cannot create " + path.string());
    }
    std::unique_ptr<JournalFile> file(new JournalFile(descriptor, path.string()));
    SyncFolder(path.parent_path());
    return file;
}

std::unique_ptr<JournalFile> JournalFile::Open(const std::filesystem::path& path) {
    const int descriptor = OpenJournal(path, 0);
    if (descriptor < 0) {
        ThrowErrno("cannot open " + path.string());
    }
    return std::unique_ptr<JournalFile>(new JournalFile(descriptor, path.string()));
}

JournalFile::JournalFile(int descriptor, std::string path)
    : m_descriptor(descriptor)
    , m_path(std::move(path)) {}

JournalFile::~JournalFile() {
#ifdef _WIN32
    _close(m_descriptor);
#else
    ::close(m_descriptor);
#endif
}

void JournalFile::Append(std::string_view record) {
    while (!record.empty()) {
#ifdef _WIN32
        const auto written = _write(m_descriptor, record.data(), static_cast<unsigned>(record.size()));
#else
        const auto written = ::write(m_descriptor, record.data(), record.size());
#endif
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno("cannot write " + m_path);
        }
        record.remove_prefix(static_cast<std::size_t>(written));
    }
}

void JournalFile::Sync() {
#ifdef _WIN32
    const int result = _commit(m_descriptor);
#elif defined(__APPLE__)
    const int result = ::fsync(m_descriptor);
#else
    const int result = ::fdatasync(m_descriptor);
#endif
    if (result != 0) {
        ThrowErrno("cannot sync " + m_path);
    }
}

void SyncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno("cannot open " + folder.string());
    }
    const int result = ::fsync(descriptor);
    const int error = errno;
    ::close(descriptor);
    if (result != 0) {
        errno = error;
        ThrowErrno("cannot sync " + folder.string());
    }
#else
    (void)folder;
#endif
}

std::string HostName() {
#ifdef _WIN32
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    if (GetComputerNameA(name, &size) && size > 0) {
        return {name, size};
    }
#else
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && name[0] != '\0') {
        return name;
    }
#endif
    return "host";
}

long ProcessId() {
#ifdef _WIN32
    return static_cast<long>(_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

} // namespace tirvald
