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
    const QString& input = positionals.at(0);
    try {
        const CheckedReport report = ReadCheckedReport(input);
        WriteOutput(positionals.value(1), DecodeCp1251(report.document.text).toUtf8(), {input});
    } catch (const ReportSyntaxError& error) {
        throw ToolFailure(kExitInvalidInput, DescribeRefusedReport(input, error));
    }
    return kExitSuccess;
}

} // namespace tirvald::tool
