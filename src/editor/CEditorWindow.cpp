// SPDX-License-Identifier: GPL-3.0-or-later
#include "CEditorWindow.h"

#include "COutlineModel.h"
#include "CQuestionPreview.h"
#include "CReplaceDialog.h"
#include "CScriptEdit.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "PackScript.h"
#include "ScriptCheck.h"
#include "ScriptTagPairs.h"
#include "TestTrial.h"
#include "TextSearch.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScriptKeywords.h"

#include "ui/CMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <algorithm>

namespace tirvald::editor {

namespace {

// Column indexes of the problems tree. KindColumn also carries, under Qt::UserRole, the finding's
// index in the edit's findings.
enum ProblemColumn { KindColumn, PlaceColumn, MessageColumn };

// The chunks that pack makes of `bytes`, the readable script at `path` in `encoding`.
std::vector<std::string> PackedChunks(const QString& path, const QByteArray& bytes, tool::TextEncoding encoding) {
    // Only the encoding is set; every other pack option keeps its default, so the editor's try and
    // Save and pack make the same chunks from the same bytes.
    tool::ReadableScriptOptions options;
    options.encoding = encoding;
    return tool::ReadableScriptChunks(path, bytes, options);
}

// Shared by the open and save dialogs; each dialog starts with the first filter.
QString ScriptFilter() {
    return CEditorWindow::tr("Test scripts (*.txt *.tvs);;Packed tests (*.tst);;All files (*)");
}

} // namespace

// Builds the window around the script edit. Problems dock below, the outline left and the preview
// right; the problem count and the opening's Cancel button sit in the status bar. Then come the
// menus, the check and autosave timers, and the watchers of the three workers. The window starts
// on an empty, untitled script.
CEditorWindow::CEditorWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_edit(new CScriptEdit(this))
    , m_problems(new QTreeWidget(this))
    , m_problemCount(new QLabel(this))
    , m_outline(new QTableView(this))
    , m_outlineModel(new COutlineModel(this))
    , m_outlineTotals(new QLabel(this))
    , m_cancelOpening(new QPushButton(tr("Cancel"), this)) {
    setCentralWidget(m_edit);

    m_problems->setObjectName(QStringLiteral("problems"));
    m_problems->setAccessibleName(tr("Problems"));
    // Shows a flat list: no item has children, so no branch marks are drawn.
    m_problems->setRootIsDecorated(false);
    m_problems->setHeaderLabels({tr("Kind"), tr("Place"), tr("Message")});
    // Kind and place fit their contents, and the message column takes the remaining width.
    m_problems->header()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    m_problems->header()->setSectionResizeMode(PlaceColumn, QHeaderView::ResizeToContents);
    // Both a click and keyboard activation jump to the problem, so the list works without a mouse.
    connect(m_problems, &QTreeWidget::itemClicked, this, &CEditorWindow::JumpToProblem);
    connect(m_problems, &QTreeWidget::itemActivated, this, &CEditorWindow::JumpToProblem);
    auto* dock = new QDockWidget(tr("Problems"), this);
    // Docks carry object names because saveState and restoreState, used in closeEvent and
    // RestoreLayout, find them by name.
    dock->setObjectName(QStringLiteral("problemsDock"));
    dock->setWidget(m_problems);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setAccessibleName(tr("Question outline"));
    // A table, not a tree: a tree lays out every row it has when it is shown, a table only those in
    // sight, so a hundred thousand questions show as fast as ten.
    m_outline->setModel(m_outlineModel);
    m_outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_outline->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outline->setShowGrid(false);
    m_outline->setWordWrap(false);
    // Tab leaves the list for the next control, as it does from the problems list.
    m_outline->setTabKeyNavigation(false);
    m_outline->verticalHeader()->hide();
    // Every row has one fixed height, a line of the font plus 4 pixels, so no row is measured when
    // it comes into view.
    m_outline->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_outline->verticalHeader()->setDefaultSectionSize(m_outline->fontMetrics().height() + 4);
    // Columns fit their contents, and the last one fills the rest of the width.
    m_outline->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_outline->horizontalHeader()->setStretchLastSection(true);
    connect(m_outline, &QTableView::clicked, this, &CEditorWindow::JumpToQuestion);
    connect(m_outline, &QTableView::activated, this, &CEditorWindow::JumpToQuestion);
    m_outlineTotals->setObjectName(QStringLiteral("outlineTotals"));
    m_outlineTotals->setAccessibleName(tr("Outline totals"));
    // Wrapped, so that longer totals never widen the dock: a narrower text would be laid out anew,
    // every line of it.
    m_outlineTotals->setWordWrap(true);
    // Puts the table above its totals in one pane with no margins, filling the dock.
    auto* outlinePane = new QWidget(this);
    auto* outlineLayout = new QVBoxLayout(outlinePane);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    outlineLayout->addWidget(m_outline);
    outlineLayout->addWidget(m_outlineTotals);
    auto* outlineDock = new QDockWidget(tr("Outline"), this);
    outlineDock->setObjectName(QStringLiteral("outlineDock"));
    outlineDock->setWidget(outlinePane);
    addDockWidget(Qt::LeftDockWidgetArea, outlineDock);

    // The question at the caret as the participant will see it.
    m_preview = new CQuestionPreview(this);
    m_previewDock = new QDockWidget(tr("Preview"), this);
    m_previewDock->setObjectName(QStringLiteral("previewDock"));
    m_previewDock->setWidget(m_preview);
    addDockWidget(Qt::RightDockWidgetArea, m_previewDock);
    connect(m_edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor caret = m_edit->textCursor();
        m_preview->FollowCaret(caret.blockNumber() + 1, caret.positionInBlock() + 1);
    });

    m_problemCount->setObjectName(QStringLiteral("problemCount"));
    m_problemCount->setAccessibleName(tr("Problem count"));
    statusBar()->addPermanentWidget(m_problemCount);
    m_cancelOpening->setObjectName(QStringLiteral("cancelOpening"));
    m_cancelOpening->setAccessibleName(tr("Cancel opening"));
    // Escape, while a large file opens: a shortcut of the button's own, so that it works only while the
    // button is shown, and clicks at once; the button's own shortcut shows it pressed for a moment first,
    // long enough for the last slices of the file to go in.
    auto* const cancelKey = new QShortcut(QKeySequence::Cancel, m_cancelOpening);
    // The shortcut works anywhere in the window, not only while the button has focus.
    cancelKey->setContext(Qt::WindowShortcut);
    connect(cancelKey, &QShortcut::activated, m_cancelOpening, &QPushButton::click);
    connect(m_cancelOpening, &QPushButton::clicked, this, [this] {
        // The name is taken before CancelOpening clears m_opening.
        const QString name = m_opening ? QFileInfo(m_opening->path).fileName() : QString();
        // CancelOpening returns false when nothing was opening, for instance after the last slice
        // went in; then there is no message and no signal.
        if (CancelOpening()) {
            statusBar()->showMessage(tr("Opening %1 cancelled").arg(name), 5000);
            emit OpeningEnded();
        }
    });
    statusBar()->addPermanentWidget(m_cancelOpening);
    // Shown only while a large file goes in, from OpenFile until the opening ends or is cancelled.
    m_cancelOpening->hide();

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] { NewFile(); });
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] { Open(); });
    QMenu* recent = file->addMenu(tr("Open &recent"));
    // The submenu is rebuilt each time it is about to show, so it lists the recent files as the
    // settings hold them now.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { ShowRecentFiles(recent); });
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, [this] { SaveAs(); });
    file->addAction(tr("Save and &pack"), QKeySequence(Qt::CTRL | Qt::Key_B), this, [this] { SaveAndPack(); });
    file->addSeparator();
    // Unsaved work is settled before the bank is chosen; cancelling the file dialog then leaves
    // the script as it is.
    const auto importFrom = [this](const QString& format, const QString& filter) {
        if (!MaybeSave()) {
            return;
        }
        const QString bank = QFileDialog::getOpenFileName(this, tr("Import a question bank"), QString(), filter);
        if (!bank.isEmpty()) {
            ImportBank(bank, format);
        }
    };
    file->addAction(tr("Import &GIFT..."), this, [importFrom] {
        importFrom(QStringLiteral("gift"), tr("GIFT banks (*.gift *.txt);;All files (*)"));
    });
    file->addAction(tr("Import &Aiken..."), this,
                    [importFrom] { importFrom(QStringLiteral("aiken"), tr("Aiken banks (*.txt);;All files (*)")); });
    // Asks nothing about unsaved changes here: ExportGift saves the script first, because the
    // export reads it from its file.
    file->addAction(tr("&Export GIFT..."), this, [this] {
        const QString output =
            QFileDialog::getSaveFileName(this, tr("Export a GIFT bank"), QString(), tr("GIFT banks (*.gift)"));
        if (!output.isEmpty()) {
            ExportGift(output);
        }
    });
    file->addSeparator();
    // Closing goes through closeEvent, so Quit asks about unsaved changes just as the close box
    // does.
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Undo"), QKeySequence::Undo, m_edit, &QPlainTextEdit::undo);
    edit->addAction(tr("&Redo"), QKeySequence::Redo, m_edit, &QPlainTextEdit::redo);
    edit->addSeparator();
    edit->addAction(tr("&Find..."), QKeySequence::Find, this, [this] { Find(); });
    edit->addAction(tr("Find &next"), QKeySequence::FindNext, this, [this] { FindNext(true); });
    edit->addAction(tr("Find &previous"), QKeySequence::FindPrevious, this, [this] { FindNext(false); });
    edit->addAction(tr("R&eplace..."), QKeySequence(Qt::CTRL | Qt::Key_H), this, [this] { Replace(); });
    // Offers the current line as the default. The range runs from 1 to the last line, so any
    // accepted line exists.
    edit->addAction(tr("&Go to line..."), QKeySequence(Qt::CTRL | Qt::Key_L), this, [this] {
        bool chosen = false;
        const int line =
            QInputDialog::getInt(this, tr("Go to line"), tr("Line:"), m_edit->textCursor().blockNumber() + 1, 1,
                                 m_edit->blockCount(), 1, &chosen);
        if (chosen) {
            m_edit->GoToLine(line);
        }
    });
    edit->addSeparator();
    edit->addAction(tr("Zoom &in"), QKeySequence::ZoomIn, m_edit, [this] { m_edit->zoomIn(); });
    edit->addAction(tr("Zoom &out"), QKeySequence::ZoomOut, m_edit, [this] { m_edit->zoomOut(); });

    QMenu* view = menuBar()->addMenu(tr("&View"));
    QAction* previewShown = m_previewDock->toggleViewAction();
    previewShown->setText(tr("&Preview"));
    // Uses the dock's own toggle action, so the menu check follows the dock when it is closed by
    // its own button.
    previewShown->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    view->addAction(previewShown);

    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    insert->addAction(tr("New &question"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), this,
                      [this] { InsertNewQuestion(); });

    QMenu* check = menuBar()->addMenu(tr("&Check"));
    check->addAction(tr("&Next problem"), QKeySequence(Qt::Key_F8), this, [this] { GoToNextProblem(true); });
    check->addAction(tr("&Previous problem"), QKeySequence(Qt::SHIFT | Qt::Key_F8), this,
                     [this] { GoToNextProblem(false); });
    // F5 tries the current text without saving it. ParticipantProgram gives an empty path when no
    // participant program is found.
    check->addAction(tr("&Try the test"), QKeySequence(Qt::Key_F5), this, [this] {
        const QString program = TestTrial::ParticipantProgram();
        if (program.isEmpty()) {
            CMessageBox::Show(this, QMessageBox::Warning,
                              tr("The participant program tirvald is neither beside the editor nor on the PATH."));
            return;
        }
        TryTest(program);
    });
    check->addSeparator();
    QAction* problemsShown = dock->toggleViewAction();
    problemsShown->setText(tr("Problems &panel"));
    check->addAction(problemsShown);
    QAction* outlineShown = outlineDock->toggleViewAction();
    outlineShown->setText(tr("&Outline"));
    check->addAction(outlineShown);

    // Single-shot and restarted on each text change below, so a check starts kCheckDelayMs after
    // the last keystroke rather than after every one.
    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(kCheckDelayMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &CEditorWindow::CheckInBackground);
    // Each change starts a new generation. A check's result is shown only while the generation it
    // started from is still current.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
        ++m_textGeneration;
        m_checkTimer.start();
    });
    connect(&m_checkJob, &QFutureWatcher<ScriptCheckResult>::finished, this, &CEditorWindow::TakeCheckResult);
    // Runs when the background read of a large file ends, with either the script and its
    // plain-text pieces or a failure message.
    connect(&m_reading, &QFutureWatcher<std::variant<ReadScript, QString>>::finished, this, [this] {
        if (!m_opening) {
            return; // given up for another script
        }
        std::variant<ReadScript, QString> read = m_reading.result();
        // On failure, the script shown before comes back, and then the cause is named.
        if (const QString* failure = std::get_if<QString>(&read)) {
            CancelOpening();
            CMessageBox::Show(this, QMessageBox::Warning, *failure);
            emit OpeningEnded();
            return;
        }
        // Both parts move into the opening, and the slices start going into the document.
        m_opening->script = std::move(std::get<ReadScript>(read).script);
        m_opening->plain = std::move(std::get<ReadScript>(read).plain);
        ShowOpenedSlice();
    });
    // The title's "[*]" follows the document's modified flag.
    connect(m_edit, &QPlainTextEdit::modificationChanged, this, &QWidget::setWindowModified);
    // keptOut tells whether the NULs were held out of the text or are back in it. In both cases
    // only the status bar says so, for five seconds.
    connect(m_edit, &CScriptEdit::NulsMet, this, [this](int count, bool keptOut) {
        statusBar()->showMessage(
            keptOut ? tr("NUL characters kept out of the text, which a script cannot hold: %1").arg(count)
                    : tr("NUL characters back in the text, which a script cannot hold: %1. Saving refuses them.")
                          .arg(count),
            5000);
    });

    // A failed write clears m_autosaved, so the next autosave tick tries again; the failure shows
    // in the status bar.
    connect(&m_autosaving, &QFutureWatcher<QString>::finished, this, [this] {
        if (const QString failure = m_autosaving.result(); !failure.isEmpty()) {
            m_autosaved = false;
            statusBar()->showMessage(failure, 5000);
        }
    });
    // Runs for the window's whole life; at each tick AutosaveNow decides whether anything needs
    // writing.
    m_autosaveTimer.setInterval(kAutosaveIntervalMs);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &CEditorWindow::AutosaveNow);
    // Any edit marks the text as not yet autosaved.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { m_autosaved = false; });
    m_autosaveTimer.start();

    // Sets the first size, never larger than the screen's available area.
    resize(kFirstSize.boundedTo(screen()->availableGeometry().size()));
    // Starts on an empty, untitled script, whose check fills the problem count and the outline
    // totals.
    ShowScript(ScriptFile{}, QString());
}

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kLayoutKey = QStringLiteral("window/layout");
} // namespace

// The layout counts as restored only when both the geometry and the dock state come back;
// restoreState is not tried once the geometry fails. A restored layout sets m_laidOut, and
// showEvent then leaves the restored sizes alone.
bool CEditorWindow::RestoreLayout() {
    const QSettings settings;
    m_laidOut = restoreGeometry(settings.value(kGeometryKey).toByteArray()) &&
                restoreState(settings.value(kLayoutKey).toByteArray());
    return m_laidOut;
}

// Sizes the preview dock once, on the first show, and only when RestoreLayout found no saved
// layout.
void CEditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_laidOut) {
        return;
    }
    // Set first, so later shows, such as after the window was minimised, leave the author's sizes
    // alone.
    m_laidOut = true;
    // The preview as wide as the participant's window, so that its question is drawn as they will
    // see it, as far as the text keeps its columns; never narrower than it starts.
    layout()->activate();
    // The width the edit needs for kFirstTextColumns of 'x', plus the document margin on both
    // sides. With 80 columns of 8 pixels and a margin of 4, that is 648 pixels.
    const int textWidth = kFirstTextColumns * m_edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) +
                          2 * static_cast<int>(m_edit->document()->documentMargin());
    // The widest the dock can grow while the edit still keeps that text width.
    const int room = m_previewDock->width() + m_edit->viewport()->width() - textWidth;
    // With a dock of 300, a viewport of 900 and a text width of 648, room is 552. A participant
    // window 800 wide gives min 552, and max with 300 keeps 552. A room smaller than the dock's
    // width leaves the dock as it is.
    const int width = std::max(m_previewDock->width(), std::min(room, m_preview->GetParticipantSize().width()));
    resizeDocks({m_previewDock}, {width}, Qt::Horizontal);
}

// Shows an empty, untitled script, then offers any recovery copy kept under "untitled".
void CEditorWindow::StartEmpty() {
    ShowScript(ScriptFile{}, QString());
    OfferRecovery();
}

namespace {
const QString kRecentFilesKey = QStringLiteral("recentFiles");
} // namespace

QStringList CEditorWindow::RecentFiles() {
    return QSettings().value(kRecentFilesKey).toStringList();
}

// Keeps absolute paths, newest first, each once, and at most kRecentFileCount of them. Reopening
// the third file moves it to the top; when a new file comes in, the oldest drops off.
void CEditorWindow::AddRecentFile(const QString& path) {
    QStringList files = RecentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    QSettings().setValue(kRecentFilesKey, files.mid(0, kRecentFileCount));
}

void CEditorWindow::ShowRecentFiles(QMenu* menu) {
    menu->clear();
    const QStringList files = RecentFiles();
    for (int index = 0; index < files.size(); ++index) {
        const QString path = files[index];
        // "&1 name" to "&8 name": each reached by its digit.
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        // The path is captured by value, and unsaved work is settled before the file is opened.
        connect(action, &QAction::triggered, this, [this, path] {
            if (MaybeSave()) {
                OpenFile(path);
            }
        });
    }
    // With no recent files the submenu is greyed out rather than shown empty.
    menu->setEnabled(!files.isEmpty());
}

// A script without a path recovers to "untitled.txt". Any other uses the hex SHA-1 of its absolute
// path's UTF-8, 40 characters. The same file thus finds its copy again at the next start, and no
// path separator reaches the file name.
QString CEditorWindow::RecoveryPathFor(const QString& path) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    const QString name = path.isEmpty()
                             ? QStringLiteral("untitled")
                             : QString::fromLatin1(QCryptographicHash::hash(QFileInfo(path).absoluteFilePath().toUtf8(),
                                                                            QCryptographicHash::Sha1)
                                                       .toHex());
    return folder + QLatin1Char('/') + name + QStringLiteral(".txt");
}

void CEditorWindow::AutosaveNow() {
    // There is nothing to write when the last autosave still stands, a file is being opened, a
    // write is still running, or the document matches its file.
    if (m_autosaved || m_opening || m_autosaving.isRunning() || !m_edit->document()->isModified()) {
        return;
    }
    const QString recovery = RecoveryPathFor(m_path);
    // Only the editor's own folder, made for its owner alone: the text may be a test's answers.
    if (!QDir().mkpath(QFileInfo(recovery).path())) {
        return;
    }
    QFile::setPermissions(QFileInfo(recovery).path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Written on a worker: a long script takes longer to write than a frame. An edit meanwhile
    // marks the text unsaved again; a failure does too.
    m_autosaved = true;
    // The text's pieces are captured as they are now and joined on the worker into UTF-8, whatever
    // the script's own encoding.
    m_autosaving.setFuture(QtConcurrent::run([recovery, text = m_edit->SharePlainText()]() -> QString {
        try {
            tool::WriteOutput(recovery, text.Joined().toUtf8(), {});
            return {};
        } catch (const tool::ToolFailure& failure) {
            return failure.GetMessage();
        }
    }));
}

// Offers the copy kept for the current path, if there is one. Declining deletes the copy so it is
// not offered again; accepting puts it in place of the text.
void CEditorWindow::OfferRecovery() {
    const QString recovery = RecoveryPathFor(m_path);
    if (!QFileInfo(recovery).isFile()) {
        return;
    }
    const QMessageBox::StandardButton answer = CMessageBox::Show(
        this, QMessageBox::Question,
        tr("A copy of unsaved work on this script was kept when the editor last stopped. Recover it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        DropRecovery();
        return;
    }
    try {
        // Reads the copy with the same size limit as a readable script.
        const QByteArray bytes = tool::ReadWholeFile(recovery, kReadableScriptLimit, FileKind::TestScript);
        // The whole text as one edit, so that undo goes back to the file as saved.
        QTextCursor all(m_edit->document());
        all.select(QTextCursor::Document);
        all.insertText(QString::fromUtf8(bytes));
        // The recovered text is not the file's, so it counts as unsaved, and its check starts at
        // once.
        m_edit->document()->setModified(true);
        CheckInBackground();
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
    }
}

// Deletes the copy for the current path. Setting m_autosaved means no copy is written again until
// the next edit.
void CEditorWindow::DropRecovery() {
    m_autosaving.waitForFinished(); // else it would leave the file behind
    QFile::remove(RecoveryPathFor(m_path));
    m_autosaved = true;
}

// Files above kBackgroundOpenBytes are read on a worker and go into the document in slices; true
// then only means the opening has started. Smaller files, and anything that is not a regular file,
// are read here, and false means the read failed and the failure was shown.
bool CEditorWindow::OpenFile(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile() && file.size() > kBackgroundOpenBytes) {
        // An opening already under way gives way to this one.
        CancelOpening();
        // No check runs while the text goes in; the end of the opening starts one.
        m_checkTimer.stop();
        // Holds the path, the script and plain text still to come, and a count of zero characters
        // inserted.
        m_opening = Opening{path, {}, {}, 0};
        // The script shown now waits aside, as it is, until the new one is in or the author cancels.
        m_edit->SetTextAside();
        m_edit->setReadOnly(true);
        m_edit->setUndoRedoEnabled(false); // the file is not an edit to undo
        statusBar()->showMessage(tr("Opening %1...").arg(file.fileName()));
        m_cancelOpening->show();
        m_reading.setFuture(QtConcurrent::run([path]() -> std::variant<ReadScript, QString> {
            try {
                ReadScript read{ReadScriptFile(path), {}};
                // The plain-text pieces are also made on the worker, from the script's text.
                read.plain = TextPieces(PlainTextOfInserted(read.script.text));
                return read;
            } catch (const tool::ToolFailure& failure) {
                return failure.GetMessage();
            }
        }));
        return true;
    }
    try {
        const ScriptFile script = ReadScriptFile(path);
        // A packed test has no readable source: saving asks where to keep one.
        ShowScript(script, script.packed ? QString() : path);
        AddRecentFile(path);
        // A packed test shown as a script counts as unsaved, so closing asks where to keep its
        // source.
        if (script.packed) {
            m_edit->document()->setModified(true);
        }
        TellNulsTakenOut(path, script.nuls);
        // A packed test has no path, so it has no recovery copy of its own to offer.
        if (!script.packed) {
            OfferRecovery();
        }
        return true;
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
}

// Gives up the opening under way, if any, and brings back the script that was set aside. If the
// worker's result comes later, it is dropped because m_opening is empty. Returns whether there was
// anything to give up.
bool CEditorWindow::CancelOpening() {
    if (!m_opening) {
        return false;
    }
    m_opening.reset();
    m_cancelOpening->hide();
    statusBar()->clearMessage();
    m_edit->BringTextBack();
    m_edit->setReadOnly(false);
    // The title follows the script brought back, which may have had unsaved changes.
    setWindowModified(m_edit->document()->isModified());
    return true;
}

// Inserts as much of the opened text as fits in kSliceMs, waits kBetweenSlicesMs so the window can
// paint and take input, then comes back for more. After the last slice, the file's text, path and
// format become the current script.
void CEditorWindow::ShowOpenedSlice() {
    // This can also fire after a cancel, from the timer set by the slice before.
    if (!m_opening) {
        return; // given up for another script
    }
    Opening& opening = *m_opening;
    const QString& text = opening.script.text;
    const qsizetype size = text.size();
    QElapsedTimer slice;
    slice.start();
    QTextCursor end(m_edit->document());
    end.movePosition(QTextCursor::End);
    // Whole lines, a few thousand characters at a time, until the slice is used up.
    constexpr qsizetype kPieceChars = 8192;
    while (opening.done < size && slice.elapsed() < kSliceMs) {
        // Each piece ends at the first newline from 8192 characters on. With 20,000 characters and
        // a newline at 8,200, the first piece is characters 0 to 8,200. When no newline follows,
        // the rest of the text goes in at once.
        qsizetype until = text.indexOf(QLatin1Char('\n'), std::min(opening.done + kPieceChars, size));
        until = until < 0 ? size : until + 1;
        end.insertText(QStringView(text).sliced(opening.done, until - opening.done).toString());
        opening.done = until;
    }
    // Inserting the file's text is not an edit, so the document stays unmodified after every
    // slice.
    m_edit->document()->setModified(false);
    // Progress is shown in whole percent: 8,201 of 20,000 characters shows 41%.
    if (opening.done < size) {
        statusBar()->showMessage(tr("Opening %1... %2%")
                                     .arg(QFileInfo(opening.path).fileName())
                                     .arg(static_cast<int>(opening.done * 100 / size)));
        QTimer::singleShot(kBetweenSlicesMs, this, &CEditorWindow::ShowOpenedSlice);
        return;
    }
    // Moved out before the reset, which would destroy the script and the plain text.
    Opening opened = std::move(opening);
    m_opening.reset();
    m_cancelOpening->hide();
    statusBar()->clearMessage();
    // The file's own text, as the document gives it back: copying it out of the document would hold the window.
    m_edit->KeepNewText(std::move(opened.plain));
    m_edit->setReadOnly(false);
    m_edit->setUndoRedoEnabled(true);
    // The caret goes to the start, not where the last slice left it.
    m_edit->moveCursor(QTextCursor::Start);
    // A packed test has no readable source: saving asks where to keep one.
    m_path = opened.script.packed ? QString() : opened.path;
    // The format keeps what the file was read with, such as its encoding, but not its text, which
    // lives in the edit. The packed flag and the NULs are cleared once they have been used.
    m_format = std::move(opened.script);
    m_format.text.clear();
    m_format.packed = false;
    // The findings and outline of the script set aside are cleared until this one's check is in.
    ForgetCheck();
    UpdateTitle();
    AddRecentFile(opened.path);
    TellNulsTakenOut(opened.path, m_format.nuls);
    m_format.nuls = {};
    if (m_path.isEmpty()) {
        m_edit->document()->setModified(true);
    } else if (QFileInfo(RecoveryPathFor(m_path)).isFile()) {
        OfferRecovery(); // which checks the recovered text
        // OpeningEnded is emitted on both ways out of a finished opening.
        emit OpeningEnded();
        return;
    }
    CheckInBackground();
    emit OpeningEnded();
}

// Clears the problems, outline and preview so nothing of the former script stays on screen. The
// count reads "Checking..." until ShowCheck replaces it.
void CEditorWindow::ForgetCheck() {
    m_problems->clear();
    m_problemCount->setText(tr("Checking..."));
    m_problemCount->setAccessibleDescription(m_problemCount->text());
    // One empty list is shared by the outline and the preview.
    const auto none = std::make_shared<const std::vector<OutlineQuestion>>();
    ShowOutline(none);
    m_preview->ShowQuestions(none);
}

// A file without NULs says nothing. Otherwise the author is told how many were taken out and where
// the first one was.
void CEditorWindow::TellNulsTakenOut(const QString& path, const NulsTakenOut& nuls) {
    if (nuls.count == 0) {
        return;
    }
    // The text shown is not the file's: saving it is a change the author chooses.
    m_edit->document()->setModified(true);
    CMessageBox::Show(this, QMessageBox::Warning,
                      tr("%1 holds NUL characters, which a script cannot hold: %2, the first at line %3, column %4. "
                         "They were taken out of the text; the file stays as it is until you save.")
                          .arg(QFileInfo(path).fileName())
                          .arg(nuls.count)
                          .arg(nuls.first.line)
                          .arg(nuls.first.column));
}

// Replaces the whole text with the script's, under the given path; an empty path makes the script
// untitled. m_format keeps how the file was read, minus its text and minus the packed flag and
// NULs, which describe the file rather than what is shown.
void CEditorWindow::ShowScript(const ScriptFile& script, const QString& path) {
    CancelOpening();
    m_path = path;
    m_format = script;
    m_format.text.clear();
    m_format.packed = false;
    m_format.nuls = {};
    // setPlainText also clears the document's undo history, so undo cannot go back to the former
    // script.
    m_edit->setPlainText(script.text);
    m_edit->document()->setModified(false);
    UpdateTitle();
    CheckInBackground();
}

void CEditorWindow::UpdateTitle() {
    const QString name = m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
    // "[*]" is where Qt shows the modified mark.
    setWindowTitle(tr("%1[*] - Tirvald script editor").arg(name));
    setWindowModified(m_edit->document()->isModified());
}

// Checks on the calling thread and shows the result at once; nothing happens while a file is being
// opened.
void CEditorWindow::CheckNow() {
    m_checkTimer.stop();
    if (!m_opening) {
        ShowCheck(CheckScript(m_edit->PlainText(), m_path));
    }
}

// Skipped while a check runs; TakeCheckResult starts the next one if the text changed meanwhile.
void CEditorWindow::CheckInBackground() {
    m_checkTimer.stop();
    if (!m_opening && !m_checkJob.isRunning()) {
        StartCheck(m_edit->SharePlainText());
    }
}

void CEditorWindow::StartCheck(const TextPieces& text) {
    if (m_opening || m_checkJob.isRunning()) {
        return; // the end of the opening, or of the running check, starts the next
    }
    // Records the generation of the text being checked, to compare with the current one when the
    // result comes.
    m_checkedGeneration = m_textGeneration;
    // A copy of the text as it is now, joined on the worker; the author may go on typing meanwhile.
    m_checkJob.setFuture(QtConcurrent::run([text, path = m_path] { return CheckScript(text.Joined(), path); }));
}

// A result for the current text, with no opening under way, is shown. A stale result is dropped
// and the text is checked again, unless the timer is already counting down to a check.
void CEditorWindow::TakeCheckResult() {
    if (m_checkedGeneration == m_textGeneration && !m_opening) {
        ShowCheck(m_checkJob.future().takeResult());
    } else if (!m_checkTimer.isActive()) {
        CheckInBackground(); // the text changed while it was checked: check it as it is now
    }
}

namespace {

// True when both lists have the same length and each pair, in order, has the same line, column,
// label, message and token.
bool SameFindings(const std::vector<tool::DescribedFinding>& one, const std::vector<tool::DescribedFinding>& other) {
    return std::equal(one.begin(), one.end(), other.begin(), other.end(), [](const auto& a, const auto& b) {
        return a.position.line == b.position.line && a.position.column == b.position.column && a.label == b.label &&
               a.message == b.message && a.token == b.token;
    });
}

} // namespace

void CEditorWindow::ShowCheck(ScriptCheckResult result) {
    // Compared with the findings shown before they are replaced, so the rows are rebuilt only when
    // they changed.
    const bool sameFindings = SameFindings(result.findings, m_edit->GetFindings());
    m_edit->ShowFindings(result.findings);
    ShowProblems(!sameFindings);
    // The questions of the last check go when neither the outline nor the preview holds them, on a
    // worker: freeing a hundred thousand of them would hold the window.
    SharedOutline shown = m_outlineModel->ShareQuestions();
    // One list of questions is shared by the outline and the preview.
    const auto questions = std::make_shared<const std::vector<OutlineQuestion>>(std::move(result.outline));
    ShowOutline(questions);
    m_preview->ShowQuestions(questions);
    (void)QtConcurrent::run([shown = std::move(shown)]() mutable { shown.reset(); });
    m_edit->ShowTagPairs(std::move(result.tagPairs));
    // Records which text the outline now stands for; InsertNewQuestion reuses that outline only
    // while the text is unchanged.
    m_shownGeneration = m_textGeneration;
    emit CheckShown();
}

void CEditorWindow::ShowProblems(bool changed) {
    const auto& findings = m_edit->GetFindings();
    // The count is updated even when the rows stand as they are.
    m_problemCount->setText(findings.empty() ? tr("No problems") : tr("Problems: %1").arg(findings.size()));
    // The label's name says what it counts; a screen reader reads the count from its description.
    m_problemCount->setAccessibleDescription(m_problemCount->text());
    if (!changed) {
        return; // the rows stand as they are
    }
    m_problems->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const tool::DescribedFinding& finding = findings[index];
        auto* item = new QTreeWidgetItem(
            {FindingLabelText(finding.label),
             QStringLiteral("%1:%2").arg(finding.position.line).arg(finding.position.column), finding.message});
        // Each row keeps its finding's index, which JumpToProblem reads back.
        item->setData(KindColumn, Qt::UserRole, static_cast<qulonglong>(index));
        item->setToolTip(MessageColumn, finding.message);
        items << item;
    }
    // All rows go in with a single call.
    m_problems->addTopLevelItems(items);
}

// Fills the outline and its totals; upper_bound below requires the questions to be in order of
// line.
void CEditorWindow::ShowOutline(const SharedOutline& questions) {
    // A question's findings: those from its line up to the next question's.
    QStringList marks(static_cast<qsizetype>(questions->size()));
    for (const tool::DescribedFinding& finding : m_edit->GetFindings()) {
        const auto after =
            std::upper_bound(questions->begin(), questions->end(), static_cast<int>(finding.position.line),
                             [](int line, const OutlineQuestion& question) { return line < question.line; });
        if (after != questions->begin()) {
            QString& mark = marks[after - questions->begin() - 1];
            // Several findings of one question are joined with line breaks.
            mark += (mark.isEmpty() ? QString() : QStringLiteral("\n")) + finding.message;
        }
    }
    // The totals over every question are summed in 64 bits.
    qint64 time = 0;
    qint64 points = 0;
    for (const OutlineQuestion& question : *questions) {
        time += question.timeLimit;
        points += question.points;
    }
    m_outlineTotals->setText(tr("Questions: %1, time: %2 s, points: %3").arg(questions->size()).arg(time).arg(points));
    m_outlineTotals->setAccessibleDescription(m_outlineTotals->text());
    // The marks move in, one per question, empty where a question has no findings.
    m_outlineModel->Show(questions, std::move(marks));
}

// Puts the caret on the question's line and column, both counted from 1, and gives the edit focus.
// A row outside the list is ignored.
void CEditorWindow::JumpToQuestion(const QModelIndex& index) {
    const std::vector<OutlineQuestion>& questions = m_outlineModel->GetQuestions();
    const auto row = static_cast<std::size_t>(index.row());
    if (index.isValid() && row < questions.size()) {
        QTextCursor cursor(m_edit->document()->findBlockByNumber(questions[row].line - 1));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, questions[row].column - 1);
        m_edit->setTextCursor(cursor);
        m_edit->ensureCursorVisible();
        m_edit->setFocus();
    }
}

void CEditorWindow::InsertNewQuestion() {
    // Does nothing while a file is going in, since the edit is read-only then.
    if (m_opening) {
        return;
    }
    // The outline as of the text now: the last check's when it was of this text, else a walk of it.
    const bool checked = m_shownGeneration == m_textGeneration;
    const std::vector<OutlineQuestion> walked =
        checked ? std::vector<OutlineQuestion>() : OutlineOfText(m_edit->PlainText());
    const int code = NextFreeCode(checked ? m_outlineModel->GetQuestions() : walked);
    // The language's own words, from the walker's table.
    const auto word = [](std::string_view bytes) { return tool::DecodeCp1251(bytes); };
    // Builds five lines: the question's opening tag with code, time, points and single-answer
    // type, the question text, a right answer, a wrong answer, and the closing tag.
    const QString question =
        QStringLiteral("<%1 %2=%3 %4=1%5 %6=1 %7=%8>\n%9\n")
            .arg(word(keywords::kQuestion), word(keywords::kCode))
            .arg(code)
            .arg(word(keywords::kTime), word(kTimeUnits[0].first), word(keywords::kPoints), word(keywords::kType),
                 word(WordFor(kTypeWords, AnswerType::SingleAnswer)), tr("Question text")) +
        QStringLiteral("<%1 %2>%3<%4>\n<%1>%5<%4>\n<%6>\n")
            .arg(word(keywords::kAnswer), word(keywords::kCorrect), tr("Right answer"), word(keywords::kEndAnswer),
                 tr("Wrong answer"), word(keywords::kEndQuestion));
    QTextCursor cursor = m_edit->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::StartOfBlock);
    // Inserted at the start of the caret's line, which moves down below the new question.
    cursor.insertText(question);
    // The caret on the question's text, to be typed over.
    cursor.movePosition(QTextCursor::PreviousBlock, QTextCursor::MoveAnchor, 4);
    // After the insert, the cursor is at the start of the old line, now the sixth. Four blocks
    // back is the second line, the question text, which this selects.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
}

// An index beyond the current findings is ignored.
void CEditorWindow::JumpToProblem(QTreeWidgetItem* item) {
    const auto index = item->data(KindColumn, Qt::UserRole).toULongLong();
    if (index < m_edit->GetFindings().size()) {
        m_edit->GoToFinding(m_edit->GetFindings()[index]);
    }
}

void CEditorWindow::GoToNextProblem(bool forward) {
    if (const tool::DescribedFinding* finding = m_edit->NextFinding(forward)) {
        m_edit->GoToFinding(*finding);
        // The finding's place among the findings is its row in the problems list, since the rows
        // are built in that order.
        const auto index = static_cast<int>(finding - m_edit->GetFindings().data());
        m_problems->setCurrentItem(m_problems->topLevelItem(index));
        statusBar()->showMessage(finding->message);
    }
}

// Starts from the last search; cancelling or entering empty text leaves it as it was.
void CEditorWindow::Find() {
    bool chosen = false;
    const QString text = QInputDialog::getText(this, tr("Find"), tr("Find:"), QLineEdit::Normal, m_searched, &chosen);
    if (chosen && !text.isEmpty()) {
        m_searched = text;
        FindNext(true);
    }
}

bool CEditorWindow::FindNext(bool forward) {
    // Searches from the caret in the given direction; FindAround gives a null cursor when nothing
    // is found.
    const QTextCursor found = FindAround(m_edit->document(), m_searched, m_edit->textCursor(), forward);
    if (found.isNull()) {
        // Before any search has been made, nothing is said.
        if (!m_searched.isEmpty()) {
            statusBar()->showMessage(tr("\"%1\" is not in the text").arg(m_searched), 5000);
        }
        return false;
    }
    m_edit->setTextCursor(found);
    return true;
}

void CEditorWindow::Replace() {
    // The dialog is made once and kept. Each request copies its search and replacement texts
    // before acting on them.
    if (m_replaceDialog == nullptr) {
        m_replaceDialog = new CReplaceDialog(this);
        const auto take = [this] {
            m_searched = m_replaceDialog->Searched();
            m_replacement = m_replaceDialog->Replacement();
        };
        connect(m_replaceDialog, &CReplaceDialog::ReplaceNextAsked, this, [this, take] {
            take();
            ReplaceNext();
        });
        connect(m_replaceDialog, &CReplaceDialog::ReplaceAllAsked, this, [this, take] {
            take();
            ReplaceAll();
        });
    }
    const QString selected = m_edit->textCursor().selectedText();
    // A selection within a line is what the author most likely means to replace.
    m_replaceDialog->Open(selected.isEmpty() || selected.contains(QChar::ParagraphSeparator) ? m_searched : selected);
}

bool CEditorWindow::ReplaceNext() {
    if (m_opening) {
        return false; // the text going in is not the author's to change yet
    }
    // After ReplaceSelected the next match is found and selected, so repeated presses walk through
    // the text.
    ReplaceSelected(*m_edit, m_searched, m_replacement);
    return FindNext(true);
}

int CEditorWindow::ReplaceAll() {
    if (m_opening) {
        return 0;
    }
    const int replaced = ReplaceEvery(m_edit->document(), m_searched, m_replacement);
    if (replaced == 0) {
        FindNext(true); // says that the text does not hold it
    } else {
        statusBar()->showMessage(tr("Replaced: %1").arg(replaced), 5000);
    }
    return replaced;
}

void CEditorWindow::NewFile() {
    if (MaybeSave()) {
        StartEmpty();
    }
}

// Unsaved changes are settled before the dialog opens; cancelling the dialog then leaves the
// current script in place.
void CEditorWindow::Open() {
    if (!MaybeSave()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a test script"), QString(), ScriptFilter());
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

// An untitled script, including an opened packed test, goes through Save As.
bool CEditorWindow::Save() {
    return m_path.isEmpty() ? SaveAs() : WriteTo(m_path);
}

bool CEditorWindow::SaveAs() {
    // A cancelled dialog gives an empty path and false.
    const QString path = AskSavePath();
    return !path.isEmpty() && WriteTo(path);
}

QString CEditorWindow::AskSavePath() {
    return QFileDialog::getSaveFileName(this, tr("Save the test script"), m_path, ScriptFilter());
}

// Refuses while a file is going in, since the document does not yet hold the whole text.
bool CEditorWindow::WriteTo(const QString& path) {
    if (m_opening) {
        statusBar()->showMessage(tr("The script is still being opened."), 5000);
        return false;
    }
    // The script goes out with the encoding and other settings it was read with, carrying the
    // edit's current text.
    ScriptFile script = m_format;
    // The edit's copy, whose length it holds to the document's (else it copies the document anew):
    // a copy out of the document holds the window for a third of a second on a long script.
    script.text = m_edit->PlainText();
    try {
        WriteScriptFile(path, script);
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
    // Taken before m_path changes.
    const bool renamed = path != m_path;
    AddRecentFile(path);
    // The first call deletes the copy kept under the former path, such as "untitled.txt" for a new
    // script. The second, after m_path changes, deletes the copy under the new path.
    DropRecovery();
    m_path = path;
    DropRecovery();
    m_edit->document()->setModified(false);
    UpdateTitle();
    if (renamed) {
        // A check still running under the old name then becomes stale, and its result is not
        // shown.
        ++m_textGeneration; // the script's own file name is among what the check looks at
        CheckInBackground();
    }
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 5000);
    return true;
}

// The import tool converts the bank into a scratch folder, which is deleted on return. The result
// is shown as a new, untitled script, marked unsaved so that closing asks where to keep it.
bool CEditorWindow::ImportBank(const QString& bank, const QString& format) {
    const QTemporaryDir scratch;
    const QString script = scratch.filePath(QStringLiteral("imported.txt"));
    try {
        tool::RunImport({QStringLiteral("--format"), format, QStringLiteral("-o"), script, bank});
        // A new script: saving asks where to keep it.
        ShowScript(ReadScriptFile(script), QString());
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
    m_edit->document()->setModified(true);
    return true;
}

bool CEditorWindow::ExportGift(const QString& output) {
    // The export reads the script from its file, so it is saved first; a cancelled or failed save
    // stops here.
    if (!Save()) {
        return false;
    }
    try {
        // The bank is written in the script's own encoding: UTF-8 for a UTF-8 script, cp1251 for
        // any other.
        tool::RunExport(
            {QStringLiteral("--encoding"),
             m_format.encoding == tool::TextEncoding::Utf8 ? QStringLiteral("utf-8") : QStringLiteral("cp1251"),
             QStringLiteral("-o"), output, m_path});
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
    statusBar()->showMessage(tr("Exported to %1").arg(QFileInfo(output).fileName()), 5000);
    return true;
}

// The packed test goes beside the source with its last suffix changed: "a.b.txt" becomes
// "a.b.tst".
QString CEditorWindow::PackedPathFor(const QString& source) {
    const QFileInfo info(source);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".tst"));
}

bool CEditorWindow::SaveAndPack() {
    if (!Save()) {
        return false;
    }
    const QString output = PackedPathFor(m_path);
    try {
        // Pack reads the file as saved, so the test holds exactly what the source does.
        const std::vector<std::string> chunks = PackedChunks(
            m_path, tool::ReadWholeFile(m_path, kReadableScriptLimit, FileKind::TestScript), m_format.encoding);
        try {
            // A refusal by ReviewForPacking for invalid input lets the author choose to write
            // anyway; any other failure goes to the outer handler.
            tool::ReviewForPacking(m_path, PackedStrings(chunks), output, false);
        } catch (const tool::ToolFailure& refusal) {
            if (refusal.GetExitCode() != tool::kExitInvalidInput) {
                throw;
            }
            const QMessageBox::StandardButton answer = CMessageBox::Show(
                this, QMessageBox::Warning,
                tr("Packing refuses this script:\n\n%1\n\nWrite the test file anyway?").arg(refusal.GetMessage()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            if (answer != QMessageBox::Yes) {
                return false;
            }
        }
        // Written from the same chunks that ReviewForPacking saw.
        tool::WritePackedScript(output, chunks, m_path);
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
    statusBar()->showMessage(tr("Packed into %1").arg(QFileInfo(output).fileName()), 5000);
    return true;
}

CEditorWindow::~CEditorWindow() {
    // A try still running ends with the editor, before its folder goes.
    if (m_trialProcess != nullptr) {
        // Disconnected first, so the process ending here does not call ShowTrialReport on a window
        // being destroyed.
        m_trialProcess->disconnect(this);
        m_trialProcess->kill();
        // waitForFinished blocks until the killed process is gone.
        m_trialProcess->waitForFinished();
    }
}

bool CEditorWindow::TryTest(const QString& program) {
    // Only one try runs at a time, and none while a file goes in.
    if (m_trialProcess != nullptr) {
        statusBar()->showMessage(tr("The test is being tried already."), 5000);
        return false;
    }
    if (m_opening) {
        statusBar()->showMessage(tr("The script is still being opened."), 5000);
        return false;
    }
    ScriptFile script = m_format;
    script.text = m_edit->PlainText(); // as a save takes it
    // A script never saved is reviewed under a name of its own, as pack would see it once saved.
    const QString source = m_path.isEmpty() ? QStringLiteral("untitled.txt") : m_path;
    try {
        // The script is packed in memory from the bytes a save would write. If packing refuses it,
        // the refusal is shown and no process starts.
        m_trial =
            std::make_unique<TestTrial>(source, PackedChunks(source, ScriptBytes(source, script), script.encoding));
    } catch (const tool::ToolFailure& failure) {
        m_trial.reset();
        CMessageBox::Show(this, QMessageBox::Warning, tr("The test cannot be tried:\n\n%1").arg(failure.GetMessage()));
        return false;
    }
    // Parented to the window; ShowTrialReport releases it with deleteLater and clears the pointer.
    m_trialProcess = new QProcess(this);
    m_trial->SetUp(*m_trialProcess, program);
    connect(m_trialProcess, &QProcess::finished, this, &CEditorWindow::ShowTrialReport);
    // Only a failure to start is reported from here; a process that did start is reported through
    // finished.
    connect(m_trialProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            ShowTrialReport();
        }
    });
    // Before the start: a program that cannot be started may be reported within start().
    statusBar()->showMessage(tr("Trying the test..."));
    m_trialProcess->start();
    return true;
}

void CEditorWindow::ShowTrialReport() {
    // Everything needed is read from the process before it is released, and the null pointer then
    // lets the next try start.
    const bool started = m_trialProcess->error() != QProcess::FailedToStart;
    const QString program = m_trialProcess->program();
    const bool crashed = m_trialProcess->exitStatus() == QProcess::CrashExit;
    const int exitCode = m_trialProcess->exitCode();
    // The error output is kept before the process goes, for the message below.
    m_trial->KeepErrorOutput(*m_trialProcess);
    m_trialProcess->deleteLater();
    m_trialProcess = nullptr;
    statusBar()->clearMessage();
    if (!started) {
        CMessageBox::Show(this, QMessageBox::Information,
                          tr("The participant program %1 could not be started.").arg(program));
        return;
    }
    const std::optional<TrialReport> report = m_trial->FindReport();
    if (!report) {
        // Why it ended is the author's only clue: a test it refused, a crash, a window closed early.
        QString message = tr("The try ended without a report.") + QStringLiteral("\n\n") +
                          (crashed ? tr("The participant program crashed.")
                                   : tr("The participant program ended with exit code %1.").arg(exitCode));
        if (const QString errors = m_trial->GetErrorTail(); !errors.isEmpty()) {
            message += QStringLiteral("\n\n") + tr("The end of its error output:") + QStringLiteral("\n\n") + errors;
        }
        // An information box when the program ended normally with 0; a warning when it crashed or
        // gave any other code.
        CMessageBox::Show(this, crashed || exitCode != 0 ? QMessageBox::Warning : QMessageBox::Information, message);
        return;
    }
    // Shows the report in a modal dialog with read-only text that can be selected for copying,
    // closed by its Close button.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("Report of the try"));
    auto* text = new QPlainTextEdit(report->text, &dialog);
    text->setObjectName(QStringLiteral("trialReport"));
    text->setAccessibleName(tr("Report of the try"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog.resize(640, 480);
    dialog.exec();
}

// Returns true when the caller may drop the text because it was unchanged, discarded or saved. On
// Save it returns what the save gave; Cancel or closing the box gives false. The recovery copy is
// deleted here, or by WriteTo when saving.
bool CEditorWindow::MaybeSave() {
    if (m_edit->document()->isModified()) {
        const QMessageBox::StandardButton answer =
            CMessageBox::Show(this, QMessageBox::Question, tr("The script has unsaved changes. Save them?"),
                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Save) {
            return Save();
        }
        if (answer != QMessageBox::Discard) {
            return false;
        }
    }
    // Saved, discarded or never changed: nothing is left to recover.
    DropRecovery();
    return true;
}

// Geometry and dock layout are kept only when the window really closes, for RestoreLayout at the
// next start.
void CEditorWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        QSettings settings;
        settings.setValue(kGeometryKey, saveGeometry());
        settings.setValue(kLayoutKey, saveState());
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tirvald::editor
