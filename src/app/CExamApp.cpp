// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "files/FileInput.h"
#include "files/ScriptFileKind.h"
#include "files/SystemFiles.h"
#include "files/TestLoader.h"
#include "i18n/FileWords.h"
#include "i18n/SittingWords.h"
#include "i18n/TeacherLanguage.h"
#include "model/CTest.h"
#include "qtcodec/FileSystemPath.h"
#include "qtcodec/Windows1251Text.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/SittingOpener.h"
#include "session/SittingsFolder.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/QtTranslations.h"
#include "ui/Resources.h"

#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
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

// Writes one line to the standard error, prefixed with the application name; qPrintable turns both
// into local 8-bit bytes.
void Complain(const QString& message) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(message));
}

// Turns text from the system or the session layer, such as folder names and reasons, from the
// local 8-bit encoding into a QString.
QString FromLocal(const std::string& text) {
    return QString::fromLocal8Bit(text);
}

// Shows one offer as a line. The participant's name and group are decoded from Windows-1251 and
// filled in one arg call, then the answered and total question counts follow. OfferOne,
// OfferSeveral and ConfirmStartAnew all show offers this way.
QString OfferLine(const InterruptedOffer& offer) {
    return QStringLiteral("%1, %2: отвечено %3 из %4")
        .arg(FromWindows1251(offer.entries.name), FromWindows1251(offer.entries.group))
        .arg(offer.answered)
        .arg(offer.questions);
}

// One interrupted sitting: Yes goes on with it, No starts anew (once confirmed), and Escape or the
// close box (Cancel) leaves it as it is and closes the program.
OfferChoice OfferOne(const InterruptedOffer& offer, bool resumeByDefault) {
    // Yes is the default button only when the session asks to resume by default; otherwise Cancel
    // is. A stray Enter therefore never starts a new sitting over the interrupted one.
    const QMessageBox::StandardButton answer =
        CMessageBox::Show(nullptr, QMessageBox::Question,
                          QStringLiteral("Продолжить прерванное тестирование? %1.\n\nДа: продолжить. Нет: начать новое "
                                         "тестирование. Отмена: закрыть программу, тестирование останется прерванным.")
                              .arg(OfferLine(offer)),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                          resumeByDefault ? QMessageBox::Yes : QMessageBox::Cancel);
    // The index in each choice is 0, the only offer. Any button other than Yes or No counts as
    // Dismissed, and that covers Escape and the close box.
    switch (answer) {
    case QMessageBox::Yes:
        return {OfferReply::Resume, 0};
    case QMessageBox::No:
        return {OfferReply::StartAnew, 0};
    default:
        return {OfferReply::Dismissed, 0};
    }
}

// Several interrupted sittings, on a computer that may be shared: the participant picks theirs by name
// from the list (newest first), or a new sitting at its end; nothing is chosen beforehand.
OfferChoice OfferSeveral(const std::vector<InterruptedOffer>& offers) {
    // The items follow the offers in order, so item i stands for offer i. The item after the last
    // offer stands for a new sitting.
    QStringList items;
    for (const InterruptedOffer& offer : offers) {
        // The folder, named by the start time, tells apart two sittings that read alike.
        items.append(QStringLiteral("%1 (%2)").arg(OfferLine(offer), FromLocal(offer.folderName)));
    }
    items.append(QStringLiteral("Начать новое тестирование"));
    QInputDialog pick;
    pick.setWindowTitle(QCoreApplication::applicationName());
    pick.setLabelText(QStringLiteral("Прерванные тестирования по этому тесту. Выберите своё, чтобы продолжить:"));
    pick.setComboBoxItems(items);
    pick.setComboBoxEditable(false);
    // An empty text value, with the combo box's current index set to -1 below, leaves nothing
    // picked, so OK alone resumes nobody's sitting.
    pick.setTextValue(QString());
    // findChild reaches the combo box that the dialog builds for its items.
    if (auto* list = pick.findChild<QComboBox*>()) {
        list->setCurrentIndex(-1);
        list->setAccessibleName(QStringLiteral("Прерванные тестирования"));
    }
    // OK with nothing picked asks again: only Cancel, Escape or the close box leave the choice.
    while (pick.exec() == QDialog::Accepted) {
        // The picked text is mapped back to its item. With nothing picked, indexOf gives -1 and
        // the loop asks again. Two offers that read alike differ by their folder, so indexOf finds
        // the right one.
        const qsizetype index = items.indexOf(pick.textValue());
        if (index >= 0) {
            // With three offers, items 0 to 2 resume offers 0 to 2, and item 3, the appended line,
            // starts anew.
            return static_cast<std::size_t>(index) < offers.size()
                       ? OfferChoice{OfferReply::Resume, static_cast<std::size_t>(index)}
                       : OfferChoice{OfferReply::StartAnew, 0};
        }
    }
    return {OfferReply::Dismissed, 0};
}

// Lists every interrupted sitting that a new one would leave behind. No is the default, and only
// an explicit Yes returns true.
bool ConfirmStartAnew(const std::vector<InterruptedOffer>& offers) {
    QStringList lines;
    for (const InterruptedOffer& offer : offers) {
        lines.append(OfferLine(offer));
    }
    return CMessageBox::Show(nullptr, QMessageBox::Warning,
                             QStringLiteral("Начать новое тестирование? Прерванное тестирование нельзя будет "
                                            "продолжить:\n%1")
                                 .arg(lines.join(QLatin1Char('\n'))),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Shows each notice from the sitting layer in a warning box. When a cause is known, it is also
// written to the standard error, prefixed with the folder or sitting the notice names.
void Tell(const SittingNote& note) {
    const QString subject = FromLocal(note.subject);
    QString text;
    switch (note.notice) {
    case SittingNotice::SittingsFolderUnusable:
        text = QStringLiteral("Папку тестирований %1 нельзя использовать. Тест можно пройти, но журнал вестись не "
                              "будет, и прерванное тестирование нельзя будет продолжить.")
                   .arg(QDir::toNativeSeparators(subject));
        break;
    case SittingNotice::RunningElsewhere:
        text = QStringLiteral("На этом компьютере уже идёт тестирование по этому тесту в другой программе.");
        break;
    case SittingNotice::CannotResume:
        text = QStringLiteral("Прерванное тестирование %1 нельзя продолжить: %2. Его журнал сохранён.")
                   .arg(subject, note.damagedRecord > 0
                                     ? QStringLiteral("запись %1 журнала повреждена").arg(note.damagedRecord)
                                     : QStringLiteral("журнал не подходит к тесту"));
        break;
    case SittingNotice::JournalUnwritable:
        text = QStringLiteral("Прерванное тестирование %1 нельзя продолжить: в его журнал нельзя записывать. Журнал "
                              "сохранён.")
                   .arg(subject);
        break;
    case SittingNotice::ChangedMeanwhile:
        text = QStringLiteral("Прерванное тестирование %1 тем временем продолжено или закрыто другой программой.")
                   .arg(subject);
        break;
    case SittingNotice::JournalPassedOver:
        text = QStringLiteral("Журнал тестирования %1 больше, чем может быть у этого теста, и пропущен.").arg(subject);
        break;
    }
    // Why, for whoever reads the standard error: in the teacher's language where the session gives a
    // kind, else in the system's words.
    QString why;
    // The cause comes from the first case that applies: a journal problem the session classified,
    // the journal's size for a passed-over journal, a system error code with its reason, and
    // otherwise the bare reason.
    if (note.journalProblem != JournalProblem::None) {
        why = JournalProblemText(note.journalProblem, note.damagedRecord);
    } else if (note.notice == SittingNotice::JournalPassedOver) {
        // PluralCount picks the count that tr's third argument uses to choose a plural form in the
        // teacher's catalogue.
        const int count = PluralCount(static_cast<std::int64_t>(note.journalBytes));
        why = CExamApp::tr("%1 bytes", nullptr, count).arg(note.journalBytes);
    } else if (note.systemError != 0) {
        why = SystemErrorText(note.systemError, note.reason);
    } else {
        why = FromLocal(note.reason);
    }
    // With no cause, nothing is written to the standard error; the box below is still shown for
    // every notice.
    if (!why.isEmpty()) {
        Complain(QStringLiteral("%1: %2").arg(subject, why));
    }
    CMessageBox::Show(nullptr, QMessageBox::Warning, text);
}

// Gives OpenSitting its three callbacks: how to offer interrupted sittings, how to confirm
// starting anew, and how to tell a notice. Exactly one offer gets the Yes/No/Cancel box; any other
// count gets the list.
SittingQuestions MessageBoxQuestions() {
    return {[](const std::vector<InterruptedOffer>& offers, bool resumeByDefault) {
                return offers.size() == 1 ? OfferOne(offers.front(), resumeByDefault) : OfferSeveral(offers);
            },
            ConfirmStartAnew, Tell};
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
    // Installs Qt's own Russian texts for its dialogs and buttons before the teacher's catalogue
    // below.
    InstallQtRussianTranslations(*this);
    // What the program says to the teacher outside the participant's windows.
    InstallTeacherLanguage(*this, {QStringLiteral("tirvald")});
}

CExamApp::~CExamApp() = default;

// Parses arguments() after QApplication has taken its own options off them. Extra time is passed
// as nullopt only when --extra-time was absent, so "--extra-time 0" still sets a resumed sitting's
// extra time to zero.
int CExamApp::InitInstance() {
    const CommandLine commandLine = ParseCommandLine(arguments());
    if (const std::optional<int> exitCode = AnswerWithoutWindow(commandLine)) {
        return *exitCode;
    }
    return Run(commandLine.scriptPath,
               commandLine.extraTimeGiven ? std::optional<int>(commandLine.extraTimePercent) : std::nullopt,
               commandLine.sittingsFolder);
}

int CExamApp::Run(const QString& path, std::optional<int> extraTimePercent, const QString& sittingsFolder) {
    const std::filesystem::path scriptPath = FileSystemPath(path);
    // Hands both the folder from --sittings and the AppDataLocation fallback plus "/sittings" to
    // ChooseSittingsFolder, which makes the choice.
    const std::filesystem::path root =
        ChooseSittingsFolder(FileSystemPath(sittingsFolder),
                             FileSystemPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                            QStringLiteral("/sittings")));
    // Read once, hashed as it is read: the file's bytes are never held whole beside the test.
    ScriptTest script = ReadScriptTest(scriptPath);
    // Copied before the script is moved into OpenSitting, so the reason for a refusal can still be
    // named below.
    const std::optional<ReadProblem> readProblem = script.problem;
    SittingOptions options;
    // Stored as an absolute path, so it does not depend on the working directory.
    options.scriptPath = QDir(path).absolutePath().toStdString();
    options.programVersion = TIRVALD_VERSION;
    options.host = system_files::HostName();
    options.processId = system_files::ProcessId();
    options.extraTimePercent = extraTimePercent;
    // OpenSitting takes the script and may call the MessageBoxQuestions callbacks before it
    // returns: to offer a resume, to confirm starting anew, and to tell notices.
    OpenedSitting sitting = OpenSitting(std::move(script), root, options, MessageBoxQuestions());
    if (sitting.start == SittingStart::ScriptRejected) {
        // Say why when the file itself was refused (a FIFO, a device, a file far too large), and tell an
        // author who opens the script as written what to do instead.
        QString reason;
        // A read problem has the first say. Only when the read itself went through is the file's
        // kind checked for a readable, unpacked script.
        if (readProblem) {
            reason = QStringLiteral(": ") + ReadProblemText(*readProblem);
        } else if (ClassifyScriptFile(scriptPath) == ScriptFileKind::Readable) {
            reason = tr(": this looks like a readable script; pack it first (tirvald-tool pack)");
        }
        // This line goes through tr, in the teacher's language; the box below speaks Russian to
        // whoever sits at the screen.
        Complain(tr("cannot load the test script \"%1\"%2").arg(path, reason));
        // Started from the desktop nobody sees the standard error.
        CMessageBox::Show(nullptr, QMessageBox::Critical,
                          QStringLiteral("Не удалось открыть тест %1.").arg(QDir::toNativeSeparators(path)));
        return 1;
    }
    // The participant dismissed the offer, so the program ends with 0 and shows nothing more.
    if (sitting.start == SittingStart::Declined) {
        return 0;
    }
    ExamSession& session = *sitting.session;
    // The journal pointer may be null, as the check below allows; the session then runs with no
    // sink.
    session.SetSink(sitting.journal.get());
    CExamDlg dialog(session);
    // exec blocks until the main dialog closes; its result tells how it closed.
    const int result = dialog.exec();
    // The sink is taken off before the journal is inspected or marked, so nothing more reaches the
    // journal from the session.
    session.SetSink(nullptr);
    if (sitting.journal != nullptr) {
        if (sitting.journal->HasFailed()) {
            Complain(tr("the journal of this sitting stopped: %1")
                         .arg(SystemErrorText(sitting.journal->GetFailureError(), sitting.journal->GetFailure())));
        }
        // Only the participant's confirmed choice gives the sitting up; closed any other way, it stays
        // interrupted, to be offered at the next start.
        if (result == CExamDlg::kAbandoned && session.GetState() != SessionState::Finished) {
            sitting.journal->MarkAbandoned();
        }
    }
    // Every other end of the dialog, including a journal that stopped, still gives exit code 0.
    return 0;
}

// Help and Version go to the standard output with 0, and a usage error goes to the standard error
// with 2. Run gives nullopt, and the caller goes on to open a window. The texts already end with a
// newline.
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

// Static and independent of the application object. main can therefore call it on the raw
// arguments before any window system exists, and InitInstance calls it again after Qt has removed
// its own options.
CommandLine CExamApp::ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Takes the computer-based test in SCRIPT (test.tst when none is given)."));
    // Help is an ordinary option spelled -h and --help, checked below alongside --version.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), tr("Show the version and exit."));
    const QCommandLineOption extraTime(QStringLiteral("extra-time"),
                                       tr("Lengthen every question's time limit by PERCENT (0 to %1) for this sitting.")
                                           .arg(ExamSession::kMaxExtraTimePercent),
                                       tr("PERCENT"));
    const QCommandLineOption sittings(
        QStringLiteral("sittings"),
        tr("Keep the journals and report copies of the sittings in DIR (default: $TIRVALD_SITTINGS, else "
           "the sittings line of /etc/tirvald/tirvald.conf, else the user's data folder)."),
        tr("DIR"));
    parser.addOptions({help, version, extraTime, sittings});
    parser.addPositionalArgument(tr("SCRIPT"), tr("The test script; put -- before a path that starts with \"-\"."),
                                 tr("[--] [SCRIPT]"));

    // Takes the program's file name from the first argument, or "tirvald" when the list is empty;
    // both the usage text and the version line use it.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tirvald"))).fileName();
    // Without an application object yet (--help from a bare terminal) the parser has no program name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
    // Every usage error reads "program: why", followed by the whole usage on the next line.
    const auto usageError = [&](const QString& why) {
        return CommandLine{
            CommandLine::Action::UsageError, {}, 0, QStringLiteral("%1: %2\n%3").arg(program, why, usage), {}};
    };
    // An unknown option, or one missing its value, fails here. main then decides whether Qt's own
    // options may be the cause.
    if (!parser.parse(arguments)) {
        return usageError(parser.errorText());
    }
    // --help wins over --version when both are given, and either wins over a bad --extra-time.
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
        // Giving the option twice, as in "--extra-time 10 --extra-time 20", is refused rather than
        // silently using one value.
        if (values.size() > 1) {
            return usageError(tr("--extra-time is given more than once"));
        }
        const QString& value = values.first();
        // Digits only: toInt would also take a sign or blanks around the number.
        bool isPercent = !value.isEmpty() && std::all_of(value.cbegin(), value.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // toInt checks again: a run of digits too long for an int, such as twenty nines, fails it,
        // while "007" gives 7.
        percent = isPercent ? value.toInt(&isPercent) : 0;
        // Only digits reach here, so no value is negative; the upper bound comes from ExamSession.
        if (!isPercent || percent > ExamSession::kMaxExtraTimePercent) {
            return usageError(tr("--extra-time takes a whole number of percent from 0 to %1, not \"%2\"")
                                  .arg(ExamSession::kMaxExtraTimePercent)
                                  .arg(value));
        }
    }
    QStringList scriptWords = parser.positionalArguments();
    // The program's name goes first because ScriptPathFromArguments skips the first word.
    scriptWords.prepend(program);
    // extraTimeGiven is kept beside percent because a percent of 0 cannot tell an absent option
    // from "--extra-time 0".
    return {CommandLine::Action::Run, ScriptPathFromArguments(scriptWords), percent, {}, parser.value(sittings),
            parser.isSet(extraTime)};
}

// Skips the first word, the program. "-platform" and "-style" count; "--help" and "-5" do not,
// since their second character is not a letter, and "-" is too short. After "--" nothing counts.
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

// For {"tirvald", "  my", "test.tst"}, the words after the program join into "  my test.tst"; the
// leading blanks go, giving "my test.tst". Trailing characters stay.
QString CExamApp::ScriptPathFromArguments(const QStringList& arguments) {
    const QString joined = arguments.mid(1).join(QLatin1Char(' '));
    const auto first = std::find_if(joined.cbegin(), joined.cend(), [](QChar c) { return c.unicode() > 32; });
    // Slices from the first character above code 32. When there is none, the offset equals the
    // length and the path is empty.
    const QString path = joined.sliced(first - joined.cbegin());
    return path.isEmpty() ? QStringLiteral("test.tst") : path;
}

} // namespace tirvald
