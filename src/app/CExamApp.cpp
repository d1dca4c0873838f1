// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptFileKind.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "qtcodec/Windows1251Text.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/QtTranslations.h"
#include "ui/Resources.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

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

QString FromLocal(const std::string& text) {
    return QString::fromLocal8Bit(text);
}

// A sitting as the program runs it: the session, and its journal when the sittings folder could take one.
struct Sitting {
    std::unique_ptr<ExamSession> session;
    std::unique_ptr<SittingJournal> journal;
};

// Offers the newest interrupted sitting of this script on this host and, when the participant takes it,
// brings it back from its journal. None when there is none, it is declined or it cannot be resumed;
// a declined one is marked abandoned, a damaged one stays as it is.
std::optional<Sitting> ResumeSitting(const std::filesystem::path& scriptPath, const std::filesystem::path& root,
                                     std::uint64_t scriptHash) {
    const std::optional<SittingInfo> found = FindInterruptedSitting(ReadSittings(root), scriptHash, HostName());
    if (!found) {
        return std::nullopt;
    }
    const QString folderName = FromLocal(found->folder.filename().string());
    std::unique_ptr<CTest> test = found->reading.damage.empty() ? LoadTest(scriptPath) : nullptr;
    if (test == nullptr || !RestoreSitting(*found->reading.sitting, *test)) {
        const QString why = found->reading.damagedRecord > 0
                                ? QStringLiteral("запись %1 журнала повреждена").arg(found->reading.damagedRecord)
                                : QStringLiteral("журнал не подходит к тесту");
        CMessageBox::Show(nullptr, QMessageBox::Warning,
                          QStringLiteral("Прерванное тестирование %1 нельзя продолжить: %2. Начинается новое "
                                         "тестирование, журнал прерванного сохранён.")
                              .arg(folderName, why));
        return std::nullopt;
    }
    const SittingReplay& replay = *found->reading.sitting;
    const QString question = QStringLiteral("Продолжить прерванное тестирование? %1, %2: отвечено %3 из %4.")
                                 .arg(FromWindows1251(replay.entries->name), FromWindows1251(replay.entries->group))
                                 .arg(replay.AnsweredCount())
                                 .arg(replay.questions.size());
    try {
        if (CMessageBox::Show(nullptr, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::Yes) != QMessageBox::Yes) {
            MarkJournalAbandoned(found->JournalPath(), replay);
            return std::nullopt;
        }
        // The options of the sitting, as its journal has them.
        Sitting sitting{std::make_unique<ExamSession>(std::move(test), &std::chrono::steady_clock::now,
                                                      replay.header.extraTimePercent),
                        nullptr};
        sitting.session->SetEntries(*replay.entries);
        sitting.session->SetReportArchive(found->folder);
        sitting.journal =
            std::make_unique<SittingJournal>(sitting.session->GetTest(), ContinueJournal(found->JournalPath(), replay));
        return sitting;
    } catch (const std::exception& error) {
        Complain(QStringLiteral("cannot go on with the sitting in %1: %2").arg(folderName, FromLocal(error.what())));
        return std::nullopt;
    }
}

// A new sitting of the shuffled `test`, journalled in a new folder under `root` when that can be made.
// The folder and its journal come with the first record, the participant's entries: nothing waits for
// the disk before the first window, and a sitting nobody took part in leaves nothing behind.
Sitting NewSitting(std::unique_ptr<CTest> test, int extraTimePercent, const QString& scriptPath,
                   const std::filesystem::path& root, std::optional<std::uint64_t> scriptHash) {
    test->Shuffle();
    Sitting sitting{std::make_unique<ExamSession>(std::move(test), &std::chrono::steady_clock::now, extraTimePercent),
                    nullptr};
    if (!scriptHash) {
        return sitting;
    }
    ExamSession& session = *sitting.session;
    JournalHeader header =
        MakeJournalHeader(session.GetTest(), TIRVALD_VERSION, *scriptHash, scriptPath.toStdString(), HostName());
    header.extraTimePercent = session.GetExtraTimePercent();
    const auto open = [&session, root]() -> std::unique_ptr<JournalOutput> {
        try {
            // Named by the time the participant was accepted: when the sitting's record begins.
            const std::filesystem::path folder =
                CreateSittingFolder(root, std::chrono::system_clock::now(), HostName(), ProcessId());
            std::unique_ptr<JournalOutput> journal = JournalFile::Create(folder / kJournalFileName);
            session.SetReportArchive(folder);
            return journal;
        } catch (const std::exception& error) {
            Complain(QStringLiteral("no journal of this sitting: %1").arg(FromLocal(error.what())));
            return nullptr;
        }
    };
    sitting.journal = std::make_unique<SittingJournal>(session.GetTest(), open, header);
    return sitting;
}

} // namespace

CExamApp::CExamApp(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationVersion(QStringLiteral(TIRVALD_VERSION));
    // Drawing the icon at every size and handing it to the window system is a good part of the start;
    // the windows get it as soon as the first of them is up.
    QTimer::singleShot(0, this, [this] { setWindowIcon(ApplicationIcon()); });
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
    return Run(commandLine.scriptPath, commandLine.extraTimePercent, commandLine.sittingsFolder);
}

int CExamApp::Run(const QString& path, int extraTimePercent, const QString& sittingsFolder) {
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
    const std::filesystem::path scriptPath = ToFileSystemPath(path);
    const std::filesystem::path root =
        ToFileSystemPath(sittingsFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                                        QStringLiteral("/sittings")
                                                  : sittingsFolder);
    const std::optional<std::uint64_t> scriptHash = HashFileBytes(scriptPath);
    std::optional<Sitting> resumed = scriptHash ? ResumeSitting(scriptPath, root, *scriptHash) : std::nullopt;
    Sitting sitting = resumed
                          ? std::move(*resumed)
                          : NewSitting(std::move(test), extraTimePercent, QDir(path).absolutePath(), root, scriptHash);
    ExamSession& session = *sitting.session;
    session.SetSink(sitting.journal.get());
    CExamDlg dialog(session);
    dialog.exec();
    session.SetSink(nullptr);
    if (sitting.journal != nullptr) {
        if (sitting.journal->HasFailed()) {
            Complain(QStringLiteral("the journal of this sitting stopped: %1")
                         .arg(FromLocal(sitting.journal->GetFailure())));
        }
        if (session.GetState() != SessionState::Finished) {
            // Closed on purpose, not cut off: nothing to offer at the next start.
            sitting.journal->MarkAbandoned();
        }
    }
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
    const QCommandLineOption sittings(
        QStringLiteral("sittings"),
        QStringLiteral("Keep the journals and report copies of the sittings in DIR (default: the user's data folder)."),
        QStringLiteral("DIR"));
    parser.addOptions({help, version, extraTime, sittings});
    parser.addPositionalArgument(QStringLiteral("SCRIPT"),
                                 QStringLiteral("The test script; put -- before a path that starts with \"-\"."),
                                 QStringLiteral("[--] [SCRIPT]"));

    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tirvald"))).fileName();
    // Without an application object yet (--help from a bare terminal) the parser has no program name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
    const auto usageError = [&](const QString& why) {
        return CommandLine{
            CommandLine::Action::UsageError, {}, 0, QStringLiteral("%1: %2\n%3").arg(program, why, usage), {}};
    };
    if (!parser.parse(arguments)) {
        return usageError(parser.errorText());
    }
    if (parser.isSet(help)) {
        return {CommandLine::Action::Help, {}, 0, usage, {}};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Action::Version,
                {},
                0,
                QStringLiteral("%1 %2\n").arg(program, QStringLiteral(TIRVALD_VERSION)),
                {}};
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
    return {CommandLine::Action::Run, ScriptPathFromArguments(scriptWords), percent, {}, parser.value(sittings)};
}

bool CExamApp::MayHoldToolkitOptions(const QStringList& arguments) {
    for (const QString& word : arguments.mid(1)) {
        if (word == QLatin1String("--")) {
            return false;
        }
        if (word.size() > 1 && word[0] == QLatin1Char('-') && word[1].isLetter() && word != QLatin1String("-h")) {
            return true;
        }
    }
    return false;
}

QString CExamApp::ScriptPathFromArguments(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QLatin1Char(' '));
    const auto first = std::find_if(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() > 32; });
    const QString path = joined.sliced(first - joined.cbegin());
    return path.isEmpty() ? QStringLiteral("test.tst") : path;
}

} // namespace tirvald
