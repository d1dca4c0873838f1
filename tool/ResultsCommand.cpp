// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ReportDocument.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "results/ReportReader.h"

#include <algorithm>
#include <map>
#include <set>

namespace tirvald::tool {

namespace {

struct CollectedReport {
    QString file;
    ReportRecord record;
};

// One field of an RFC 4180 table, quoted when it holds a separator, a quote or a line break.
QString CsvField(const QString& value) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    if (std::none_of(value.begin(), value.end(), [](QChar c) { return kSpecial.contains(c); })) {
        return value;
    }
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvRow(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
        quoted.append(CsvField(field));
    }
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString Number(std::int64_t value) {
    return QString::number(value);
}

QString Table(const std::vector<CollectedReport>& reports) {
    std::set<std::int64_t> codes;
    for (const auto& report : reports) {
        for (const QuestionResult& question : report.record.questions) {
            codes.insert(question.code);
        }
    }
    QStringList header{QStringLiteral("file"),     QStringLiteral("name"),    QStringLiteral("group"),
                       QStringLiteral("id"),       QStringLiteral("layout"),  QStringLiteral("asked"),
                       QStringLiteral("answered"), QStringLiteral("correct"), QStringLiteral("points"),
                       QStringLiteral("possible"), QStringLiteral("percent")};
    for (const std::int64_t code : codes) {
        header.append(QStringLiteral("q%1").arg(code));
    }
    QString table = CsvRow(header);
    for (const auto& [file, record] : reports) {
        QStringList row{file,
                        DecodeCp1251(record.name),
                        DecodeCp1251(record.group),
                        DecodeCp1251(record.id),
                        record.layout == ReportLayout::Brief ? QStringLiteral("brief") : QStringLiteral("full"),
                        Number(record.asked),
                        Number(record.answered),
                        Number(record.correct),
                        Number(record.points),
                        Number(record.possible),
                        DecodeCp1251(record.percent)};
        // A code that several questions share earns their sum; a brief report leaves the cells empty.
        std::map<std::int64_t, std::int64_t> earned;
        for (const QuestionResult& question : record.questions) {
            earned[question.code] += question.earned;
        }
        for (const std::int64_t code : codes) {
            const auto found = earned.find(code);
            row.append(found == earned.end() ? QString() : Number(found->second));
        }
        table += CsvRow(row);
    }
    return table;
}

} // namespace

int RunResults(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("Write the table to FILE instead of stdout."),
                                    QStringLiteral("FILE"));
    parser.addOption(output);
    parser.addPositionalArgument(QStringLiteral("REPORT"), QStringLiteral("Report files, plain or scrambled."),
                                 QStringLiteral("REPORT..."));
    const CommandSyntax syntax{QStringLiteral("results"), QStringLiteral("[options] REPORT..."),
                               QStringLiteral("Collects report files, plain or scrambled, brief or full, into one "
                                              "CSV table (UTF-8, one row per report). The full layout adds one "
                                              "column per question code with the points earned. A file that is "
                                              "not a report is named on stderr and left out (exit code 1)."),
                               1, std::numeric_limits<qsizetype>::max()};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    std::vector<CollectedReport> reports;
    int exitCode = kExitSuccess;
    for (const QString& file : parser.positionalArguments()) {
        try {
            const auto document = ReadReportDocument(ReadWholeFile(file));
            if (!document) {
                throw ReportSyntaxError("neither a plain nor a scrambled report");
            }
            reports.push_back({file, ParseReport(document->text)});
        } catch (const ReportSyntaxError& error) {
            WriteLineToStderr(QStringLiteral("%1: error: not a report: %2").arg(file, QString::fromUtf8(error.what())));
            exitCode = std::max(exitCode, kExitInvalidInput);
        } catch (const ToolFailure& failure) {
            WriteLineToStderr(failure.GetMessage());
            exitCode = std::max(exitCode, failure.GetExitCode());
        }
    }
    WriteOutput(parser.value(output), Table(reports).toUtf8());
    return exitCode;
}

} // namespace tirvald::tool
