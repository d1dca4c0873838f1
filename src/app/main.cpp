// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include <QStringList>

int main(int argc, char* argv[]) {
    // --help and --version answer before any window system is needed, so they work in a bare terminal.
    // Anything else goes through the application, which takes Qt's own options off the command line first.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const tirvald::CommandLine early = tirvald::CExamApp::ParseCommandLine(arguments);
    if (early.action == tirvald::CommandLine::Action::Help || early.action == tirvald::CommandLine::Action::Version) {
        return *tirvald::CExamApp::AnswerWithoutWindow(early);
    }
    tirvald::CExamApp application(argc, argv);
    return application.InitInstance();
}
