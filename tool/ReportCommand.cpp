// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ReportDocument.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

namespace tirvald::tool {

int RunReport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("A report file, plain or scrambled."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"),
                                 QStringLiteral("The text file to write; stdout when absent or -."),
                                 QStringLiteral("[OUTPUT]"));
    const CommandSyntax syntax{QStringLiteral("report"), QStringLiteral("[options] INPUT [OUTPUT]"),
                               QStringLiteral("Shows a report file, plain or scrambled, as UTF-8 text with LF line "
                                              "ends; a scrambled report reads as its plain form would."),
                               1, 2};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QStringList positionals = parser.positionalArguments();
    const auto report = ReadReportFile(positionals.at(0));
    if (!report) {
        throw ToolFailure(kExitInvalidInput, QStringLiteral("%1: error: not a report file").arg(positionals.at(0)));
    }
    WriteOutput(positionals.value(1), DecodeCp1251(report->text).toUtf8(), {positionals.at(0)});
    return kExitSuccess;
}

} // namespace tirvald::tool
