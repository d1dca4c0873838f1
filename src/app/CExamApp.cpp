// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "model/CTest.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/Resources.h"
#include "qtcodec/Windows1251Text.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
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
    std::filesystem::path folder;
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
        Sitting sitting{std::make_unique<ExamSession>(std::move(test)), nullptr, found->folder};
        sitting.session->SetEntries(*replay.entries);
        sitting.journal =
            std::make_unique<SittingJournal>(sitting.session->GetTest(), ContinueJournal(found->JournalPath(), replay));
        return sitting;
    } catch (const std::exception& error) {
        Complain(QStringLiteral("cannot go on with the sitting in %1: %2").arg(folderName, FromLocal(error.what())));
        return std::nullopt;
    }
}

// A new sitting of the shuffled `test`, journalled in a new folder under `root` when that can be made.
Sitting NewSitting(std::unique_ptr<CTest> test, const QString& scriptPath, const std::filesystem::path& root,
                   std::optional<std::uint64_t> scriptHash) {
    test->Shuffle();
    Sitting sitting{std::make_unique<ExamSession>(std::move(test)), nullptr, {}};
    if (!scriptHash) {
        return sitting;
    }
    try {
        sitting.folder = CreateSittingFolder(root, std::chrono::system_clock::now(), HostName(), ProcessId());
        const CTest& shuffled = sitting.session->GetTest();
        sitting.journal = std::make_unique<SittingJournal>(
            shuffled, JournalFile::Create(sitting.folder / kJournalFileName),
            MakeJournalHeader(shuffled, TIRVALD_VERSION, *scriptHash, scriptPath.toStdString(), HostName()));
    } catch (const std::exception& error) {
        Complain(QStringLiteral("no journal of this sitting: %1").arg(FromLocal(error.what())));
        sitting.journal.reset();
        sitting.folder.clear();
    }
    return sitting;
}

} // namespace

CExamApp::CExamApp(int& argc, char** argv)
    : QApplication(argc, argv) {
    setWindowIcon(ApplicationIcon());
    // Lets Wayland compositors match the windows to the installed desktop entry.
    setDesktopFileName(QStringLiteral("org.tirvald.Tirvald"));
}

CExamApp::~CExamApp() = default;

int CExamApp::InitInstance() {
    if (!IsWindows1251Available()) {
        Complain(QStringLiteral("this Qt has no Windows-1251 text codec"));
        return 1;
    }
    QStringList arguments = this->arguments();
    QString sittingsFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/sittings");
    if (arguments.size() >= 3 && arguments[1] == QStringLiteral("--sittings")) {
        sittingsFolder = arguments[2];
        arguments.remove(1, 2);
    }
    const QString path = ScriptPathFromArguments(arguments);
    const std::filesystem::path scriptPath = ToFileSystemPath(path);
    std::unique_ptr<CTest> test = LoadTest(scriptPath);
    if (test == nullptr) {
        // Say why when the file itself was refused: a FIFO, a device, a file far too large.
        const auto problem = ScrambledFileProblem(ToFileSystemPath(path));
        const QString reason = problem ? QStringLiteral(": ") + QString::fromStdString(problem->reason) : QString();
        Complain(QStringLiteral("cannot load the test script \"%1\"%2").arg(path, reason));
        return 1;
    }
    const std::filesystem::path root = ToFileSystemPath(sittingsFolder);
    const std::optional<std::uint64_t> scriptHash = HashFileBytes(scriptPath);
    std::optional<Sitting> resumed = scriptHash ? ResumeSitting(scriptPath, root, *scriptHash) : std::nullopt;
    const QString absolutePath = QDir(path).absolutePath();
    Sitting sitting = resumed ? std::move(*resumed) : NewSitting(std::move(test), absolutePath, root, scriptHash);
    ExamSession& session = *sitting.session;
    if (sitting.journal != nullptr) {
        session.SetSink(sitting.journal.get());
        session.SetReportArchive(sitting.folder);
        if (const auto archive = session.GetReportArchivePath()) {
            sitting.journal->SetArchivedReportName(archive->filename().string());
        }
    }
    CExamDlg dialog(session);
    dialog.exec();
    session.SetSink(nullptr);
    if (sitting.journal != nullptr) {
        if (sitting.journal->HasFailed()) {
            Complain(QStringLiteral("the journal of this sitting stopped: %1")
                         .arg(FromLocal(sitting.journal->GetFailure())));
        }
        if (sitting.journal->HasEntries() && session.GetState() != SessionState::Finished) {
            // Closed on purpose, not cut off: nothing to offer at the next start.
            sitting.journal->MarkAbandoned();
        }
        // A sitting that never had a participant holds nothing worth keeping.
        if (!sitting.journal->HasEntries()) {
            sitting.journal.reset();
            std::error_code ignored;
            std::filesystem::remove_all(sitting.folder, ignored);
        }
    }
    return 0;
}

QString CExamApp::ScriptPathFromArguments(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QLatin1Char(' '));
    const auto first = std::find_if(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() > 32; });
    const QString path = joined.sliced(first - joined.cbegin());
    return path.isEmpty() ? QStringLiteral("test.tst") : path;
}

} // namespace tirvald
