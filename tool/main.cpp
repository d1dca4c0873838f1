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

// A command's name must equal the first positional argument exactly; the summary is marked with
// QT_TRANSLATE_NOOP, so it stays English in the table and is translated in the context "main" when
// listed.
struct CommandEntry {
    QLatin1String name;
    const char* summary; // English, said in the teacher's language when listed
    int (*run)(const QStringList& arguments);
};

// The order here is the order of the help listing; the first entry whose name matches runs.
const std::array kCommands{
    CommandEntry{QLatin1String("pack"), QT_TRANSLATE_NOOP("main", "a readable script into a scrambled script file"),
                 RunPack},
    CommandEntry{QLatin1String("unpack"), QT_TRANSLATE_NOOP("main", "a scrambled string file back into text"),
                 RunUnpack},
    CommandEntry{QLatin1String("check"), QT_TRANSLATE_NOOP("main", "run the program's loader on a script"), RunCheck},
    CommandEntry{QLatin1String("dump"), QT_TRANSLATE_NOOP("main", "the loaded test as JSON"), RunDump},
    CommandEntry{QLatin1String("report"), QT_TRANSLATE_NOOP("main", "a report file, plain or scrambled, as text"),
                 RunReport},
    CommandEntry{QLatin1String("results"), QT_TRANSLATE_NOOP("main", "many report files into one CSV table"),
                 RunResults},
    CommandEntry{QLatin1String("sittings"), QT_TRANSLATE_NOOP("main", "the sittings journalled by the program"),
                 RunSittings},
    CommandEntry{QLatin1String("import"),
                 QT_TRANSLATE_NOOP("main", "a GIFT or Aiken question bank as a readable script"), RunImport},
    CommandEntry{QLatin1String("export"), QT_TRANSLATE_NOOP("main", "a script's questions as a GIFT question bank"),
                 RunExport},
    CommandEntry{QLatin1String("stats"), QT_TRANSLATE_NOOP("main", "item analysis of the full reports of one test"),
                 RunStats},
};

QString ToolHelp(const QCommandLineParser& parser) {
    QString text = QCoreApplication::translate("main", "Usage: tirvald-tool COMMAND [options] [arguments]\n"
                                                       "       tirvald-tool --help | --version\n\n"
                                                       "Writes and checks test scripts for the Tirvald testing "
                                                       "program and reads its reports.\n\nCommands:\n");
    for (const CommandEntry& command : kCommands) {
        // Names are padded to eight columns so the summaries line up; "sittings" fills them
        // exactly, and a longer name would not be cut.
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString(command.name).leftJustified(8), QCoreApplication::translate("main", command.summary));
    }
    // From the blank line before Qt's heading of the options ("Options:", in the teacher's language).
    const QString options = parser.helpText();
    // Keeps the text from the second newline of the first blank line on, so one newline precedes
    // the options heading; with no blank line indexOf gives -1 and the whole help text is kept.
    text += options.sliced(options.indexOf(QStringLiteral("\n\n")) + 1);
    text += QCoreApplication::translate("main", "\nRun 'tirvald-tool COMMAND --help' for a command's options.\n"
                                                "Exit codes: 0 success, 1 input rejected or invalid, 2 usage or file "
                                                "error.\n");
    return text;
}

int RunTool(const QStringList& arguments) {
    QCommandLineParser parser;
    // Everything after the command word becomes positional, so a command's own options such as
    // --chunks reach that command instead of being rejected here.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("COMMAND"), QCoreApplication::translate("main", "The command to run."));
    // A parse error, such as an unknown option before the command, ends with the usage exit code.
    if (!parser.parse(arguments)) {
        throw ToolFailure(kExitUsageOrIo,
                          QCoreApplication::translate("main", "tirvald-tool: %1\nTry 'tirvald-tool --help'.")
                              .arg(parser.errorText()));
    }
    // Version is checked before help, so when both are given only the version is printed.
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
        throw ToolFailure(kExitUsageOrIo, QCoreApplication::translate(
                                              "main", "tirvald-tool: no command given\nTry 'tirvald-tool --help'."));
    }
    for (const CommandEntry& command : kCommands) {
        if (positionals.front() == command.name) {
            // The command gets the arguments after its name and its return value becomes the exit
            // code.
            return command.run(positionals.sliced(1));
        }
    }
    throw ToolFailure(kExitUsageOrIo, QCoreApplication::translate(
                                          "main", "tirvald-tool: unknown command '%1'\nTry 'tirvald-tool --help'.")
                                          .arg(positionals.front()));
}

} // namespace

int main(int argc, char* argv[]) {
    // The application object must exist before translate, arguments or the version are used below.
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tirvald-tool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
    // The teacher's language is installed before parsing, so help, usage errors and command
    // summaries come out translated.
    tirvald::InstallTeacherLanguage(application, {QStringLiteral("tirvald-tool")});
    try {
        return RunTool(QCoreApplication::arguments());
    } catch (const ToolFailure& failure) {
        WriteLineToStderr(failure.GetMessage());
        return failure.GetExitCode();
    } catch (const std::bad_alloc&) {
        WriteLineToStderr(QCoreApplication::translate("main", "tirvald-tool: not enough memory for this input"));
        return kExitInvalidInput;
    }
}
