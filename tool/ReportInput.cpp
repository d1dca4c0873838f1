// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportInput.h"

#include "FolderWalk.h"
#include "ReportDocument.h"
#include "ToolFailure.h"
#include "ToolFiles.h"
#include "files/FileInput.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <string>

namespace tirvald::tool {

QStringList ExpandFolders(const QStringList& arguments) {
    QStringList expanded;
    for (const QString& argument : arguments) {
        if (!QFileInfo(argument).isDir()) {
            expanded.append(argument);
            continue;
        }
        QStringList files;
        CollectReportFiles(argument, files);
        std::sort(files.begin(), files.end());
        expanded += files;
    }
    return expanded;
}

namespace {

// The sitting whose folder holds `file`, as its journal tells it; none outside a sitting's folder.
// The journal is opened as the report was, a folder at a time where the path is longer than the
// system takes in one call, so that a sitting's folder however deep still names its test.
std::optional<SittingReplay> SittingOf(const QString& file) {
    InputFile journal(PathOfName(QFileInfo(file).path()) / kJournalFileName, kMaxJournalBytes, FileKind::Journal,
                      system_files::ReadSharing::AllowWriters);
    if (journal.GetProblem()) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(journal.GetSize()), '\0');
    bytes.resize(journal.Read(bytes.data(), bytes.size()));
    return ReadJournal(bytes).sitting;
}

} // namespace

QString TestOfSitting(const JournalHeader& header) {
    return QFileInfo(QString::fromStdString(header.scriptPath)).fileName() + QLatin1Char('#') +
           QString::number(header.scriptHash & 0xFFFFFFFFu, 16).rightJustified(8, QLatin1Char('0'));
}

QString TestOfReport(const QString& file, const ReportRecord& record) {
    if (const auto sitting = SittingOf(file)) {
        return TestOfSitting(sitting->header);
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
        // Apart, since "1" is no placeholder.
        tests.append(count == 1 ? QCoreApplication::translate("ReportInput", "%1 (1 report)").arg(test)
                                : QCoreApplication::translate("ReportInput", "%1 (%2 reports)").arg(test).arg(count));
    }
    return tests.join(QStringLiteral(", "));
}

int ForEachReport(const QStringList& files, const std::function<void(const QString&, const ReportRecord&)>& take,
                  const NoteSink& note) {
    int exitCode = kExitSuccess;
    for (const QString& file : files) {
        try {
            take(file, ReadCheckedReport(file).record);
        } catch (const ToolFailure& failure) {
            note(failure.GetMessage());
            exitCode = std::max(exitCode, failure.GetExitCode());
        }
    }
    return exitCode;
}

} // namespace tirvald::tool
