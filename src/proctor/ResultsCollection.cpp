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

// Writes through the tool's own code; its notes and its failure become lines to show, as the tool words them.
template <typename Write> bool WriteThroughTool(const Write& write, CollectedResults& collected) {
    // The tool's notes are kept even when it later fails. Only ToolFailure is caught; any other
    // exception leaves this function.
    try {
        write([&collected](const QString& note) { collected.notes.append(note); });
        return true;
    } catch (const tool::ToolFailure& failure) {
        collected.problems.append(failure.GetMessage());
        return false;
    }
}

} // namespace

// A sitting counts only when it is finished, has a replay, and the tool names its test as `test`;
// the tool is handed the sitting folders. The table and the stats page are written independently,
// so a failure of one does not prevent the other, and a path is set only for what was written.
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
    // "quiz.tst#1a2b3c4d" gives the files "quiz.tst-1a2b3c4d-results.csv" and
    // "quiz.tst-1a2b3c4d-stats.html".
    stem.replace(QLatin1Char('#'), QLatin1Char('-'));
    const QDir into(folder);
    const QString table = into.filePath(stem + QStringLiteral("-results.csv"));
    const QString page = into.filePath(stem + QStringLiteral("-stats.html"));
    tool::ResultsRequest results;
    results.reports = sittings;
    results.output = table;
    if (WriteThroughTool([&](const tool::NoteSink& note) { tool::WriteResults(results, note); }, collected)) {
        collected.tablePath = table;
    }
    tool::StatsRequest stats;
    stats.reports = sittings;
    stats.html = page;
    if (WriteThroughTool([&](const tool::NoteSink& note) { tool::WriteStats(stats, note); }, collected)) {
        collected.statsPath = page;
    }
    return collected;
}

} // namespace tirvald::proctor
