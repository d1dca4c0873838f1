// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/ScriptFileKind.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "session/ExamSession.h"
#include "ui/CExamDlg.h"
#include "ui/Resources.h"
#include "ui/Windows1251Text.h"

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
}

CExamApp::~CExamApp() = default;

int CExamApp::InitInstance() {
    if (!IsWindows1251Available()) {
        Complain(QStringLiteral("this Qt has no Windows-1251 text codec"));
        return 1;
    }
    const QString path = ScriptPathFromArguments(arguments());
    std::unique_ptr<CTest> test = LoadTest(ToFileSystemPath(path));
    if (test == nullptr) {
        // An author who opens the script as written is told what to do instead.
        const bool readable = ClassifyScriptFile(ToFileSystemPath(path)) == ScriptFileKind::Readable;
        Complain(QStringLiteral("cannot load the test script \"%1\"%2")
                     .arg(path, readable ? QStringLiteral(": this looks like a readable script; pack it first "
                                                          "(tirvald-tool pack)")
                                         : QString()));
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
