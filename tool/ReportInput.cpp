// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportInput.h"

#include "ReportDocument.h"
#include "ToolFailure.h"
#include "ToolFiles.h"
#include "session/Sittings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#endif

namespace tirvald::tool {

namespace {

#ifdef _WIN32
void CollectFiles(const QString& folder, QSet<QString>& walked, QStringList& files) {
    // A folder reached again, through a link or a link loop, is not walked twice.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || walked.contains(canonical)) {
        return;
    }
    walked.insert(canonical);
    const QDir dir(folder);
    // A sitting's folder holds its journal beside its reports: its full report when it has one, else
    // the copy of the report its script named. One sitting counts once.
    const bool sitting = QFileInfo(dir.filePath(QLatin1String(kJournalFileName))).isFile();
    const bool fullReport = sitting && QFileInfo(dir.filePath(QLatin1String(kFullReportFileName))).isFile();
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            CollectFiles(entry.filePath(), walked, files);
        } else if (entry.isFile() && entry.fileName() != QLatin1String(kJournalFileName) &&
                   (!fullReport || entry.fileName() == QLatin1String(kFullReportFileName))) {
            files.append(entry.filePath());
        }
    }
}
#else
// The folders walked, by device and file number: a folder reached again, through a link or a
// link loop, is not walked twice.
using Walked = std::set<std::pair<dev_t, ino_t>>;

// The names are taken as the file system gives them, so that a name that is not UTF-8 (from an
// archive made on Windows, say) is read like any other; an entry that cannot be looked at is kept
// for its reader to name, never dropped without a word.
void CollectFiles(const QString& folder, Walked& walked, QStringList& files) {
    const std::string path = PathOfName(folder).native();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !walked.insert({status.st_dev, status.st_ino}).second) {
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(path.c_str()), ::closedir);
    if (!directory) {
        files.append(folder);
        return;
    }
    std::vector<QString> names;
    while (const dirent* entry = ::readdir(directory.get())) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            names.push_back(FileNameFromBytes(QByteArray(name.data(), static_cast<qsizetype>(name.size()))));
        }
    }
    // A sitting's folder holds its journal beside its reports: its full report when it has one, else
    // the copy of the report its script named. One sitting counts once.
    const auto holds = [&names](const char* name) {
        return std::find(names.begin(), names.end(), QLatin1String(name)) != names.end();
    };
    const bool fullReport = holds(kJournalFileName) && holds(kFullReportFileName);
    for (const QString& name : names) {
        const QString child = folder + QLatin1Char('/') + name;
        struct stat entry {};
        if (::stat(PathOfName(child).c_str(), &entry) != 0) {
            files.append(child);
        } else if (S_ISDIR(entry.st_mode)) {
            CollectFiles(child, walked, files);
        } else if (S_ISREG(entry.st_mode) && name != QLatin1String(kJournalFileName) &&
                   (!fullReport || name == QLatin1String(kFullReportFileName))) {
            files.append(child);
        }
    }
}
#endif

} // namespace

QStringList ExpandFolders(const QStringList& arguments) {
    QStringList expanded;
    for (const QString& argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            expanded.append(argument);
            continue;
        }
#ifdef _WIN32
        QSet<QString> walked;
#else
        Walked walked;
#endif
        QStringList files;
        CollectFiles(argument, walked, files);
        std::sort(files.begin(), files.end());
        expanded += files;
    }
    return expanded;
}

QString TestOfReport(const QString& file, const ReportRecord& record) {
    const QString folder = QFileInfo(file).path();
    if (QFileInfo(folder + QLatin1Char('/') + QLatin1String(kJournalFileName)).isFile()) {
        const SittingInfo sitting = ReadSitting(PathOfName(folder));
        if (const auto& replay = sitting.reading.sitting) {
            return QFileInfo(QString::fromStdString(replay->header.scriptPath)).fileName() + QLatin1Char('#') +
                   QString::number(replay->header.scriptHash & 0xFFFFFFFFu, 16).rightJustified(8, QLatin1Char('0'));
        }
    }
    if (record.layout == ReportLayout::Brief) {
        return {};
    }
    return QLatin1Char('#') + QString::fromStdString(TestFingerprint(record));
}

bool IsTestNamed(const QString& test, const QString& wanted) {
    const qsizetype hash = test.lastIndexOf(QLatin1Char('#'));
    return test == wanted || test.left(hash) == wanted || test.mid(hash) == wanted || test.mid(hash + 1) == wanted;
}

QString TestsListed(const std::map<QString, int>& counts) {
    QStringList tests;
    for (const auto& [test, count] : counts) {
        tests.append(
            QStringLiteral("%1 (%2 report%3)").arg(test).arg(count).arg(count == 1 ? QString() : QStringLiteral("s")));
    }
    return tests.join(QStringLiteral(", "));
}

int ForEachReport(const QStringList& files, const std::function<void(const QString&, const ReportRecord&)>& take) {
    int exitCode = kExitSuccess;
    for (const QString& file : files) {
        try {
            take(file, ReadCheckedReport(file).record);
        } catch (const ToolFailure& failure) {
            WriteLineToStderr(failure.GetMessage());
            exitCode = std::max(exitCode, failure.GetExitCode());
        }
    }
    return exitCode;
}

} // namespace tirvald::tool
