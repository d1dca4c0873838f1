// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

namespace tirvald {

// The application: loads the test script named on the command line and runs the main test dialog over it.
class CExamApp final : public QApplication {
    Q_OBJECT

public:
    CExamApp(int& argc, char** argv);
    ~CExamApp() override;
    Q_DISABLE_COPY_MOVE(CExamApp)

    // Runs the test that the program's arguments name.
    int InitInstance();

    // Loads, shuffles and runs the test at `path`; returns the exit code once the main dialog has closed.
    // A script that cannot be loaded gives 1, a line on the standard error and a message box naming it.
    int Run(const QString& path);

    // The script path from the program's arguments: those after the program's name joined by single
    // blanks, with leading blanks and control characters skipped; "test.tst" when nothing is left.
    static QString ScriptPathFromArguments(const QStringList& arguments);
};

} // namespace tirvald
