// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Commands.h"
#include "results/ReportReader.h"
#include "session/SittingJournal.h"

#include <QStringList>

#include <functional>
#include <map>

// The reports that `report`, `results` and `stats` read: files named on the command line and
// every regular file under the folders named there.

namespace tirvald::tool {

/// The arguments with each folder replaced by the regular files under it, at any depth, in path
/// order. Links are followed, but each folder is walked once, so a link back up cannot loop;
/// FIFOs, devices and sockets are skipped, and so are the journals of a sittings folder; of a sitting's
/// folder only its full report is taken when it has one, so that each sitting counts once. Anything
/// else is kept as given, for its reader to name when it cannot be read.
QStringList ExpandFolders(const QStringList& arguments);

/// The test a sitting took, as its journal's header names it: the script's file name and a short
/// hash of its bytes ("quiz.tst#1a2b3c4d").
QString TestOfSitting(const JournalHeader& header);

/// Which test the report in `file` belongs to: the script's file name and a short hash of it
/// ("quiz.tst#1a2b3c4d") when the report lies in a sitting's folder, whose journal names them;
/// otherwise "#" and a full report's fingerprint (TestFingerprint); empty for a brief report
/// elsewhere, which holds nothing that tells its test.
QString TestOfReport(const QString& file, const ReportRecord& record);

/// Whether `test` (as TestOfReport gives it) is the one a --test option names: the whole of
/// it, the script's name, or the hash with or without its "#".
bool IsTestNamed(const QString& test, const QString& wanted);

/// The tests that `counts` (reports per test) holds, for a reader: "quiz.tst#1a2b3c4d (12 reports),
/// #9f8e7d6c (3 reports)".
QString TestsListed(const std::map<QString, int>& counts);

/// Reads each file in turn as a report and hands its figures to `take`. A file that cannot be
/// read or is not a report is named to `note` and skipped. Returns the worst exit code met.
int ForEachReport(const QStringList& files, const std::function<void(const QString&, const ReportRecord&)>& take,
                  const NoteSink& note);

} // namespace tirvald::tool
