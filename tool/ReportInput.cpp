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

namespace tirvald::tool {

namespace {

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

} // namespace

QStringList ExpandFolders(const QStringList& arguments) {
    QStringList expanded;
    for (const QString& argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            expanded.append(argument);
            continue;
        }
        QSet<QString> walked;
        QStringList files;
        CollectFiles(argument, walked, files);
        std::sort(files.begin(), files.end());
        expanded += files;
    }
    return expanded;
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
