// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "CsvTable.h"
#include "ReportInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "results/ReportReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>
#include <set>

namespace tirvald::tool {

namespace {

// The text as given, with the cell's flag false; Number and the percent cell set it true.
CsvCell Text(const QString& text) {
    return {text, false};
}

CsvCell Number(std::int64_t value) {
    return {QString::number(value), true};
}

// Twelve fixed columns in the order Row fills them, then one "q<code>" column per code in
// ascending order, since std::set iterates sorted: codes {17, 3} give q3, then q17.
QList<CsvCell> Header(const std::set<std::int64_t>& codes) {
    QList<CsvCell> header;
    for (const char* name : {"file", "test", "name", "group", "id", "layout", "asked", "answered", "correct", "points",
                             "possible", "percent"}) {
        header.append(Text(QLatin1String(name)));
    }
    for (const std::int64_t code : codes) {
        header.append(Text(QStringLiteral("q%1").arg(code)));
    }
    return header;
}

// Cells must follow Header's order exactly. The percent is kept as the report's own decoded text
// rather than parsed, yet flagged like the numeric cells.
QList<CsvCell> Row(const QString& file, const ReportRecord& record, const std::set<std::int64_t>& codes) {
    QList<CsvCell> row{Text(ShownName(file)),
                       Text(TestOfReport(file, record)),
                       Text(DecodeCp1251(record.name)),
                       Text(DecodeCp1251(record.group)),
                       Text(DecodeCp1251(record.id)),
                       Text(record.layout == ReportLayout::Brief ? QStringLiteral("brief") : QStringLiteral("full")),
                       Number(record.asked),
                       Number(record.answered),
                       Number(record.correct),
                       Number(record.points),
                       Number(record.possible),
                       {DecodeCp1251(record.percent), true}};
    // A code that several questions share earns their sum, and counts as answered when any of
    // them was. A question asked but left unanswered, and every question of a brief report,
    // leaves its cell empty, so that it is not taken for an answer worth 0.
    std::map<std::int64_t, std::optional<std::int64_t>> earned;
    for (const QuestionResult& question : record.questions) {
        // The first sight of a code inserts an empty optional, so a code whose questions are all
        // unanswered keeps an entry that holds no value.
        auto& cell = earned[question.code];
        if (question.answered) {
            // The sum starts at 0 on the first answered question. Earned 2 and then 0 gives 2, and
            // a single answered question worth 0 gives 0, unlike an unanswered one.
            cell = cell.value_or(0) + question.earned;
        }
    }
    // The codes come from every kept report, so a code this report lacks finds no entry and its
    // cell is empty too.
    for (const std::int64_t code : codes) {
        const auto found = earned.find(code);
        row.append(found == earned.end() || !found->second ? CsvCell{QString(), true} : Number(*found->second));
    }
    return row;
}

} // namespace

// Declares --output, --excel and --test plus at least one report or folder, then hands the parsed
// request to WriteResults, with notes going to stderr.
int RunResults(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QCoreApplication::translate("ResultsCommand", "Write the table to FILE instead of stdout."),
        QStringLiteral("FILE"));
    parser.addOption(output);
    const QCommandLineOption excel(
        QStringLiteral("excel"),
        QCoreApplication::translate("ResultsCommand",
                                    "Write a byte order mark and ';' separators, for Excel in a locale "
                                    "whose decimal mark is a comma."));
    parser.addOption(excel);
    const QCommandLineOption test(
        QStringLiteral("test"),
        QCoreApplication::translate("ResultsCommand",
                                    "Keep only the reports of one test, named as the test column names "
                                    "it: whole, by the script's name, or by its hash."),
        QStringLiteral("NAME|HASH"));
    parser.addOption(test);
    parser.addPositionalArgument(
        QStringLiteral("REPORT"),
        QCoreApplication::translate("ResultsCommand", "Report files, plain or scrambled, or folders holding them."),
        QStringLiteral("REPORT_OR_FOLDER..."));
    const CommandSyntax syntax{
        QStringLiteral("results"), QStringLiteral("[options] REPORT_OR_FOLDER..."),
        QCoreApplication::translate("ResultsCommand",
                                    "Collects report files, plain or scrambled, brief or full, and those "
                                    "under the folders named, into one CSV table (UTF-8, one row per "
                                    "report) with the test each belongs to. The full layout adds one "
                                    "column per question code with the "
                                    "points earned: empty when the question was not answered, 0 when it "
                                    "was answered wrong. A file that is not a report is named on stderr "
                                    "and left out (exit code 1)."),
        1, std::numeric_limits<qsizetype>::max()};
    // When parsing returns false, the command ends with kExitSuccess without reading any report.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    return WriteResults({parser.positionalArguments(), parser.value(output), parser.isSet(excel), Given(parser, test)},
                        WriteLineToStderr);
}

// Returns the worse exit code of the two passes; ForEachReport reports each file that is not a
// report through `note`.
int WriteResults(const ResultsRequest& request, const NoteSink& note) {
    // Folders are expanded into their files before any report is read, so both passes see plain
    // file paths.
    const QStringList files = ExpandFolders(request.reports);
    // Two passes keep no more than one report in memory: the first finds the question codes,
    // which make the columns, the second writes a row per report as it reads it again.
    std::set<std::int64_t> codes;
    QStringList reports;
    std::map<QString, int> tests;
    int exitCode = ForEachReport(
        files,
        [&](const QString& file, const ReportRecord& record) {
            const QString of = TestOfReport(file, record);
            // The --test filter runs before codes are gathered, so columns come only from reports
            // that will get a row.
            if (request.test && !IsTestNamed(of, *request.test)) {
                return;
            }
            // A report whose test is empty is kept but not counted among the tests, so it never
            // triggers the note about mixed tests.
            if (!of.isEmpty()) {
                ++tests[of];
            }
            for (const QuestionResult& question : record.questions) {
                codes.insert(question.code);
            }
            // Only kept files are read in the second pass, and the filter is not applied there
            // again.
            reports.append(file);
        },
        note);
    // The note is written when at least two distinct non-empty test names were seen; the count and
    // the list come from `tests`.
    if (tests.size() > 1) {
        note(QCoreApplication::translate("ResultsCommand", "note: the reports are of %1 tests, told apart by the test "
                                                           "column: %2; --test keeps one")
                 .arg(tests.size())
                 .arg(TestsListed(tests)));
    }
    const CsvTable table(request.excel ? CsvDialect::Excel : CsvDialect::Standard);
    OutputStream out(request.output, files);
    // The header can only be written after the first pass, since its q-columns depend on every
    // code seen.
    out.Write(table.Start() + table.Row(Header(codes)));
    // std::max keeps a failure from either pass; Row uses the same `codes`, so every row has as
    // many cells as the header.
    exitCode = std::max(exitCode, ForEachReport(
                                      reports,
                                      [&](const QString& file, const ReportRecord& record) {
                                          out.Write(table.Row(Row(file, record, codes)));
                                      },
                                      note));
    out.Commit();
    return exitCode;
}

} // namespace tirvald::tool
