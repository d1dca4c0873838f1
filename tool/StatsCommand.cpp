// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "ReportInput.h"
#include "StatsOutput.h"
#include "StatsPage.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "results/ItemAnalysis.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace tirvald::tool {

namespace {

// Looks the text up under the context "StatsCommand", which is the same context the
// QT_TRANSLATE_NOOP markers below name, so a marked literal and its lookup at run time meet in one
// translation entry.
QString Translated(const char* text) {
    return QCoreApplication::translate("StatsCommand", text);
}

// The test with the most reports; empty when two share the most, so that file order picks none.
QString ChosenTest(const std::map<QString, int>& counts) {
    QString chosen;
    int most = 0;
    bool tied = false;
    // A strictly higher count takes over and clears any earlier tie, while an equal count only
    // sets the tie; for {A: 3, B: 3, C: 5} C wins, for {A: 3, B: 3, C: 1} the result is empty, and
    // an empty map also gives an empty result.
    for (const auto& [test, count] : counts) {
        if (count > most) {
            chosen = test;
            most = count;
            tied = false;
        } else if (count == most) {
            tied = true;
        }
    }
    return tied ? QString() : chosen;
}

} // namespace

// Builds the parser with the output options and the REPORT positional argument, leaves parsing to
// ParseCommandArguments, then lets WriteStats do the work with stderr as its note sink and prints
// the returned table on stdout.
int RunStats(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption html(
        QStringLiteral("html"), QCoreApplication::translate("StatsCommand", "Write an HTML page with charts to FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QCoreApplication::translate("StatsCommand", "Write the questions' figures as CSV to FILE."),
        QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QCoreApplication::translate("StatsCommand", "Write every figure as JSON to FILE."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption test(
        QStringLiteral("test"),
        QCoreApplication::translate("StatsCommand", "Analyse the reports of this test (as the test column of results "
                                                    "names it) when the reports are of several."),
        QStringLiteral("NAME|HASH"));
    parser.addOptions({html, csv, json, test});
    parser.addPositionalArgument(
        QStringLiteral("REPORT"),
        QCoreApplication::translate("StatsCommand",
                                    "Full reports of one test, plain or scrambled, or folders holding them."),
        QStringLiteral("REPORT_OR_FOLDER..."));
    // At least one and at most qsizetype's maximum positional arguments are accepted, so any
    // number of reports or folders can be named.
    const CommandSyntax syntax{
        QStringLiteral("stats"), QStringLiteral("[options] REPORT_OR_FOLDER..."),
        QCoreApplication::translate(
            "StatsCommand", "Item analysis over the full reports of one test: per question its facility, spread, "
                            "weights, discrimination and efficiency, per answer who chose it, and the test's score "
                            "distribution and reliability, as a table on stdout and in the files asked for. Brief "
                            "reports and reports of other questions are named on stderr and left out; fewer than 2 "
                            "reports left is exit code 1."),
        1, std::numeric_limits<qsizetype>::max()};
    // When parsing reports false, the command returns the success code at once and analyses
    // nothing.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    // The request carries the positional arguments and each option as given; a ToolFailure thrown
    // by WriteStats leaves this function before anything reaches stdout.
    const WrittenStats written = WriteStats({parser.positionalArguments(), Given(parser, html), Given(parser, csv),
                                             Given(parser, json), Given(parser, test)},
                                            WriteLineToStderr);
    WriteToStdout(written.table);
    return written.exitCode;
}

// Expands folders into files, reads each through ForEachReport, groups the full reports by test
// and picks one test, then writes every file asked for before returning the terminal table
// together with the code ForEachReport gave.
WrittenStats WriteStats(const StatsRequest& request, const NoteSink& note) {
    const QStringList files = ExpandFolders(request.reports);
    // Grouped by test as results tells tests apart; one group is analysed.
    std::map<QString, ItemAnalysisInput> byTest;
    std::map<QString, int> counts;
    int exitCode = ForEachReport(
        files,
        [&](const QString& file, const ReportRecord& record) {
            // Brief reports are named through the note sink and are neither counted nor grouped.
            if (record.layout == ReportLayout::Brief) {
                note(Translated(QT_TRANSLATE_NOOP("StatsCommand", "%1: left out: a brief report holds no answers"))
                         .arg(file));
                return;
            }
            const QString of = TestOfReport(file, record);
            // With --test, reports of other tests are dropped without a note, so only matching
            // ones are counted and can be chosen.
            if (request.test && !IsTestNamed(of, *request.test)) {
                return;
            }
            // counts tallies each report handed to a test's group, and the test to analyse is
            // chosen from these tallies alone.
            ++counts[of];
            byTest[of].Add({ShownName(file).toStdString(), record.questions});
        },
        note);
    const QString chosen = ChosenTest(counts);
    // A tie is fatal here only when some test has 2 or more reports; a tie between single reports
    // goes on to the count check below.
    if (chosen.isEmpty() &&
        std::any_of(counts.begin(), counts.end(), [](const auto& test) { return test.second >= 2; })) {
        throw ToolFailure(
            kExitInvalidInput,
            Translated(QT_TRANSLATE_NOOP("StatsCommand", "tirvald-tool stats: the reports are of %1 tests with as many "
                                                         "reports each: %2; --test names the one to analyse"))
                .arg(counts.size())
                .arg(TestsListed(counts)));
    }
    // Several tests with a clear leader still go ahead, and all of them are named on the note
    // sink.
    if (counts.size() > 1) {
        note(Translated(QT_TRANSLATE_NOOP("StatsCommand",
                                          "note: the reports are of %1 tests: %2; analysing %3 (--test names another)"))
                 .arg(counts.size())
                 .arg(TestsListed(counts), chosen));
    }
    const ItemAnalysisInput& input = byTest[chosen]; // an empty one when no test has 2 reports
    // Each sheet the group refused gets one note, and the reason text tells a repeated question
    // code apart from any other exclusion.
    for (const ExcludedSheet& excluded : input.Excluded()) {
        note(excluded.reason == Exclusion::RepeatedCode
                 ? Translated(QT_TRANSLATE_NOOP("StatsCommand", "%1: left out: two of its questions share a code"))
                       .arg(QString::fromStdString(excluded.file))
                 : Translated(QT_TRANSLATE_NOOP("StatsCommand",
                                                "%1: left out: its questions differ from those of the other reports"))
                       .arg(QString::fromStdString(excluded.file)));
    }
    if (input.Count() < 2) {
        throw ToolFailure(kExitInvalidInput,
                          Translated(QT_TRANSLATE_NOOP("StatsCommand",
                                                       "tirvald-tool stats: %1 full report(s) of one test; an analysis "
                                                       "needs 2 or more"))
                              .arg(input.Count()));
    }
    const ItemAnalysis analysis = input.Analyse();
    // Each entry binds a reference to one of the request's optional paths together with its
    // renderer; only paths that were given are written, in the order HTML, CSV, JSON, and the
    // expanded report list goes along to WriteOutput.
    const std::pair<const std::optional<QString>&, QByteArray (*)(const ItemAnalysis&)> outputs[] = {
        {request.html, StatsHtml}, {request.csv, StatsCsv}, {request.json, StatsJson}};
    for (const auto& [path, render] : outputs) {
        if (path) {
            WriteOutput(*path, render(analysis), files);
        }
    }
    // The table is returned rather than written, so RunStats prints it only after every file is
    // done.
    return {exitCode, StatsTable(analysis)};
}

} // namespace tirvald::tool
