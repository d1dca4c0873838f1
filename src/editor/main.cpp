// SPDX-License-Identifier: GPL-3.0-or-later
#include "CEditorWindow.h"

#include "i18n/TeacherLanguage.h"

#include <QApplication>
#include <QCommandLineParser>

// Sets the application's names and version, installs the catalogues, reads the command line, then
// shows the window with one script or an empty one.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tirvald-editor"));
    QApplication::setOrganizationName(QStringLiteral("tirvald"));
    QApplication::setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
    // The tool's catalogue too: the findings and the refusals of packing come from its code.
    tirvald::InstallTeacherLanguage(application, {QStringLiteral("tirvald-editor"), QStringLiteral("tirvald-tool")});

    // process() itself answers --help and --version, and ends the program on them before any
    // window is made.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QApplication::translate("main", "Writes and checks Tirvald test scripts as they are typed."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QApplication::translate("main", "The script to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(application);

    tirvald::editor::CEditorWindow window;
    // The saved layout is restored before a file is opened or an empty script started.
    window.RestoreLayout();
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty()) {
        window.StartEmpty();
    } else {
        // Only the first positional argument is opened; any more are ignored.
        window.OpenFile(files.first());
    }
    window.show();
    // Runs the event loop; its result is the program's exit code.
    return QApplication::exec();
}
