// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "i18n/TeacherLanguage.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <new>

using namespace tirvald::tool;

namespace {

struct CommandEntry {
    QLatin1String name;
    QLatin1String summary;
    int (*run)(const QStringList& arguments);
};

const std::array kCommands{
    CommandEntry{QLatin1String("pack"), QLatin1String("a readable script into a scrambled script file"), RunPack},
    CommandEntry{QLatin1String("unpack"), QLatin1String("a scrambled string file back into text"), RunUnpack},
    CommandEntry{QLatin1String("check"), QLatin1String("run the program's loader on a script"), RunCheck},
    CommandEntry{QLatin1String("dump"), QLatin1String("the loaded test as JSON"), RunDump},
    CommandEntry{QLatin1String("report"), QLatin1String("a report file, plain or scrambled, as text"), RunReport},
    CommandEntry{QLatin1String("results"), QLatin1String("many report files into one CSV table"), RunResults},
    CommandEntry{QLatin1String("sittings"), QLatin1String("the sittings journalled by the program"), RunSittings},
    CommandEntry{QLatin1String("import"), QLatin1String("a GIFT or Aiken question bank as a readable script"),
                 RunImport},
    CommandEntry{QLatin1String("export"), QLatin1String("a script's questions as a GIFT question bank"), RunExport},
    CommandEntry{QLatin1String("stats"), QLatin1String("item analysis of the full reports of one test"), RunStats},
};

QString ToolHelp(const QCommandLineParser& parser) {
    QString text = QStringLiteral("Usage: tirvald-tool COMMAND [options] [arguments]\n"
                                  "       tirvald-tool --help | --version\n\n"
                                  "Writes and checks test scripts for the Tirvald testing program and reads "
                                  "its reports.\n\nCommands:\n");
    for (const CommandEntry& command : kCommands) {
        text += QStringLiteral("  %1  %2\n").arg(QString(command.name).leftJustified(8), command.summary);
    }
    const QString options = parser.helpText();
    text += options.sliced(options.indexOf(QStringLiteral("\nOptions:")));
    text += QStringLiteral("\nRun 'tirvald-tool COMMAND --help' for a command's options.\n"
                           "Exit codes: 0 success, 1 input rejected or invalid, 2 usage or file error.\n");
    return text;
}

int RunTool(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QStringLiteral("The command to run."));
    if (!parser.parse(arguments)) {
        throw ToolFailure(kExitUsageOrIo,
                          QStringLiteral("tirvald-tool: %1\nTry 'tirvald-tool --help'.").arg(parser.errorText()));
    }
    if (parser.isSet(version)) {
        WriteToStdout(QStringLiteral("tirvald-tool %1\n"
                                     "License GPL-3.0-or-later: GNU GPL version 3 or later "
                                     "<https://gnu.org/licenses/gpl.html>.\n"
                                     "This is free software: you are free to change and redistribute it.\n"
                                     "There is NO WARRANTY, to the extent permitted by law.\n")
                          .arg(QCoreApplication::applicationVersion())
                          .toUtf8());
        return kExitSuccess;
    }
    if (parser.isSet(help)) {
        WriteToStdout(ToolHelp(parser).toUtf8());
        return kExitSuccess;
    }
    const QStringList positionals = parser.positionalArguments();
    if (positionals.isEmpty()) {
        throw ToolFailure(kExitUsageOrIo, QStringLiteral("tirvald-tool: no command given\nTry 'tirvald-tool --help'."));
    }
    for (const CommandEntry& command : kCommands) {
        if (positionals.front() == command.name) {
            return command.run(positionals.sliced(1));
        }
    }
    throw ToolFailure(
        kExitUsageOrIo,
        QStringLiteral("tirvald-tool: unknown command '%1'\nTry 'tirvald-tool --help'.").arg(positionals.front()));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tirvald-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
    tirvald::InstallTeacherLanguage(application, {QStringLiteral("tirvald-tool")});
    try {
        return RunTool(QCoreApplication::arguments());
    } catch (const ToolFailure& failure) {
        WriteLineToStderr(failure.GetMessage());
        return failure.GetExitCode();
    } catch (const std::bad_alloc&) {
        WriteLineToStderr(QStringLiteral("tirvald-tool: not enough memory for this input"));
        return kExitInvalidInput;
    }
}
