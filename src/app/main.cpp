// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "i18n/TeacherLanguage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

int main(int argc, char* argv[]) {
    // --help, --version and a command line that makes no sense answer before any window system is needed,
    // so they work in a bare terminal. A command line that may hold Qt's own options goes through the
    // application, which takes those off first.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const tirvald::CommandLine early = tirvald::CExamApp::ParseCommandLine(arguments);
    if (early.action == tirvald::CommandLine::Action::Help || early.action == tirvald::CommandLine::Action::Version ||
        (early.action == tirvald::CommandLine::Action::UsageError &&
         !tirvald::CExamApp::MayHoldToolkitOptions(arguments))) {
        // The teacher reads these: their language needs an application object to hold its catalogue,
        // and one without a window system does. The participant's windows never come up on this way.
        // Named as the usage line names the program: by its file name, not the path it was started by.
        QByteArray name = QFileInfo(arguments.value(0)).fileName().toLocal8Bit();
        int wordsArgc = 1;
        char* wordsArgv[] = {name.data(), nullptr};
        QCoreApplication words(wordsArgc, wordsArgv);
        tirvald::InstallTeacherLanguage(words, {QStringLiteral("tirvald")});
        return *tirvald::CExamApp::AnswerWithoutWindow(tirvald::CExamApp::ParseCommandLine(arguments));
    }
    tirvald::CExamApp application(argc, argv);
    return application.InitInstance();
}
