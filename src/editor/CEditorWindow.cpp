// SPDX-License-Identifier: GPL-3.0-or-later
#include "CEditorWindow.h"

#include "CScriptEdit.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "PackScript.h"
#include "ScriptCheck.h"
#include "TestTrial.h"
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
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace tirvald::editor {

namespace {

enum ProblemColumn { KindColumn, PlaceColumn, MessageColumn };

// The chunks that pack makes of `bytes`, the readable script at `path` in `encoding`.
std::vector<std::string> PackedChunks(const QString& path, const QByteArray& bytes, tool::TextEncoding encoding) {
    tool::ReadableScriptOptions options;
    options.encoding = encoding;
    return tool::ReadableScriptChunks(path, bytes, options);
}

QString ScriptFilter() {
    return CEditorWindow::tr("Test scripts (*.txt *.tvs);;Packed tests (*.tst);;All files (*)");
}

} // namespace

CEditorWindow::CEditorWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_edit(new CScriptEdit(this))
    , m_problems(new QTreeWidget(this))
    , m_problemCount(new QLabel(this))
    , m_outline(new QTreeWidget(this))
    , m_outlineTotals(new QLabel(this)) {
    setCentralWidget(m_edit);

    m_problems->setObjectName(QStringLiteral("problems"));
    m_problems->setAccessibleName(tr("Problems"));
    m_problems->setRootIsDecorated(false);
    m_problems->setHeaderLabels({tr("Kind"), tr("Place"), tr("Message")});
    m_problems->header()->setSectionResizeMode(KindColumn, QHeaderView::ResizeToContents);
    m_problems->header()->setSectionResizeMode(PlaceColumn, QHeaderView::ResizeToContents);
    connect(m_problems, &QTreeWidget::itemClicked, this, &CEditorWindow::JumpToProblem);
    connect(m_problems, &QTreeWidget::itemActivated, this, &CEditorWindow::JumpToProblem);
    auto* dock = new QDockWidget(tr("Problems"), this);
    dock->setObjectName(QStringLiteral("problemsDock"));
    dock->setWidget(m_problems);
    addDockWidget(Qt::BottomDockWidgetArea, dock);

    m_outline->setObjectName(QStringLiteral("outline"));
    m_outline->setAccessibleName(tr("Question outline"));
    m_outline->setRootIsDecorated(false);
    m_outline->setHeaderLabels({tr("Code"), tr("Time"), tr("Points"), tr("Type"), tr("Answers"), tr("Correct")});
    m_outline->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_outline, &QTreeWidget::itemClicked, this, &CEditorWindow::JumpToQuestion);
    connect(m_outline, &QTreeWidget::itemActivated, this, &CEditorWindow::JumpToQuestion);
    m_outlineTotals->setObjectName(QStringLiteral("outlineTotals"));
    m_outlineTotals->setAccessibleName(tr("Outline totals"));
    auto* outlinePane = new QWidget(this);
    auto* outlineLayout = new QVBoxLayout(outlinePane);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    outlineLayout->addWidget(m_outline);
    outlineLayout->addWidget(m_outlineTotals);
    auto* outlineDock = new QDockWidget(tr("Outline"), this);
    outlineDock->setObjectName(QStringLiteral("outlineDock"));
    outlineDock->setWidget(outlinePane);
    addDockWidget(Qt::LeftDockWidgetArea, outlineDock);

    m_problemCount->setObjectName(QStringLiteral("problemCount"));
    m_problemCount->setAccessibleName(tr("Problem count"));
    statusBar()->addPermanentWidget(m_problemCount);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, [this] { NewFile(); });
    file->addAction(tr("&Open..."), QKeySequence::Open, this, [this] { Open(); });
    QMenu* recent = file->addMenu(tr("Open &recent"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { ShowRecentFiles(recent); });
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { Save(); });
    file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, [this] { SaveAs(); });
    file->addAction(tr("Save and &pack"), QKeySequence(Qt::CTRL | Qt::Key_B), this, [this] { SaveAndPack(); });
    file->addSeparator();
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
    file->addAction(tr("&Export GIFT..."), this, [this] {
        const QString output =
            QFileDialog::getSaveFileName(this, tr("Export a GIFT bank"), QString(), tr("GIFT banks (*.gift)"));
        if (!output.isEmpty()) {
            ExportGift(output);
        }
    });
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(tr("&Undo"), QKeySequence::Undo, m_edit, &QPlainTextEdit::undo);
    edit->addAction(tr("&Redo"), QKeySequence::Redo, m_edit, &QPlainTextEdit::redo);
    edit->addSeparator();
    edit->addAction(tr("&Find..."), QKeySequence::Find, this, [this] { Find(); });
    edit->addAction(tr("Find &next"), QKeySequence::FindNext, this, [this] { FindNext(true); });
    edit->addAction(tr("Find &previous"), QKeySequence::FindPrevious, this, [this] { FindNext(false); });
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

    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    insert->addAction(tr("New &question"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q), this,
                      [this] { InsertNewQuestion(); });

    QMenu* check = menuBar()->addMenu(tr("&Check"));
    check->addAction(tr("&Next problem"), QKeySequence(Qt::Key_F8), this, [this] { GoToNextProblem(true); });
    check->addAction(tr("&Previous problem"), QKeySequence(Qt::SHIFT | Qt::Key_F8), this,
                     [this] { GoToNextProblem(false); });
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

    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(kCheckDelayMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &CEditorWindow::CheckNow);
    connect(m_edit, &QPlainTextEdit::textChanged, &m_checkTimer, qOverload<>(&QTimer::start));
    connect(m_edit->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);

    m_autosaveTimer.setInterval(kAutosaveIntervalMs);
    connect(&m_autosaveTimer, &QTimer::timeout, this, &CEditorWindow::AutosaveNow);
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { m_autosaved = false; });
    m_autosaveTimer.start();

    resize(900, 700);
    ShowScript(ScriptFile{}, QString());
}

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
        connect(action, &QAction::triggered, this, [this, path] {
            if (MaybeSave()) {
                OpenFile(path);
            }
        });
    }
    menu->setEnabled(!files.isEmpty());
}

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
    if (m_autosaved || !m_edit->document()->isModified()) {
        return;
    }
    const QString recovery = RecoveryPathFor(m_path);
    // Only the editor's own folder, made for its owner alone: the text may be a test's answers.
    if (!QDir().mkpath(QFileInfo(recovery).path())) {
        return;
    }
    QFile::setPermissions(QFileInfo(recovery).path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    try {
        tool::WriteOutput(recovery, m_edit->toPlainText().toUtf8(), {});
        m_autosaved = true;
    } catch (const tool::ToolFailure& failure) {
        statusBar()->showMessage(failure.GetMessage(), 5000);
    }
}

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
        const QByteArray bytes = tool::ReadWholeFile(recovery, kReadableScriptLimit, FileKind::TestScript);
        // The whole text as one edit, so that undo goes back to the file as saved.
        QTextCursor all(m_edit->document());
        all.select(QTextCursor::Document);
        all.insertText(QString::fromUtf8(bytes));
        m_edit->document()->setModified(true);
        CheckNow();
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
    }
}

void CEditorWindow::DropRecovery() {
    QFile::remove(RecoveryPathFor(m_path));
    m_autosaved = true;
}

bool CEditorWindow::OpenFile(const QString& path) {
    try {
        const ScriptFile script = ReadScriptFile(path);
        // A packed test has no readable source: saving asks where to keep one.
        ShowScript(script, script.packed ? QString() : path);
        AddRecentFile(path);
        if (script.packed) {
            m_edit->document()->setModified(true);
        } else {
            OfferRecovery();
        }
        return true;
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
}

void CEditorWindow::ShowScript(const ScriptFile& script, const QString& path) {
    m_path = path;
    m_format = script;
    m_format.text.clear();
    m_format.packed = false;
    m_edit->setPlainText(script.text);
    m_edit->document()->setModified(false);
    UpdateTitle();
    CheckNow();
}

void CEditorWindow::UpdateTitle() {
    const QString name = m_path.isEmpty() ? tr("Untitled") : QFileInfo(m_path).fileName();
    setWindowTitle(tr("%1[*] - Tirvald script editor").arg(name));
    setWindowModified(m_edit->document()->isModified());
}

void CEditorWindow::CheckNow() {
    m_checkTimer.stop();
    const QString text = m_edit->toPlainText();
    m_edit->ShowFindings(CheckScriptText(text, m_path));
    ShowProblems();
    m_questions = OutlineOfText(text);
    ShowOutline();
}

void CEditorWindow::ShowProblems() {
    const auto& findings = m_edit->GetFindings();
    m_problems->clear();
    QList<QTreeWidgetItem*> items;
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const tool::DescribedFinding& finding = findings[index];
        auto* item = new QTreeWidgetItem(
            {FindingLabelText(finding.label),
             QStringLiteral("%1:%2").arg(finding.position.line).arg(finding.position.column), finding.message});
        item->setData(KindColumn, Qt::UserRole, static_cast<qulonglong>(index));
        item->setToolTip(MessageColumn, finding.message);
        items << item;
    }
    m_problems->addTopLevelItems(items);
    m_problemCount->setText(findings.empty() ? tr("No problems") : tr("Problems: %1").arg(findings.size()));
}

void CEditorWindow::ShowOutline() {
    const auto& findings = m_edit->GetFindings();
    m_outline->clear();
    QList<QTreeWidgetItem*> items;
    qint64 time = 0;
    qint64 points = 0;
    for (std::size_t index = 0; index < m_questions.size(); ++index) {
        const OutlineQuestion& question = m_questions[index];
        time += question.timeLimit;
        points += question.points;
        const QString type = question.type == AnswerType::SingleAnswer     ? tr("one")
                             : question.type == AnswerType::SeveralAnswers ? tr("several")
                                                                           : tr("none");
        auto* item = new QTreeWidgetItem({QString::number(question.code), QString::number(question.timeLimit),
                                          QString::number(question.points), type, QString::number(question.answers),
                                          QString::number(question.correctAnswers)});
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(index));
        // A question's findings: those from its line up to the next question's.
        const int next = index + 1 < m_questions.size() ? m_questions[index + 1].line : std::numeric_limits<int>::max();
        QStringList messages;
        for (const tool::DescribedFinding& finding : findings) {
            if (finding.position.line >= question.line && finding.position.line < next) {
                messages << finding.message;
            }
        }
        if (!messages.isEmpty()) {
            item->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
            item->setToolTip(0, messages.join(QLatin1Char('\n')));
            item->setData(0, Qt::AccessibleDescriptionRole, messages.join(QLatin1Char('\n')));
        }
        items << item;
    }
    m_outline->addTopLevelItems(items);
    m_outlineTotals->setText(tr("Questions: %1, time: %2 s, points: %3").arg(m_questions.size()).arg(time).arg(points));
}

void CEditorWindow::JumpToQuestion(QTreeWidgetItem* item) {
    const auto index = item->data(0, Qt::UserRole).toULongLong();
    if (index < m_questions.size()) {
        QTextCursor cursor(m_edit->document()->findBlockByNumber(m_questions[index].line - 1));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, m_questions[index].column - 1);
        m_edit->setTextCursor(cursor);
        m_edit->ensureCursorVisible();
        m_edit->setFocus();
    }
}

void CEditorWindow::InsertNewQuestion() {
    // The outline as of the text now, not as of the last check.
    const int code = NextFreeCode(OutlineOfText(m_edit->toPlainText()));
    // The language's own words, from the walker's table.
    const auto word = [](std::string_view bytes) { return tool::DecodeCp1251(bytes); };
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
    cursor.insertText(question);
    // The caret on the question's text, to be typed over.
    cursor.movePosition(QTextCursor::PreviousBlock, QTextCursor::MoveAnchor, 4);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    m_edit->setTextCursor(cursor);
    m_edit->setFocus();
}

void CEditorWindow::JumpToProblem(QTreeWidgetItem* item) {
    const auto index = item->data(KindColumn, Qt::UserRole).toULongLong();
    if (index < m_edit->GetFindings().size()) {
        m_edit->GoToFinding(m_edit->GetFindings()[index]);
    }
}

void CEditorWindow::GoToNextProblem(bool forward) {
    if (const tool::DescribedFinding* finding = m_edit->NextFinding(forward)) {
        m_edit->GoToFinding(*finding);
        const auto index = static_cast<int>(finding - m_edit->GetFindings().data());
        m_problems->setCurrentItem(m_problems->topLevelItem(index));
        statusBar()->showMessage(finding->message);
    }
}

void CEditorWindow::Find() {
    bool chosen = false;
    const QString text = QInputDialog::getText(this, tr("Find"), tr("Find:"), QLineEdit::Normal, m_searched, &chosen);
    if (chosen && !text.isEmpty()) {
        m_searched = text;
        FindNext(true);
    }
}

bool CEditorWindow::FindNext(bool forward) {
    if (m_searched.isEmpty()) {
        return false;
    }
    const QTextDocument::FindFlags flags = forward ? QTextDocument::FindFlags() : QTextDocument::FindBackward;
    QTextCursor found = m_edit->document()->find(m_searched, m_edit->textCursor(), flags);
    if (found.isNull()) {
        // Round the end of the text.
        QTextCursor from(m_edit->document());
        if (!forward) {
            from.movePosition(QTextCursor::End);
        }
        found = m_edit->document()->find(m_searched, from, flags);
    }
    if (found.isNull()) {
        statusBar()->showMessage(tr("\"%1\" is not in the text").arg(m_searched), 5000);
        return false;
    }
    m_edit->setTextCursor(found);
    return true;
}

void CEditorWindow::NewFile() {
    if (MaybeSave()) {
        StartEmpty();
    }
}

void CEditorWindow::Open() {
    if (!MaybeSave()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a test script"), QString(), ScriptFilter());
    if (!path.isEmpty()) {
        OpenFile(path);
    }
}

bool CEditorWindow::Save() {
    return m_path.isEmpty() ? SaveAs() : WriteTo(m_path);
}

bool CEditorWindow::SaveAs() {
    const QString path = AskSavePath();
    return !path.isEmpty() && WriteTo(path);
}

QString CEditorWindow::AskSavePath() {
    return QFileDialog::getSaveFileName(this, tr("Save the test script"), m_path, ScriptFilter());
}

bool CEditorWindow::WriteTo(const QString& path) {
    ScriptFile script = m_format;
    script.text = m_edit->toPlainText();
    try {
        WriteScriptFile(path, script);
    } catch (const tool::ToolFailure& failure) {
        CMessageBox::Show(this, QMessageBox::Warning, failure.GetMessage());
        return false;
    }
    const bool renamed = path != m_path;
    AddRecentFile(path);
    DropRecovery();
    m_path = path;
    DropRecovery();
    m_edit->document()->setModified(false);
    UpdateTitle();
    if (renamed) {
        CheckNow(); // the script's own file name is among what the check looks at
    }
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 5000);
    return true;
}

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
    if (!Save()) {
        return false;
    }
    try {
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
        m_trialProcess->disconnect(this);
        m_trialProcess->kill();
        m_trialProcess->waitForFinished();
    }
}

bool CEditorWindow::TryTest(const QString& program) {
    if (m_trialProcess != nullptr) {
        statusBar()->showMessage(tr("The test is being tried already."), 5000);
        return false;
    }
    ScriptFile script = m_format;
    script.text = m_edit->toPlainText();
    // A script never saved is reviewed under a name of its own, as pack would see it once saved.
    const QString source = m_path.isEmpty() ? QStringLiteral("untitled.txt") : m_path;
    try {
        m_trial =
            std::make_unique<TestTrial>(source, PackedChunks(source, ScriptBytes(source, script), script.encoding));
    } catch (const tool::ToolFailure& failure) {
        m_trial.reset();
        CMessageBox::Show(this, QMessageBox::Warning, tr("The test cannot be tried:\n\n%1").arg(failure.GetMessage()));
        return false;
    }
    m_trialProcess = new QProcess(this);
    m_trial->SetUp(*m_trialProcess, program);
    connect(m_trialProcess, &QProcess::finished, this, &CEditorWindow::ShowTrialReport);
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
    const bool started = m_trialProcess->error() != QProcess::FailedToStart;
    const QString program = m_trialProcess->program();
    m_trialProcess->deleteLater();
    m_trialProcess = nullptr;
    statusBar()->clearMessage();
    const std::optional<TrialReport> report = m_trial->FindReport();
    if (!report) {
        CMessageBox::Show(this, QMessageBox::Information,
                          started ? tr("The try ended without a report.")
                                  : tr("The participant program %1 could not be started.").arg(program));
        return;
    }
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

void CEditorWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace tirvald::editor
