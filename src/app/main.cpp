// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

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
        return *tirvald::CExamApp::AnswerWithoutWindow(early);
    }
    tirvald::CExamApp application(argc, argv);
    return application.InitInstance();
}
