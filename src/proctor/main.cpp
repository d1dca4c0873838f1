// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProctorWindow.h"

#include "i18n/TeacherLanguage.h"
#include "qtcodec/FileSystemPath.h"
#include "session/SittingsFolder.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tirvald-proctor"));
    QApplication::setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
    // The translations are installed before any translate() call below, so the parser's
    // description and argument help are translated too.
    tirvald::InstallTeacherLanguage(application, {QStringLiteral("tirvald-proctor"), QStringLiteral("tirvald-tool")});

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Watches the sittings of a sittings folder as they go on."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QCoreApplication::translate("main", "The sittings folder (default: the one the test program uses)."),
        QStringLiteral("[DIR]"));
    // process() prints help or the version, or a command-line error, and exits the program in
    // those cases.
    parser.process(application);

    // The folder the test program finds by the same rule; its user default lies under its own data
    // folder, which is named after it.
    const std::filesystem::path folder = tirvald::ChooseSittingsFolder(
        tirvald::FileSystemPath(parser.positionalArguments().value(0)),
        tirvald::FileSystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                QStringLiteral("/tirvald/sittings")));
    tirvald::proctor::ProctorWindow window(folder);
    window.show();
    // exec() runs the event loop until the application quits, and its result becomes the program's
    // exit code.
    return QApplication::exec();
}
