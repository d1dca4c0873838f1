// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderWalk.h"

#include "ToolFiles.h"

#include "files/SystemFiles.h"
#include "session/Sittings.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Each folder is opened relative to the one above it and looked into through its descriptor, so
// that no call is handed a path longer than one name: a tree thousands of levels deep is walked
// like a shallow one, and each level costs the same however deep it lies.

namespace tirvald::tool {

namespace {

using system_files::Handle;

bool SameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

Handle OpenFolderAt(int folder, const char* name) {
    return Handle(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

bool IsRegularAt(int folder, const char* name) {
    struct stat status {};
    return ::fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

// The names in the folder open as `folder`, as the file system gives them; false when it cannot be
// listed.
bool ListNames(int folder, std::vector<std::string>& names) {
    const int listed = ::dup(folder);
    if (listed < 0) {
        return false;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(listed), ::closedir);
    if (!directory) {
        ::close(listed);
        return false;
    }
    ::rewinddir(directory.get());
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    return true;
}

class FolderWalk {
public:
    explicit FolderWalk(QStringList& files)
        : m_files(files) {}

    void Start(const QString& folder) {
        Handle handle = OpenFolderAt(AT_FDCWD, PathOfName(folder).c_str());
        struct stat status {};
        if (!handle.IsOpen() || ::fstat(handle.Get(), &status) != 0) {
            m_files.append(folder);
            return;
        }
        m_walked.insert({status.st_dev, status.st_ino});
        Walk(std::move(handle), status, folder);
    }

private:
    // Walks the folder open as `folder`, which is `self` and shown as `path`, and gives its handle
    // back, or none when the way back to it was lost. Only the folders reached through a link stay
    // open below their parent: the others give their parent up while they are walked and find it
    // again as their "..", so that a deep tree never holds a descriptor per level.
    Handle Walk(Handle folder, const struct stat& self, const QString& path) {
        std::vector<std::string> names;
        if (!ListNames(folder.Get(), names)) {
            m_files.append(path);
            return folder;
        }
        // A sitting's folder holds its journal beside its reports: its full report when it has one,
        // else the copy of the report its script named. One sitting counts once.
        const bool sitting = IsRegularAt(folder.Get(), kJournalFileName);
        const bool fullReport = sitting && IsRegularAt(folder.Get(), kFullReportFileName);
        for (const std::string& name : names) {
            const QString child = path + QLatin1Char('/') +
                                  FileNameFromBytes(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
            struct stat status {};
            if (::fstatat(folder.Get(), name.c_str(), &status, 0) != 0) {
                m_files.append(child);
            } else if (S_ISDIR(status.st_mode)) {
                if (!m_walked.insert({status.st_dev, status.st_ino}).second) {
                    continue;
                }
                folder = Enter(std::move(folder), self, path, name, status, child);
                if (!folder.IsOpen()) {
                    return folder;
                }
            } else if (S_ISREG(status.st_mode) && name != kJournalFileName &&
                       (!fullReport || name == kFullReportFileName)) {
                m_files.append(child);
            }
        }
        return folder;
    }

    // Walks the folder `name` of `folder` and gives `folder` back, open again.
    Handle Enter(Handle folder, const struct stat& self, const QString& path, const std::string& name,
                 const struct stat& status, const QString& child) {
        Handle inner = OpenFolderAt(folder.Get(), name.c_str());
        struct stat opened {};
        if (!inner.IsOpen() || ::fstat(inner.Get(), &opened) != 0 || !SameFile(opened, status)) {
            m_files.append(child);
            return folder;
        }
        struct stat link {};
        if (::fstatat(folder.Get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(link.st_mode)) {
            // The ".." of a folder reached through a link is not the folder the link is in.
            Walk(std::move(inner), status, child);
            return folder;
        }
        folder = Handle();
        inner = Walk(std::move(inner), status, child);
        if (inner.IsOpen()) {
            Handle parent = OpenFolderAt(inner.Get(), "..");
            struct stat found {};
            if (parent.IsOpen() && ::fstat(parent.Get(), &found) == 0 && SameFile(found, self)) {
                return parent;
            }
        }
        // Moved while it was walked: what is left of it is named rather than skipped.
        m_files.append(path);
        return {};
    }

    QStringList& m_files;
    std::set<std::pair<dev_t, ino_t>> m_walked;
};

} // namespace

void CollectReportFiles(const QString& folder, QStringList& files) {
    FolderWalk(files).Start(folder);
}

} // namespace tirvald::tool
