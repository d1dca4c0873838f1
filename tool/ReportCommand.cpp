// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace tirvald::tool {

namespace {

// Reads the file and checks it as a report, so a bad file throws ToolFailure from here. The plain
// form's Windows-1251 text is decoded and then re-encoded, so the output is UTF-8.
QByteArray ReportText(const QString& file) {
    return DecodeCp1251(ReadCheckedReport(file).document.text).toUtf8();
}

} // namespace

int RunReport(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addPositionalArgument(
        QStringLiteral("INPUT"),
        QCoreApplication::translate("ReportCommand", "A report file, plain or scrambled, or a folder of them."));
    parser.addPositionalArgument(
        QStringLiteral("OUTPUT"),
        QCoreApplication::translate("ReportCommand", "The text file to write; stdout when absent or -."),
        QStringLiteral("[OUTPUT]"));
    const CommandSyntax syntax{
        QStringLiteral("report"), QStringLiteral("[options] INPUT [OUTPUT]"),
        QCoreApplication::translate("ReportCommand",
                                    "Shows a report file, plain or scrambled, as UTF-8 text with LF line "
                                    "ends; a scrambled report reads as its plain form would. A folder "
                                    "shows every report under it, each after a line naming its file."),
        1, 2};
    // A false return ends the command with success before any file is read.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QStringList positionals = parser.positionalArguments();
    const QString& input = positionals.at(0);
    // A single file is not caught here, so its ToolFailure leaves RunReport with that failure's
    // exit code and nothing is written.
    if (!QFileInfo(input).isDir()) {
        WriteOutput(positionals.value(1), ReportText(input), {input});
        return kExitSuccess;
    }
    // A folder shows every report under it, each after a line that names its file.
    const QStringList files = ExpandFolders({input});
    OutputStream out(positionals.value(1), files);
    int exitCode = kExitSuccess;
    // A file that fails is named on stderr and skipped, and the rest are still shown. The exit
    // code is the worst met: a run with one unreadable report out of five shows four and returns
    // that report's code.
    for (const QString& file : files) {
        try {
            out.Write(QStringLiteral("==> %1 <==\n").arg(ShownName(file)).toUtf8() + ReportText(file) + '\n');
        } catch (const ToolFailure& failure) {
            WriteLineToStderr(failure.GetMessage());
            exitCode = std::max(exitCode, failure.GetExitCode());
        }
    }
    // Committed after the loop whatever failed, so the reports that did read still reach the
    // output.
    out.Commit();
    return exitCode;
}

} // namespace tirvald::tool
