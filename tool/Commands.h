// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The tool's commands. Each takes the arguments after its name and returns the exit code;
// failures leave as ToolFailure.

namespace tirvald::tool {

int RunPack(const QStringList& arguments);
int RunUnpack(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunDump(const QStringList& arguments);
int RunReport(const QStringList& arguments);
int RunResults(const QStringList& arguments);
int RunSittings(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunStats(const QStringList& arguments);

// Where a command's notes go (a file left out, the reports being of several tests): stderr on the
// command line, a list in a window that shows them.
using NoteSink = std::function<void(const QString&)>;

// What `results` and `stats` compute and write, without their command line, so that another program
// gets the notes rather than the terminal. Failures leave as ToolFailure, after the notes met so far.
struct ResultsRequest {
    QStringList reports;         // files and folders of reports
    QString output;              // the table's file; empty for stdout
    bool excel = false;          // a byte order mark and ';' separators
    std::optional<QString> test; // only the reports of this test
};
int WriteResults(const ResultsRequest& request, const NoteSink& note);

struct StatsRequest {
    QStringList reports;                    // files and folders of full reports
    std::optional<QString> html, csv, json; // the files asked for
    std::optional<QString> test;            // the test to analyse when the reports are of several
};
struct WrittenStats {
    int exitCode = 0;
    QByteArray table; // the figures as the command line prints them
};
WrittenStats WriteStats(const StatsRequest& request, const NoteSink& note);

} // namespace tirvald::tool
