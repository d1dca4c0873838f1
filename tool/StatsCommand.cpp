// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "ReportInput.h"
#include "StatsOutput.h"
#include "StatsPage.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "results/ItemAnalysis.h"

namespace tirvald::tool {

int RunStats(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption html(QStringLiteral("html"), QStringLiteral("Write an HTML page with charts to FILE."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the questions' figures as CSV to FILE."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Write every figure as JSON to FILE."),
                                  QStringLiteral("FILE"));
    parser.addOptions({html, csv, json});
    parser.addPositionalArgument(
        QStringLiteral("REPORT"),
        QStringLiteral("Full reports of one test, plain or scrambled, or folders holding them."),
        QStringLiteral("REPORT_OR_FOLDER..."));
    const CommandSyntax syntax{
        QStringLiteral("stats"), QStringLiteral("[options] REPORT_OR_FOLDER..."),
        QStringLiteral("Item analysis over the full reports of one test: per question its facility, spread, "
                       "weights, discrimination and efficiency, per answer who chose it, and the test's score "
                       "distribution and reliability, as a table on stdout and in the files asked for. Brief "
                       "reports and reports of other questions are named on stderr and left out; fewer than 2 "
                       "reports left is exit code 1."),
        1, std::numeric_limits<qsizetype>::max()};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QStringList files = ExpandFolders(parser.positionalArguments());
    ItemAnalysisInput input;
    int exitCode = ForEachReport(files, [&](const QString& file, const ReportRecord& record) {
        if (record.layout == ReportLayout::Brief) {
            WriteLineToStderr(QStringLiteral("%1: left out: a brief report holds no answers").arg(file));
            return;
        }
        input.Add({ShownName(file).toStdString(), record.questions});
    });
    for (const ExcludedSheet& excluded : input.Excluded()) {
        WriteLineToStderr(excluded.reason == Exclusion::RepeatedCode
                              ? QStringLiteral("%1: left out: two of its questions share a code")
                                    .arg(QString::fromStdString(excluded.file))
                              : QStringLiteral("%1: left out: its questions differ from those of the other reports")
                                    .arg(QString::fromStdString(excluded.file)));
    }
    if (input.Count() < 2) {
        throw ToolFailure(kExitInvalidInput,
                          QStringLiteral("tirvald-tool stats: %1 full report(s) of one test; an analysis needs 2 or "
                                         "more")
                              .arg(input.Count()));
    }
    const ItemAnalysis analysis = input.Analyse();
    const std::pair<const QCommandLineOption&, QByteArray (*)(const ItemAnalysis&)> outputs[] = {
        {html, StatsHtml}, {csv, StatsCsv}, {json, StatsJson}};
    for (const auto& [option, render] : outputs) {
        if (parser.isSet(option)) {
            WriteOutput(parser.value(option), render(analysis), files);
        }
    }
    WriteToStdout(StatsTable(analysis));
    return exitCode;
}

} // namespace tirvald::tool
