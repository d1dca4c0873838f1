// SPDX-License-Identifier: GPL-3.0-or-later
#include "FolderWalk.h"

#include "session/Sittings.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace tirvald::tool {

namespace {

// Walks `folder` depth-first and appends its files to `files`, going into each subfolder as it is
// met. `walked` holds the canonical paths already entered. A folder whose canonical path comes out
// empty, such as one that no longer exists, returns with nothing appended.
void Collect(const QString& folder, QSet<QString>& walked, QStringList& files) {
    // A folder reached again, through a link or a link loop, is not walked twice.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || walked.contains(canonical)) {
        return;
    }
    walked.insert(canonical);
    const QDir dir(folder);
    // In a sitting's folder with a full report, only that report is taken. For example, a folder
    // with the journal, the full report and one copy yields just the full report. The journal is
    // left out in any folder.
    const bool sitting = QFileInfo(dir.filePath(QLatin1String(kJournalFileName))).isFile();
    const bool fullReport = sitting && QFileInfo(dir.filePath(QLatin1String(kFullReportFileName))).isFile();
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // QFileInfo follows links, so a link to a folder is entered here too, and the canonical
        // check above stops it looping.
        if (entry.isDir()) {
            Collect(entry.filePath(), walked, files);
        } else if (entry.isFile() && entry.fileName() != QLatin1String(kJournalFileName) &&
                   (!fullReport || entry.fileName() == QLatin1String(kFullReportFileName))) {
            files.append(entry.filePath());
        }
    }
}

} // namespace

void CollectReportFiles(const QString& folder, QStringList& files) {
    QSet<QString> walked;
    Collect(folder, walked, files);
}

} // namespace tirvald::tool
