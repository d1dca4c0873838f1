// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace tirvald {

// What the program's command line asks for.
struct CommandLine {
    enum class Action {
        Run,        // load scriptPath and take the test
        Help,       // print text to the standard output and exit with 0
        Version,    // likewise
        UsageError, // print text to the standard error and exit with 2
    };
    Action action = Action::Run;
    QString scriptPath;
    int extraTimePercent = 0;
    QString text;
    // Where the sittings are journalled; empty for the user's data folder.
    QString sittingsFolder;
    // Whether --extra-time was given: a resumed sitting keeps its own otherwise.
    bool extraTimeGiven = false;
};

// The application: loads the test script named on the command line and runs the main test dialog over it.
class CExamApp final : public QApplication {
    Q_OBJECT

public:
    CExamApp(int& argc, char** argv);
    ~CExamApp() override;
    Q_DISABLE_COPY_MOVE(CExamApp)

    // Reads the command line, then loads, shuffles and runs the test; returns the exit code once the main
    // dialog has closed. A script that cannot be loaded gives 1 and a line on the standard error, and no
    // window; a command line that makes no sense gives 2 and its usage.
    int InitInstance();

    // tirvald [--extra-time PERCENT] [--sittings DIR] [--] [SCRIPT...]; --help and --version. The words of the script
    // path are read as ScriptPathFromArguments reads them; after "--" they may start with "-".
    static CommandLine ParseCommandLine(const QStringList& arguments);
    // Whether the arguments may hold options of Qt's own (-platform, -style, ...), which only the
    // application object takes off: a word before "--" that starts with a single "-" and a letter, other
    // than our own -h.
    static bool MayHoldToolkitOptions(const QStringList& arguments);
    // Prints what a command line other than Run asks for and gives the exit code; none for Run.
    static std::optional<int> AnswerWithoutWindow(const CommandLine& commandLine);

    // Loads, shuffles and runs the test at `path`, journalled under `sittingsFolder` (the user's data folder
    // when empty), first offering to resume an interrupted sitting of it; returns the exit code once the
    // main dialog has closed, or the offer was closed. Extra time, when given, also applies to a resumed
    // sitting from then on.
    // A script that cannot be loaded gives 1, a line on the standard error and a message box naming it.
    int Run(const QString& path, std::optional<int> extraTimePercent = std::nullopt,
            const QString& sittingsFolder = {});

    // The script path from the program's arguments: those after the program's name joined by single
    // blanks, with leading blanks and control characters skipped; "test.tst" when nothing is left.
    static QString ScriptPathFromArguments(const QStringList& arguments);
};

} // namespace tirvald
