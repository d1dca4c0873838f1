// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptCheck.h"
#include "ScriptFile.h"
#include "ScriptOutline.h"
#include "TextPieces.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QMainWindow>
#include <QTimer>

#include <optional>
#include <variant>

#include <memory>

class QDockWidget;
class QLabel;
class QModelIndex;
class QProcess;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tirvald::editor {

class COutlineModel;
class CQuestionPreview;
class CReplaceDialog;
class CScriptEdit;
class TestTrial;

// The teacher's editor: one script, checked as it is typed, its findings underlined in the text,
// listed in the problems panel and counted in the status bar.
class CEditorWindow : public QMainWindow {
    Q_OBJECT

public:
    // How long the check waits after the last key: long enough not to run between the keys of a
    // word, short enough to feel immediate.
    static constexpr int kCheckDelayMs = 150;
    // How many files the recent files menu lists.
    static constexpr int kRecentFileCount = 8;
    // How often unsaved text is copied to its recovery file.
    static constexpr int kAutosaveIntervalMs = 5000;
    // A file larger than this is read on a worker thread and put into the text a slice at a time,
    // so that the window keeps answering while a long script opens.
    static constexpr qint64 kBackgroundOpenBytes = 64 * 1024;
    // How long one slice of a large file may hold the window: with the paint that follows it, well
    // under what an author notices, also on a busy machine.
    static constexpr int kSliceMs = 25;
    // The next slice waits for a timer, not a posted call: posted calls go before the input, the
    // paint and the timers, so the window would get round to them only after two slices or more.
    static constexpr int kBetweenSlicesMs = 1;
    // The window's size on the first start, within the screen: a laptop's 1366x768 in full.
    static constexpr QSize kFirstSize{1366, 768};
    // Columns of the text that the preview leaves it on the first start: room for a line of a question.
    static constexpr int kFirstTextColumns = 64;

    explicit CEditorWindow(QWidget* parent = nullptr);
    ~CEditorWindow() override;

    // Shows the script at `path`; false (the author told why) when it is not read. A large file
    // goes on opening after the return (IsOpening()); a failure to read it is told then.
    bool OpenFile(const QString& path);
    // Whether a large file is still being read or put into the text; the text is read-only meanwhile.
    bool IsOpening() const { return m_opening.has_value(); }
    // Saves over the script's own file, or asks for one; false when nothing was saved.
    bool Save();
    bool SaveAs();
    // Saves the script, then packs it into the test file beside it as `tirvald-tool pack` does; a
    // script that pack refuses is packed only when the author confirms, as --force does. False
    // when nothing was packed.
    bool SaveAndPack();

    // Packs the text as it is (saved or not) into a test of its own, as pack does without --force,
    // and runs `program` (the participant program) on it; the report it leaves is shown when it
    // ends. False (the author told why) when nothing was started.
    bool TryTest(const QString& program);
    // The try that runs or ran last; none before the first.
    const TestTrial* GetTrial() const { return m_trial.get(); }

    // Shows the script that `tirvald-tool import` makes of the question bank at `bank` ("gift" or
    // "aiken" in `format`), as a new script; false (the author told why) when none is made.
    bool ImportBank(const QString& bank, const QString& format);
    // Saves the script, then writes it to `output` as a GIFT bank as `tirvald-tool export` does.
    bool ExportGift(const QString& output);

    // The test file that packing `source` writes: beside it, with the extension ".tst".
    static QString PackedPathFor(const QString& source);

    // Checks the text now instead of after the delay, on this thread.
    void CheckNow();
    // Checks the text as it is now on a worker thread; the result is shown when it comes, unless the
    // text changed meanwhile, and then the newer text is checked in its turn.
    void CheckInBackground();
    // Whether a check runs on the worker thread.
    bool IsChecking() const { return m_checkJob.isRunning(); }
    // Shows the findings and outline of a check of the text as it is now.
    void ShowCheck(ScriptCheckResult result);

    // The files last opened or saved, latest first, as the user's settings keep them.
    static QStringList RecentFiles();

    // Starts copying unsaved text to the recovery file of the script now instead of at the next
    // interval; the copy is written on a worker thread (IsAutosaving()).
    void AutosaveNow();
    bool IsAutosaving() const { return m_autosaving.isRunning(); }
    // Where the unsaved text of the script at `path` (empty: a script never saved) is kept against
    // a crash: a file of its own in the editor's data folder.
    static QString RecoveryPathFor(const QString& path);
    // Starts with an empty script, offering the unsaved text of one that was never saved.
    void StartEmpty();
    // Puts the window and its panels where they were when it last closed; false when they were
    // never kept, and then the first show lays them out for a first start.
    bool RestoreLayout();

    const QString& GetPath() const { return m_path; }
    CScriptEdit* GetEdit() const { return m_edit; }
    QTreeWidget* GetProblems() const { return m_problems; }
    QLabel* GetProblemCount() const { return m_problemCount; }
    QTableView* GetOutline() const { return m_outline; }
    QLabel* GetOutlineTotals() const { return m_outlineTotals; }
    CQuestionPreview* GetPreview() const { return m_preview; }

    // Looks for `text` from the caret on, round the end; false when it is not in the text.
    void SetSearchedText(const QString& text) { m_searched = text; }
    bool FindNext(bool forward);
    // Puts the replacement in place of the searched text selected at the caret, then selects its
    // next occurrence; false when the text holds none.
    void SetReplacement(const QString& text) { m_replacement = text; }
    bool ReplaceNext();
    // Replaces every occurrence of the searched text as one step of undo; how many it replaced.
    int ReplaceAll();

    // Puts a complete question with the next free code at the start of the caret's line.
    void InsertNewQuestion();

signals:
    // A check's result is shown.
    void CheckShown();
    // A large file is open in full, failed to open, or its opening was cancelled.
    void OpeningEnded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Where to save a script that has no file yet; empty when the author cancelled. A test answers
    // in place of the dialog.
    virtual QString AskSavePath();

private:
    void NewFile();
    void Find();
    void Replace();
    void Open();
    bool MaybeSave();
    void ShowScript(const ScriptFile& script, const QString& path);
    // Tells the author that the file at `path` held NUL characters, now out of the text, and marks
    // the text changed.
    void TellNulsTakenOut(const QString& path, const NulsTakenOut& nuls);
    void UpdateTitle();
    // Counts the findings in the status bar, and lists them again when they `changed`.
    void ShowProblems(bool changed);
    // Gives up the large file being opened and shows the script as it was before; false when none was.
    bool CancelOpening();
    // Empties the problems, the outline and the preview until the text shown is checked.
    void ForgetCheck();
    // Starts the check of `text`, the text as it is now.
    void StartCheck(const TextPieces& text);
    void TakeCheckResult();
    void ShowOpenedSlice();
    void JumpToProblem(QTreeWidgetItem* item);
    void GoToNextProblem(bool forward);
    void ShowOutline(const SharedOutline& questions);
    void JumpToQuestion(const QModelIndex& index);
    bool WriteTo(const QString& path);
    void OfferRecovery();
    static void AddRecentFile(const QString& path);
    void ShowRecentFiles(QMenu* menu);
    void DropRecovery();
    void ShowTrialReport();

    CScriptEdit* m_edit;
    QTreeWidget* m_problems;
    QLabel* m_problemCount;
    QTableView* m_outline;
    COutlineModel* m_outlineModel;
    QLabel* m_outlineTotals;
    QPushButton* m_cancelOpening; // shown while a large file opens
    QFutureWatcher<ScriptCheckResult> m_checkJob;
    // Counts the changes of the text and of its path; a check's result is shown only when it was
    // made of the current ones.
    quint64 m_textGeneration = 0;
    quint64 m_checkedGeneration = 0; // of the check that runs
    quint64 m_shownGeneration = 0;   // of the check shown
    // The file as read, or why it was not.
    struct ReadScript {
        ScriptFile script;
        TextPieces plain; // its text as the document gives it back once in
    };
    // A large file as it is put into the text.
    struct Opening {
        QString path;
        ScriptFile script;  // empty until read
        TextPieces plain;   // as ReadScript::plain
        qsizetype done = 0; // characters of its text in the document
    };
    std::optional<Opening> m_opening;
    QFutureWatcher<std::variant<ReadScript, QString>> m_reading;
    QTimer m_checkTimer;
    QTimer m_autosaveTimer;
    QFutureWatcher<QString> m_autosaving; // why the last copy failed; empty when it did not
    bool m_autosaved = true;              // the recovery file holds the text as it is
    QString m_searched;                   // what Find looks for
    QString m_replacement;                // what Replace puts in its place
    QString m_path;                       // empty for a script not kept in a file yet
    ScriptFile m_format;                  // how the file writes the text
    // Made when first asked for.
    CReplaceDialog* m_replaceDialog = nullptr;
    CQuestionPreview* m_preview;
    QDockWidget* m_previewDock;
    bool m_laidOut = false; // by RestoreLayout or the first show
    std::unique_ptr<TestTrial> m_trial;
    QProcess* m_trialProcess = nullptr; // the participant program while a try runs
};

} // namespace tirvald::editor
