// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptFileKind.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "qtcodec/Windows1251Text.h"
#include "session/ExamSession.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/QtTranslations.h"
#include "ui/Resources.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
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
    setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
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
    const CommandLine commandLine = ParseCommandLine(arguments());
    if (const std::optional<int> exitCode = AnswerWithoutWindow(commandLine)) {
        return *exitCode;
    }
    return Run(commandLine.scriptPath, commandLine.extraTimePercent);
}

int CExamApp::Run(const QString& path, int extraTimePercent) {
    std::unique_ptr<CTest> test = LoadTest(ToFileSystemPath(path));
    if (test == nullptr) {
        // Say why when the file itself was refused (a FIFO, a device, a file far too large), and tell an
        // author who opens the script as written what to do instead.
        QString reason;
        if (const auto problem = ScrambledFileProblem(ToFileSystemPath(path))) {
            reason = QStringLiteral(": ") + QString::fromStdString(problem->reason);
        } else if (ClassifyScriptFile(ToFileSystemPath(path)) == ScriptFileKind::Readable) {
            reason = QStringLiteral(": this looks like a readable script; pack it first (tirvald-tool pack)");
        }
        Complain(QStringLiteral("cannot load the test script \"%1\"%2").arg(path, reason));
        // Started from the desktop nobody sees the standard error.
        CMessageBox::Show(nullptr, QMessageBox::Critical,
                          QStringLiteral("Не удалось открыть тест %1.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    test->Shuffle();
    ExamSession session(std::move(test), &std::chrono::steady_clock::now, extraTimePercent);
    CExamDlg dialog(session);
    dialog.exec();
    return 0;
}

std::optional<int> CExamApp::AnswerWithoutWindow(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        std::fputs(qPrintable(commandLine.text), stdout);
        return 0;
    case CommandLine::Action::UsageError:
        std::fputs(qPrintable(commandLine.text), stderr);
        return 2;
    case CommandLine::Action::Run:
        break;
    }
    return std::nullopt;
}

CommandLine CExamApp::ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Takes the computer-based test in SCRIPT (test.tst when none is given)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    const QCommandLineOption extraTime(
        QStringLiteral("extra-time"),
        QStringLiteral("Lengthen every question's time limit by PERCENT (0 to %1) for this sitting.")
            .arg(ExamSession::kMaxExtraTimePercent),
        QStringLiteral("PERCENT"));
    parser.addOptions({help, version, extraTime});
    parser.addPositionalArgument(QStringLiteral("SCRIPT"),
                                 QStringLiteral("The test script; put -- before a path that starts with \"-\"."),
                                 QStringLiteral("[--] [SCRIPT]"));

    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tirvald"))).fileName();
    // Without an application object yet (--help from a bare terminal) the parser has no program name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
    const auto usageError = [&](const QString& why) {
        return CommandLine{
            CommandLine::Action::UsageError, {}, 0, QStringLiteral("%1: %2\n%3").arg(program, why, usage)};
    };
    if (!parser.parse(arguments)) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        return {CommandLine::Action::Help, {}, 0, usage};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Action::Version,
                {},
                0,
                QStringLiteral("%1 %2\n").arg(program, QStringLiteral(TIRVALD_VERSION))};
    }
    int percent = 0;
    if (parser.isSet(extraTime)) {
        const QStringList values = parser.values(extraTime);
        if (values.size() > 1) {
            return usageError(QStringLiteral("--extra-time is given more than once"));
        }
        const QString& value = values.first();
        // Digits only: toInt would also take a sign or blanks around the number.
        bool isPercent = !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        percent = isPercent ? value.toInt(&isPercent) : 0;
        if (!isPercent || percent > ExamSession::kMaxExtraTimePercent) {
            return usageError(QStringLiteral("--extra-time takes a whole number of percent from 0 to %1, not \"%2\"")
                                  .arg(ExamSession::kMaxExtraTimePercent)
                                  .arg(value));
        }
    }
    QStringList scriptWords = parser.positionalArguments();
    scriptWords.prepend(program);
    return {CommandLine::Action::Run, ScriptPathFromArguments(scriptWords), percent, {}};
}

QString CExamApp::ScriptPathFromArguments(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QLatin1Char(' '));
    const auto first = std::find_if(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() > 32; });
    const QString path = joined.sliced(first - joined.cbegin());
    return path.isEmpty() ? QStringLiteral("test.tst") : path;
}

} // namespace tirvald
