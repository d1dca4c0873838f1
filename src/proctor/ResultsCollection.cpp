// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsCollection.h"

#include "Commands.h"
#include "ReportInput.h"
#include "ToolFailure.h"
#include "qtcodec/FileSystemPath.h"

#include <QCoreApplication>
#include <QDir>

namespace tirvald::proctor {

namespace {

// Runs one of the tool's commands; its failure becomes a problem to show, as the tool would print it.
bool RunTool(int (*command)(const QStringList&), const QStringList& arguments, QStringList& problems) {
    try {
        command(arguments);
        return true;
    } catch (const tool::ToolFailure& failure) {
        problems.append(failure.GetMessage());
        return false;
    }
}

} // namespace

CollectedResults CollectResults(const SittingsFollower& follower, const QString& test, const QString& folder) {
    CollectedResults collected;
    QStringList sittings;
    for (const FollowedSitting& sitting : follower.Sittings()) {
        const SittingReplay* replay = sitting.Replay();
        if (sitting.state == FollowedState::Finished && replay != nullptr &&
            tool::TestOfSitting(replay->header) == test) {
            sittings.append(PathToQString(sitting.folder));
        }
    }
    collected.sittings = static_cast<int>(sittings.size());
    if (sittings.isEmpty()) {
        collected.problems.append(
            QCoreApplication::translate("ResultsCollection", "No sitting of %1 has finished.").arg(test));
        return collected;
    }
    // "quiz.tst#1a2b3c4d" as a file name: the hash keeps two scripts of one name apart.
    QString stem = test;
    stem.replace(QLatin1Char('#'), QLatin1Char('-'));
    const QDir into(folder);
    const QString table = into.filePath(stem + QStringLiteral("-results.csv"));
    const QString page = into.filePath(stem + QStringLiteral("-stats.html"));
    if (RunTool(tool::RunResults, QStringList{QStringLiteral("-o"), table} + sittings, collected.problems)) {
        collected.tablePath = table;
    }
    if (RunTool(tool::RunStats, QStringList{QStringLiteral("--html"), page} + sittings, collected.problems)) {
        collected.statsPath = page;
    }
    return collected;
}

} // namespace tirvald::proctor
