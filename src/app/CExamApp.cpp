// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "qtcodec/Windows1251Text.h"
#include "session/ExamSession.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/QtTranslations.h"
#include "ui/Resources.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace tirvald {

namespace {

std::filesystem::path ToFileSystemPath(const QString& path) {
#ifdef Q_OS_WIN
    return {path.toStdWString()};
#else
    return {QFile::encodeName(path).toStdString()};
#endif
}

void Complain(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
}

} // namespace

CExamApp::CExamApp(int& argc, char** argv)
    : QApplication(argc, argv) {
    setWindowIcon(ApplicationIcon());
    // Lets Wayland compositors match the windows to the installed desktop entry.
    setDesktopFileName(QStringLiteral("org.tirvald.Tirvald"));
    InstallQtRussianTranslations(*this);
}

CExamApp::~CExamApp() = default;

int CExamApp::InitInstance() {
    if (!IsWindows1251Available()) {
        Complain(QStringLiteral("this Qt has no Windows-1251 text codec"));
        return 1;
    }
    return Run(ScriptPathFromArguments(arguments()));
}

int CExamApp::Run(const QString& path) {
    std::unique_ptr<CTest> test = LoadTest(ToFileSystemPath(path));
    if (test == nullptr) {
        // Say why when the file itself was refused: a FIFO, a device, a file far too large.
        const auto problem = ScrambledFileProblem(ToFileSystemPath(path));
        const QString reason = problem ? QStringLiteral(": ") + QString::fromStdString(problem->reason) : QString();
        Complain(QStringLiteral("cannot load the test script \"%1\"%2").arg(path, reason));
        // Started from the desktop nobody sees the standard error.
        CMessageBox::Show(nullptr, QMessageBox::Critical,
                          QStringLiteral("Не удалось открыть тест %1.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    test->Shuffle();
    ExamSession session(std::move(test));
    CExamDlg dialog(session);
    dialog.exec();
    return 0;
}

QString CExamApp::ScriptPathFromArguments(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QLatin1Char(' '));
    const auto first = std::find_if(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() > 32; });
    const QString path = joined.sliced(first - joined.cbegin());
    return path.isEmpty() ? QStringLiteral("test.tst") : path;
}

} // namespace tirvald
