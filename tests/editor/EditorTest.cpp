// SPDX-License-Identifier: GPL-3.0-or-later
#include "CEditorWindow.h"
#include "COutlineModel.h"
#include "CQuestionPreview.h"
#include "CScriptEdit.h"
#include "Cp1251Codec.h"
#include "ScriptCheck.h"
#include "ScriptFile.h"
#include "ScriptHighlighter.h"
#include "ScriptInput.h"
#include "TestTrial.h"
#include "TextPieces.h"

#include "UiTestSupport.h"

#include "files/TestLoader.h"
#include "i18n/TeacherLanguage.h"
#include "model/CTest.h"
#include "results/ReportFile.h"
#include "ui/CAnswerListBox.h"
#include "ui/CExamPage.h"
#include "ui/CQuestionTextBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using tirvald::editor::CEditorWindow;
using tirvald::editor::COutlineModel;

namespace {

// A window whose save dialog is answered by the test.
class TestWindow : public CEditorWindow {
public:
    // What every save dialog is answered with; a test sets it before a Save or SaveAs that may ask
    // for a path.
    QString savePath;
    // Counts the calls of AskSavePath, so a test can tell a save that went to the open file (zero)
    // from one that had to ask (one, for a packed test).
    int asked = 0;

protected:
    // Answers the dialog without showing one: the count goes up and savePath comes back at once.
    QString AskSavePath() override {
        ++asked;
        return savePath;
    }
};

QByteArray Question(const QString& attributes, const QString& body) {
    return (u"<тест файл=r.txt>\n<вопрос "_s + attributes + u">\n"_s + body + u"\n</вопрос>\n</тест>\n"_s).toUtf8();
}

// The attributes of a question that draws no finding; rows that want a finding change a single
// value of them, such as баллы=-2 or время=30.
const QString kAttributes = u"код=1 время=1м баллы=1 тип=один"_s;
// Question text and two answers, the first marked верно, so the outline shows 2 answers and 1
// correct for it.
const QString kAnswers = u"Вопрос?\n<ответ верно>4</ответ>\n<ответ>5</ответ>"_s;
// The opening answer tag's first letter is a Latin o where the script's own Cyrillic one stands
// elsewhere; with the line layout of Question, its finding is expected at 4:2, just after the <.
const QByteArray kLatinSlip = Question(kAttributes, u"Вопрос?\n<oтвет верно>4</ответ>"_s);

// Goes through the tool's own encoder, so the bytes are those the tool writes for Windows-1251;
// only the bytes of the result are kept.
QByteArray ToCp1251(const QString& text) {
    const auto encoding = tirvald::tool::EncodeCp1251(text);
    return QByteArray(encoding.bytes.data(), static_cast<qsizetype>(encoding.bytes.size()));
}

// QVERIFY and QCOMPARE here return from this helper only; the test that called it goes on, though
// Qt Test still counts it as failed.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The ways text comes into the edit.
enum Way { Typed, InputMethod, Pasted, Dropped, Accessibility };

// Rows of the model the outline view shows, that is one row for each question of the last check
// shown.
int OutlineRowCount(const CEditorWindow& window) {
    return window.GetOutline()->model()->rowCount();
}

// The cells of a row of the outline as the view shows them.
QStringList OutlineRow(const CEditorWindow& window, int row) {
    // Display text of every column in order, for instance {"4", "30", "2", one, "2", "1"} for a
    // question with код=4 время=30с баллы=2 and two answers, one correct.
    const QAbstractItemModel* outline = window.GetOutline()->model();
    QStringList cells;
    for (int column = 0; column < outline->columnCount(); ++column) {
        cells << outline->index(row, column).data().toString();
    }
    return cells;
}

// The findings marked on a row of the outline; empty for none, and then it shows no warning sign.
QString OutlineMark(const CEditorWindow& window, int row) {
    // The tooltip holds the findings' text; the warning icon and the accessible description must
    // agree with it. When they do not, a fixed sentence comes back that no expected mark equals,
    // so the comparison fails and names why.
    const QModelIndex first = window.GetOutline()->model()->index(row, 0);
    const QString mark = first.data(Qt::ToolTipRole).toString();
    if (first.data(Qt::DecorationRole).value<QIcon>().isNull() != mark.isEmpty() ||
        first.data(Qt::AccessibleDescriptionRole).toString() != mark) {
        return u"(sign, tooltip and description disagree)"_s;
    }
    return mark;
}

// Each row as its position and message, for example "4:2 " followed by the text; column 0, the
// finding's label, is left out.
QStringList ProblemRows(const QTreeWidget* problems) {
    QStringList rows;
    for (int index = 0; index < problems->topLevelItemCount(); ++index) {
        const QTreeWidgetItem* item = problems->topLevelItem(index);
        rows << item->text(1) + u' ' + item->text(2);
    }
    return rows;
}

// The text of the try's report dialog, once the editor shows it; the dialog is closed at once.
// Empty when none came up.
QString TrialReportShown() {
    // Polls every 20 ms while QTest::qWaitFor runs the event loop, so the dialog is found whenever
    // it comes up. A modal without a read-only trialReport still gives a non-empty placeholder, so
    // the wait ends and the caller's comparison shows what came up instead.
    QString shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* text = modal->findChild<QPlainTextEdit*>(u"trialReport"_s);
            shown = text != nullptr && text->isReadOnly() ? text->toPlainText() : u"(not a read-only report)"_s;
            modal->close();
        }
    });
    poll.start(20);
    // After 30 s without a dialog, an empty string comes back and the caller's check on the
    // report's words fails.
    return QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 30000) ? shown : QString();
}

} // namespace

// Qt Test runs the private slots in the order declared, each *_data slot feeding the slot of the
// same name, and one application object serves them all, so settings and recovery files written by
// one slot are there for later ones.
class EditorTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the environment it sets holds for each window the run
    // makes.
    void initTestCase();
    void findingsAreThoseOfTheToolsCheck_data();
    void findingsAreThoseOfTheToolsCheck();
    void oneCheckGivesTheOutlineAndPairsOfWalksOfTheirOwn_data();
    void oneCheckGivesTheOutlineAndPairsOfWalksOfTheirOwn();
    void findingIsUnderlinedAtItsToken_data();
    void findingIsUnderlinedAtItsToken();
    void checkRunsOnceTypingPauses();
    void editWhileACheckRunsShowsTheNewerResultOnly();
    void largeFileOpensInTheBackgroundAsItIs_data();
    void largeFileOpensInTheBackgroundAsItIs();
    void cancelLeavesTheWindowAsBefore_data();
    void cancelLeavesTheWindowAsBefore();
    void plainTextOfInsertedIsWhatTheDocumentGivesBack_data();
    void plainTextOfInsertedIsWhatTheDocumentGivesBack();
    // QTest finds a _data slot by its name, so its place in this list does not tie it to the slot
    // that follows it.
    void plainTextFollowsEveryEdit_data();
    void textPiecesReplaceAsAStringDoes_data();
    void textPiecesReplaceAsAStringDoes();
    void plainTextFollowsEveryEdit();
    void f8GoesRoundTheFindings();
    void saveGivesTheFilesOwnBytesBack_data();
    void saveGivesTheFilesOwnBytesBack();
    void saveRefusesWhatTheEncodingCannotHold();
    void nulNeverStaysInTheText_data();
    void nulNeverStaysInTheText();
    void fileWithNulsOpensWithoutThemAndSaysSo_data();
    void fileWithNulsOpensWithoutThemAndSaysSo();
    void titleNamesTheFileAndMarksChanges();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void packedTestOpensAsTextAndAsksWhereToSave();
    void outlineListsTheQuestionsAndMarksThoseWithFindings();
    void outlineAnnouncesOnlyTheRowsThatChanged_data();
    void outlineAnnouncesOnlyTheRowsThatChanged();
    void newQuestionTakesTheNextFreeCode_data();
    void newQuestionTakesTheNextFreeCode();
    void everyControlHasAnAccessibleName();
    void recentFilesKeepTheLatestFirst();
    void languageIsColoured_data();
    void languageIsColoured();
    void findAndGoToLineMoveTheCaret();
    void previewDrawsTheQuestionAtTheCaret();
    void previewStartsAsWideAsTheParticipantsWindow_data();
    void previewStartsAsWideAsTheParticipantsWindow();
    void keptLayoutWinsOverTheFirstOne();
    void tagAtTheCaretIsMarkedWithItsPartner_data();
    void tagAtTheCaretIsMarkedWithItsPartner();
    void replaceTakesTheFindsMatchesAndUndoesAsOne_data();
    void replaceTakesTheFindsMatchesAndUndoesAsOne();
    void ctrlSpaceCompletesFromTheLanguagesWords();
    void unsavedTextIsOfferedAfterACrash_data();
    void unsavedTextIsOfferedAfterACrash();
    void giftExportImportsBackAndAikenImports();
    void saveAndPackRefusesAsPackDoes_data();
    void saveAndPackRefusesAsPackDoes();
    // Last: it leaves the Russian catalogues installed.
    void tryRunsTheParticipantProgramOnTheTextAsItIs_data();
    void tryRunsTheParticipantProgramOnTheTextAsItIs();
    void tryRefusesWhatPackRefuses_data();
    void tryRefusesWhatPackRefuses();
    void speaksRussianToARussianTeacher();
};

// The folder is static so that it lives to the end of the run; a local one would be removed on
// return while later windows still write into it.
void EditorTest::initTestCase() {
    // Recovery files go to a data folder of the test's own.
    static const QTemporaryDir data;
    QVERIFY(data.isValid());
    // QStandardPaths reads XDG_DATA_HOME on Unix-like systems; it has to be set before the first
    // window asks for a data path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    // And the recent files to settings of its own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.path()));
    // Proves the variable took effect: the recovery path for a script without a file now lies
    // inside the test's folder.
    QVERIFY(CEditorWindow::RecoveryPathFor(QString()).startsWith(data.path()));
}

// Rows of script bytes, whether they are Windows-1251 (then the tool is told so on its command
// line), and whether the tool's check must find nothing at all.
void EditorTest::findingsAreThoseOfTheToolsCheck_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("windows1251");
    QTest::addColumn<bool>("clean");
    // One slip, the Latin letter of kLatinSlip.
    QTest::newRow("latin letter in a keyword") << kLatinSlip << false << false;
    // Beside баллы stands балы, an attribute name the language does not have.
    QTest::newRow("misspelt keyword") << Question(u"код=1 время=1м баллы=1 балы=2 тип=один"_s, kAnswers) << false
                                      << false;
    // Three questions, each with its own slip, so the two lists are compared on the count and
    // order of findings past the first one.
    QTest::newRow("several slips in one run")
        << QByteArray("<тест файл=r.txt>\n"
                      "<вопрос код=1 время=1м30с баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                      "<вопрос код=2 время=1м баллы=-2 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n"
                      "<вопрос код=2 время=1м баллы=1>\nC<ответ верно>c</ответ>\n</вопрос>\n"
                      "</тест>\n")
        << false << false;
    // The tool stops reading this script at an error; the lists must also agree on what it reports
    // after that error.
    QTest::newRow("rejected, with what follows its error")
        << QByteArray("<тест файл=r.txt>\n"
                      "<вопрос код=1 время=30 баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
                      "<вопрос код=2 время=45c баллы=1 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n"
                      "<вопрос код=3 время=1м баллы=-2 тип=один>\nC<ответ верно>c</ответ>\n</вопрос>\n"
                      "</тест>\n")
        << false << false;
    // None of these characters has a Windows-1251 byte, and 𝔸 also lies outside the Basic
    // Multilingual Plane.
    QTest::newRow("characters without a Windows-1251 form")
        << Question(kAttributes, u"x² ≤ 𝔸 − 1\n<ответ верно>4</ответ>"_s) << false << false;
    // The script names in.txt as its report file, the very name the test writes it under; finding
    // that needs the script's path, which CheckScript gets in this test.
    QTest::newRow("report over the script's own file")
        << QByteArray("<тест отчет=подробный файл=in.txt>\n</тест>\n") << false << false;
    // The only Windows-1251 row: the tool gets --encoding cp1251, while the editor's reader gets
    // no such hint.
    QTest::newRow("Windows-1251 with CR LF")
        << ToCp1251(u"<тест файл=r.txt>\r\n<вопрос код=1 время=1м баллы=-2 тип=один>\r\nA\r\n"
                    u"<ответ верно>a</ответ>\r\n</вопрос>\r\n</тест>\r\n"_s)
        << true << false;
    // A NUL inside the question text; this row is decoded as raw UTF-8 below, since the file
    // reader leaves NULs out.
    QTest::newRow("NUL character") << Question(kAttributes, u"x"_s + QChar(u'\0') + u"y\n<ответ верно>4</ответ>"_s)
                                   << false << false;
    // The one row both sides must pass without findings.
    QTest::newRow("clean") << Question(kAttributes, kAnswers) << false << true;
}

// The tool runs as a process of its own in the temporary folder, with --plain and the file named
// relatively; its error output lines are the expected findings. The editor's findings are then
// formatted through the same FormatDiagnostic, and the two lists must match line for line, order
// included.
void EditorTest::findingsAreThoseOfTheToolsCheck() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, windows1251);
    QFETCH(bool, clean);
    const QTemporaryDir directory;
    WriteBytes(directory.filePath(u"in.txt"_s), bytes);

    QProcess tool;
    tool.setWorkingDirectory(directory.path());
    QStringList arguments{u"check"_s, u"--plain"_s, u"in.txt"_s};
    if (windows1251) {
        arguments << u"--encoding"_s << u"cp1251"_s;
    }
    // TIRVALD_TOOL_PATH comes from the build as the tool's path.
    tool.start(QStringLiteral(TIRVALD_TOOL_PATH), arguments);
    // Thirty seconds for the tool; a hang fails the row instead of stalling the run.
    QVERIFY(tool.waitForFinished(30000));
    const QStringList expected = QString::fromUtf8(tool.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
    // An empty error output means clean, so a clean row with findings, or a slip row without any,
    // fails here before the lists are compared.
    QCOMPARE(expected.isEmpty(), clean);

    // The editor keeps NULs out of a file it opens; undo can still bring one back into the text.
    const QString text = bytes.contains('\0') ? QString::fromUtf8(bytes)
                                              : tirvald::editor::ReadScriptFile(directory.filePath(u"in.txt"_s)).text;
    QStringList lines;
    // The full path goes in, so findings that depend on the file's place, like the report over the
    // script's own file, come up as the tool reports them.
    for (const auto& finding : tirvald::editor::CheckScript(text, directory.filePath(u"in.txt"_s)).findings) {
        lines << tirvald::tool::FormatDiagnostic(u"in.txt"_s, finding.position,
                                                 tirvald::FindingLabelText(finding.label), finding.message);
    }
    QCOMPARE(lines, expected);
}

void EditorTest::oneCheckGivesTheOutlineAndPairsOfWalksOfTheirOwn_data() {
    // The same rows as the tool comparison, so the shared walk is compared on every kind of slip
    // listed there.
    findingsAreThoseOfTheToolsCheck_data();
}

void EditorTest::oneCheckGivesTheOutlineAndPairsOfWalksOfTheirOwn() {
    // The check's outline and tag pairs come from the lint's walk, which goes on after an error:
    // each must be what a walk of its own gives, question by question and pair by pair.
    QFETCH(QByteArray, bytes);
    const QTemporaryDir directory;
    WriteBytes(directory.filePath(u"in.txt"_s), bytes);
    const QString text = tirvald::editor::ReadScriptFile(directory.filePath(u"in.txt"_s)).text;
    // No path is given: neither the outline nor the tag pairs depend on the file's name.
    const auto checked = tirvald::editor::CheckScript(text, QString());

    const auto outline = tirvald::editor::OutlineOfText(text);
    // As many rows as a walk of the outline alone gives; then each row's place, text, answers in
    // order and mask of correct answers must be the same.
    QCOMPARE(checked.outline.size(), outline.size());
    for (std::size_t index = 0; index < outline.size(); ++index) {
        const auto& [one, own] = std::tie(checked.outline[index], outline[index]);
        QVERIFY(one.SameRow(own));
        QCOMPARE(one.model->GetText(), own.model->GetText());
        QCOMPARE(one.model->GetAnswerCount(), own.model->GetAnswerCount());
        for (int answer = 0; answer < own.model->GetAnswerCount(); ++answer) {
            QCOMPARE(one.model->GetAnswerText(answer), own.model->GetAnswerText(answer));
        }
        QCOMPARE(one.model->GetCorrectMask(), own.model->GetCorrectMask());
    }

    // A walk for the pairs alone needs the text cut into chunks first; when the cut fails, the
    // shared check must give no pairs either.
    const auto lines = tirvald::tool::ChunksOfText(text);
    const auto pairs = lines ? tirvald::editor::TagPairsOf(*lines) : std::vector<tirvald::editor::TagPair>();
    QCOMPARE(checked.tagPairs.size(), pairs.size());
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        QVERIFY(checked.tagPairs[index].opening == pairs[index].opening);
        QVERIFY(checked.tagPairs[index].closing == pairs[index].closing);
    }
}

// Line and column are 1-based; underlined is the exact text the wave line must cover.
void EditorTest::findingIsUnderlinedAtItsToken_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("underlined");
    QTest::newRow("latin letter") << kLatinSlip << 4 << 2 << u"oтвет"_s;
    QTest::newRow("misspelt keyword") << Question(u"код=1 время=1м баллы=1 балы=2 тип=один"_s, kAnswers) << 2 << 32
                                      << u"балы"_s;
    // The same count puts -2 at column 30, right after "баллы=": the value is marked, not its
    // keyword.
    QTest::newRow("value after its keyword")
        << Question(u"код=1 время=1м баллы=-2 тип=один"_s, kAnswers) << 2 << 30 << u"-2"_s;
    QTest::newRow("character without a form")
        << Question(kAttributes, u"x² + 1\n<ответ верно>4</ответ>"_s) << 3 << 2 << u"²"_s;
    // 𝔸 takes two UTF-16 units; it starts at column 3, and since selectedText must equal the whole
    // character, the underline has to hold both halves.
    QTest::newRow("astral character") << Question(kAttributes, u"a 𝔸\n<ответ верно>4</ответ>"_s) << 3 << 3 << u"𝔸"_s;
}

void EditorTest::findingIsUnderlinedAtItsToken() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, underlined);
    CEditorWindow window;
    window.GetEdit()->setPlainText(QString::fromUtf8(bytes));
    // CheckNow runs the check at once, so the underlines are there without waiting for the typing
    // pause the next test relies on.
    window.CheckNow();
    QStringList seen;
    bool found = false;
    for (const QTextEdit::ExtraSelection& underline : window.GetEdit()->GetUnderlines()) {
        const QTextCursor& cursor = underline.cursor;
        QTextCursor start(cursor);
        start.setPosition(cursor.selectionStart());
        // Every underline is listed, so a miss shows in the failure what was underlined instead.
        seen << u"%1:%2 %3"_s.arg(start.blockNumber() + 1).arg(start.positionInBlock() + 1).arg(cursor.selectedText());
        // Findings are drawn as wave underlines, not any other underline style.
        QCOMPARE(underline.format.underlineStyle(), QTextCharFormat::WaveUnderline);
        found = found || (start.blockNumber() + 1 == line && start.positionInBlock() + 1 == column &&
                          cursor.selectedText() == underlined);
    }
    QVERIFY2(found, qPrintable(seen.join(u"; "_s)));
    // Drawn, beside the marks of a tag pair at the caret.
    QCOMPARE(window.GetEdit()->extraSelections().size(),
             window.GetEdit()->GetUnderlines().size() + window.GetEdit()->GetPairMarks().size());
}

// The first check is run by hand; the second has to come from the pause after typing alone.
void EditorTest::checkRunsOnceTypingPauses() {
    CEditorWindow window;
    window.show();
    window.GetEdit()->setPlainText(QString::fromUtf8(kLatinSlip));
    window.CheckNow();
    // The keyword itself; the text it leaves to no answer is counted under it.
    QCOMPARE(window.GetProblems()->topLevelItemCount(), 1);
    QVERIFY(ProblemRows(window.GetProblems()).first().startsWith(u"4:2 "_s));
    QCOMPARE(window.GetProblemCount()->text(), CEditorWindow::tr("Problems: %1").arg(1));

    // The Latin "o" is replaced by the Cyrillic one, key by key.
    QTextCursor cursor(window.GetEdit()->document()->findBlockByNumber(3));
    cursor.setPosition(cursor.position() + 1);
    window.GetEdit()->setTextCursor(cursor);
    window.GetEdit()->setFocus();
    QTest::keyClick(window.GetEdit(), Qt::Key_Delete);
    // A Cyrillic key, as a keyboard layout sends it: QTest types Latin-1 only.
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, u"о"_s);
    QApplication::sendEvent(window.GetEdit(), &cyrillic);
    // Not between the keys: the check waits for the pause.
    QCOMPARE(window.GetProblems()->topLevelItemCount(), 1);
    // Five seconds for the pause and the check; the finding goes once the Cyrillic о stands in
    // place of the Latin one.
    QTRY_COMPARE_WITH_TIMEOUT(window.GetProblems()->topLevelItemCount(), 0, 5000);
    // The count label changes to its own wording for zero, not "Problems: 0".
    QCOMPARE(window.GetProblemCount()->text(), CEditorWindow::tr("No problems"));
    QVERIFY(window.GetEdit()->GetUnderlines().isEmpty());
}

void EditorTest::editWhileACheckRunsShowsTheNewerResultOnly() {
    CEditorWindow window;
    QSignalSpy shown(&window, &CEditorWindow::CheckShown);
    // The empty script's own check, begun with the window.
    QTRY_COMPARE(shown.count(), 1);
    QVERIFY(!window.IsChecking());
    shown.clear();

    // Set and then checked in the background, so a check of the slip's text is under way when the
    // text changes.
    window.GetEdit()->setPlainText(QString::fromUtf8(kLatinSlip));
    window.CheckInBackground();
    // Fixed before the window gets round to the slip's result: that result is of an older text.
    QTextCursor all(window.GetEdit()->document());
    all.select(QTextCursor::Document);
    // The whole text is replaced in one edit by the clean question, before the event loop delivers
    // the slip's result.
    all.insertText(QString::fromUtf8(Question(kAttributes, kAnswers)));
    // Waits for a shown check with nothing still running; what follows proves only the newer
    // text's result was shown: one CheckShown, no findings, one unmarked row.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !window.IsChecking(), 10000);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(window.GetEdit()->GetFindings().size(), std::size_t{0});
    QCOMPARE(ProblemRows(window.GetProblems()), QStringList());
    QCOMPARE(OutlineRowCount(window), 1);
    QCOMPARE(OutlineMark(window, 0), QString());
}

void EditorTest::largeFileOpensInTheBackgroundAsItIs_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("findings");
    // Enough questions that the file is read on a worker and put into the text in slices.
    const auto script = [](const QString& lineEnd, const QString& text) {
        QString script = u"<тест файл=r.txt>"_s + lineEnd;
        for (int code = 1; code <= 1000; ++code) {
            script += u"<вопрос код=%1 время=1м баллы=1 тип=один>%2%3%2<ответ верно>4</ответ>%2<ответ>5</ответ>%2"
                      u"</вопрос>%2"_s.arg(code)
                          .arg(lineEnd, text);
        }
        return script + u"</тест>"_s + lineEnd;
    };
    QString slips = script(u"\n"_s, u"Сколько?"_s);
    // Question 500 gets negative points: one finding in the middle of the file.
    slips.replace(u"<вопрос код=500 время=1м баллы=1"_s, u"<вопрос код=500 время=1м баллы=-1"_s);
    // Only the last question's answers are followed by </тест>, so this replace turns just the
    // last correct answer's tag into the Latin-letter slip, far from the first.
    slips.replace(u"<ответ верно>4</ответ>\n<ответ>5</ответ>\n</вопрос>\n</тест>"_s,
                  u"<oтвет верно>4</ответ>\n<ответ>5</ответ>\n</вопрос>\n</тест>"_s);
    // The Latin-letter keyword's left-over text is counted under it, so two findings are listed.
    QTest::newRow("UTF-8, two slips far apart") << slips.toUtf8() << 2;
    // The same script in Windows-1251 with CR LF, and no findings expected.
    QTest::newRow("Windows-1251, CR LF") << ToCp1251(script(u"\r\n"_s, u"Сколько?"_s)) << 0;
    // The document gives a no-break space back as a space: the check sees what it holds.
    QTest::newRow("no-break spaces") << script(u"\n"_s, u"Сколько\u00A0будет?"_s).toUtf8() << 0;
}

void EditorTest::largeFileOpensInTheBackgroundAsItIs() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, findings);
    // Guards the rows themselves: a script under the threshold would open at once and leave the
    // background path untested.
    QVERIFY(bytes.size() > CEditorWindow::kBackgroundOpenBytes);
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"large.txt"_s);
    WriteBytes(path, bytes);
    TestWindow window;
    QSignalSpy opened(&window, &CEditorWindow::OpeningEnded);
    // OpenFile returns while the text is still going in; meanwhile the edit is read-only.
    QVERIFY(window.OpenFile(path));
    QVERIFY(window.IsOpening());
    QVERIFY(window.GetEdit()->isReadOnly());
    // Half a file is not saved over the whole one.
    const tirvald::test::MessageRecorder messages;
    // Points the save at the very file being opened; the refusal leaves its bytes alone and, as
    // the count of messages further on shows, raises no message box either.
    window.savePath = path;
    QVERIFY(!window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), bytes);

    // Up to a minute for all slices to go in.
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 60000);
    QVERIFY(!window.IsOpening());
    // The raw text keeps no-break spaces, which toPlainText would turn into spaces, but ends
    // blocks with U+2029; mapped back to line feeds it must equal what ReadScriptFile gives for
    // the same file.
    QString text = window.GetEdit()->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    QCOMPARE(text, tirvald::editor::ReadScriptFile(path).text);
    QVERIFY(!window.GetEdit()->isReadOnly());
    // Opening is no edit: nothing can be undone and the window is not marked modified.
    QVERIFY(!window.GetEdit()->document()->isUndoAvailable());
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.GetPath(), path);

    // Checked in the background once open, as the text would be checked after an edit.
    QTRY_VERIFY_WITH_TIMEOUT(!window.IsChecking() && OutlineRowCount(window) == 1000, 60000);
    // The expected findings come from a direct check of the same text.
    const auto expected = tirvald::editor::CheckScript(window.GetEdit()->toPlainText(), path).findings;
    const auto lines = [](const std::vector<tirvald::tool::DescribedFinding>& list) {
        QStringList lines;
        for (const auto& finding : list) {
            lines << u"%1:%2 %3"_s.arg(finding.position.line).arg(finding.position.column).arg(finding.message);
        }
        return lines;
    };
    QCOMPARE(lines(window.GetEdit()->GetFindings()), lines(expected));
    // Two for the UTF-8 row, the negative points and the Latin letter, and none for the others.
    QCOMPARE(static_cast<int>(expected.size()), findings);
    QCOMPARE(window.GetProblems()->topLevelItemCount(), findings);
    QCOMPARE(messages.Messages().size(), std::size_t{0});

    // The check takes the text from the edit's own copy, which follows each edit: a slip typed in
    // the middle is found at its line.
    QVERIFY(window.GetEdit()->FollowsPlainText());
    QCOMPARE(window.GetEdit()->PlainText(), window.GetEdit()->toPlainText());
    QSignalSpy shown(&window, &CEditorWindow::CheckShown);
    QTextCursor(window.GetEdit()->document()->findBlockByNumber(3000)).insertText(u"<oтвет>x</ответ>\n"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && !window.IsChecking(), 60000);
    const auto edited = lines(tirvald::editor::CheckScript(window.GetEdit()->toPlainText(), path).findings);
    QCOMPARE(lines(window.GetEdit()->GetFindings()), edited);
    QVERIFY(edited.filter(QRegularExpression(u"^3001:"_s)).size() > 0);
}

void EditorTest::cancelLeavesTheWindowAsBefore_data() {
    QTest::addColumn<bool>("whileGoingIn"); // else before the file is read
    QTest::addColumn<bool>("byButton");     // else by Escape
    QTest::newRow("Escape before the file is read") << false << false;
    QTest::newRow("Escape while the text goes in") << true << false;
    QTest::newRow("the button while the text goes in") << true << true;
}

// A small file is open and edited first; cancelling the large one must leave all of that as it
// was.
void EditorTest::cancelLeavesTheWindowAsBefore() {
    QFETCH(bool, whileGoingIn);
    QFETCH(bool, byButton);
    const QTemporaryDir directory;
    const QString small = directory.filePath(u"small.txt"_s);
    WriteBytes(small, Question(kAttributes, kAnswers));
    // Long enough to go in over several slices.
    QString text = u"<тест файл=r.txt>\n"_s;
    // 5000 questions of five lines each, so the text goes in over many slices and the test can
    // still catch it part way.
    for (int code = 1; code <= 5000; ++code) {
        text += u"<вопрос код=%1 время=1м баллы=1 тип=один>\n%2\n</вопрос>\n"_s.arg(code).arg(kAnswers);
    }
    const QByteArray largeBytes = (text + u"</тест>\n"_s).toUtf8();
    const QString large = directory.filePath(u"large.txt"_s);
    WriteBytes(large, largeBytes);

    CEditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.OpenFile(small));
    // An unsaved slip in the text, with its finding shown and its undo kept.
    QTextCursor slip(window.GetEdit()->document()->findBlockByNumber(3));
    slip.movePosition(QTextCursor::NextCharacter);
    slip.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    window.GetEdit()->setTextCursor(slip);
    QTest::keyClicks(window.GetEdit(), u"o"_s);
    window.CheckNow();
    // Eleven views of the window: both texts, title, modified flag, undo, caret, the problems and
    // their count, underlines, the outline's first row and its totals.
    const auto state = [&window] {
        return QStringList{window.GetEdit()->toPlainText(),
                           window.GetEdit()->PlainText(),
                           window.windowTitle(),
                           QString::number(window.isWindowModified()),
                           QString::number(window.GetEdit()->document()->isUndoAvailable()),
                           QString::number(window.GetEdit()->textCursor().position()),
                           ProblemRows(window.GetProblems()).join(u'|'),
                           window.GetProblemCount()->text(),
                           QString::number(window.GetEdit()->GetUnderlines().size()),
                           OutlineRow(window, 0).join(u'|'),
                           window.GetOutlineTotals()->text()};
    };
    const QStringList before = state();
    QCOMPARE(ProblemRows(window.GetProblems()).size(), 1);

    QSignalSpy ended(&window, &CEditorWindow::OpeningEnded);
    auto* cancel = window.findChild<QPushButton*>(u"cancelOpening"_s);
    QVERIFY(cancel != nullptr);
    // The cancel button shows only while a file is opening.
    QVERIFY(!cancel->isVisible());
    QVERIFY(window.OpenFile(large));
    QVERIFY(cancel->isVisible());
    QVERIFY(!cancel->accessibleName().isEmpty());
    if (whileGoingIn) {
        // An empty document still counts one character, so more than one means the first slice is
        // in.
        QTRY_VERIFY_WITH_TIMEOUT(window.GetEdit()->document()->characterCount() > 1, 30000);
        // If the whole file went in before this point, the row would test nothing, so it fails
        // instead.
        QVERIFY2(window.IsOpening(), "the text went in before the test could cancel it");
    }
    if (byButton) {
        QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
        QTest::keyClick(window.GetEdit(), Qt::Key_Escape);
    }
    // Cancel takes effect at once: nothing is waited for between the key or click and these
    // checks.
    QVERIFY(!window.IsOpening());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!cancel->isVisible());
    QVERIFY(!window.GetEdit()->isReadOnly());
    QCOMPARE(window.GetPath(), small);
    // Nothing of the large file comes in later.
    QTest::qWait(3 * CEditorWindow::kSliceMs);
    QCOMPARE(state(), before);
    // Neither file is written by an open or by its cancel.
    QCOMPARE(tirvald::test::ReadFile(large), largeBytes);
    QCOMPARE(tirvald::test::ReadFile(small), Question(kAttributes, kAnswers));

    // The text is the author's again: undo takes back the slip, and the check follows.
    window.GetEdit()->undo();
    // The check after the undo drops the finding; the text again equals the small file's bytes, so
    // the window is unmodified.
    window.CheckNow();
    QCOMPARE(window.GetEdit()->toPlainText().toUtf8(), Question(kAttributes, kAnswers));
    QCOMPARE(ProblemRows(window.GetProblems()), QStringList());
    QVERIFY(!window.isWindowModified());
}

// Each row is text whose stored form can differ from what was put in: line ends, Unicode
// separators, the no-break space and the characters Qt's document uses as frame marks.
void EditorTest::plainTextOfInsertedIsWhatTheDocumentGivesBack_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << u"a\r\nb\r\n"_s;
    QTest::newRow("a CR alone") << u"a\rb"_s;
    QTest::newRow("CR CR LF") << u"a\r\r\nb"_s;
    QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029c"_s;
    QTest::newRow("no-break space") << u"a\u00A0b"_s;
    QTest::newRow("frame marks") << u"a\uFDD0b\uFDD1c"_s;
    QTest::newRow("plain") << u"<тест файл=r.txt>\n\n"_s;
}

void EditorTest::plainTextOfInsertedIsWhatTheDocumentGivesBack() {
    QFETCH(QString, text);
    QTextDocument document;
    QTextCursor(&document).insertText(text);
    // PlainTextOfInserted works from the string alone and must give what a real document returns
    // after the same insert.
    QCOMPARE(tirvald::editor::PlainTextOfInserted(text), document.toPlainText());
}

void EditorTest::plainTextFollowsEveryEdit_data() {
    QTest::addColumn<QString>("edit");
    for (const char* edit : {"type", "delete across lines", "paste line ends and spaces", "replace the whole text",
                             "clear", "undo and redo", "one step of many changes"}) {
        QTest::newRow(edit) << QString::fromLatin1(edit);
    }
}

// Whatever the edit does, the copy PlainText must still equal toPlainText, and a save must write
// the document's text.
void EditorTest::plainTextFollowsEveryEdit() {
    QFETCH(QString, edit);
    const QTemporaryDir directory;
    TestWindow window;
    window.savePath = directory.filePath(u"script.txt"_s);
    tirvald::editor::CScriptEdit& script = *window.GetEdit();
    script.setPlainText(QString::fromUtf8(Question(kAttributes, u"Сколько\u00A0будет?\n<ответ верно>4</ответ>"_s)));
    // Block 2 is that line; three characters in, the caret stands inside its first word.
    QTextCursor cursor(script.document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
    script.setTextCursor(cursor);
    if (edit == u"type") {
        QTest::keyClicks(&script, u"ab c"_s);
        QTest::keyClick(&script, Qt::Key_Return);
        QTest::keyClick(&script, Qt::Key_Backspace);
        QTest::keyClick(&script, Qt::Key_Backspace);
    } else if (edit == u"delete across lines") {
        // Two lines down with the anchor kept, then removed: a deletion across block ends.
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
        cursor.removeSelectedText();
    } else if (edit == u"paste line ends and spaces") {
        // Every line-end and space form at once: CR LF, a no-break space, U+2028, U+2029 and a
        // lone CR.
        cursor.insertText(u"x\r\ny\u00A0z\u2028w\u2029v\rend"_s);
    } else if (edit == u"replace the whole text") {
        script.setPlainText(u"<тест>\n\u00A0\n"_s);
    } else if (edit == u"clear") {
        script.clear();
    } else if (edit == u"undo and redo") {
        // An insert, a deletion back to the start, two undos and a redo: the copy must follow
        // changes that come from the undo stack too.
        cursor.insertText(u"one\ntwo"_s);
        cursor.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        script.undo();
        script.undo();
        script.redo();
    } else if (edit == u"one step of many changes") {
        // Three changes in one edit block, one of them removing the whole first line.
        cursor.beginEditBlock();
        cursor.insertText(u"first\n"_s);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(u"last"_s);
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
    } else {
        QFAIL("no such edit");
    }
    QVERIFY(script.FollowsPlainText());
    QCOMPARE(script.PlainText(), script.toPlainText());
    // Saved from the copy, the file holds what the document holds.
    QVERIFY(window.Save());
    // Since toPlainText turns the no-break space into a space, the file saved from the copy holds
    // a plain space there.
    QCOMPARE(QString::fromUtf8(tirvald::test::ReadFile(window.savePath)), script.toPlainText());
}

// Positions and counts around the borders of kPieceChars-long pieces, on a text of three pieces
// and 100 characters more.
void EditorTest::textPiecesReplaceAsAStringDoes_data() {
    constexpr qsizetype piece = tirvald::editor::TextPieces::kPieceChars;
    QTest::addColumn<qsizetype>("position");
    QTest::addColumn<qsizetype>("removed");
    QTest::addColumn<qsizetype>("inserted"); // characters
    QTest::newRow("inside a piece") << piece / 2 << qsizetype{3} << qsizetype{1};
    QTest::newRow("at the end of a piece") << piece << qsizetype{0} << qsizetype{2};
    QTest::newRow("the first character of a piece") << piece << qsizetype{1} << qsizetype{0};
    // Starts five characters before a border and removes ten: five on each side of it.
    QTest::newRow("across two pieces") << piece - 5 << qsizetype{10} << qsizetype{4};
    // From the middle of the first piece over two piece lengths, so one piece goes entirely.
    QTest::newRow("across three, one whole") << piece / 2 << 2 * piece << qsizetype{0};
    QTest::newRow("longer than a piece put in") << qsizetype{7} << qsizetype{0} << 2 * piece + 3;
    QTest::newRow("at the start") << qsizetype{0} << qsizetype{1} << qsizetype{1};
    // 3 * piece + 100 is the text's length: an insert at the very end.
    QTest::newRow("at the end") << 3 * piece + 100 << qsizetype{0} << qsizetype{5};
    QTest::newRow("the last characters") << 3 * piece + 90 << qsizetype{10} << qsizetype{0};
    QTest::newRow("the whole text") << qsizetype{0} << 3 * piece + 100 << qsizetype{6};
}

void EditorTest::textPiecesReplaceAsAStringDoes() {
    QFETCH(qsizetype, position);
    QFETCH(qsizetype, removed);
    QFETCH(qsizetype, inserted);
    QString text;
    // Letters a to z over and over, so a wrong offset shows up as wrong letters in the comparison.
    for (qsizetype at = 0; at < 3 * tirvald::editor::TextPieces::kPieceChars + 100; ++at) {
        text += QChar(static_cast<char16_t>(u'a' + at % 26));
    }
    tirvald::editor::TextPieces pieces(text);
    // Inserted as that many copies of Ж, a letter the text does not hold.
    const QString put = QString(inserted, u'Ж');
    pieces.Replace(position, removed, put);
    text.replace(position, removed, put);
    QCOMPARE(pieces.Size(), text.size());
    QCOMPARE(pieces.Joined(), text);
    // And a second change after the first, where the pieces are no longer of one length.
    pieces.Replace(text.size() / 3, 2, u"xy\n"_s);
    text.replace(text.size() / 3, 2, u"xy\n"_s);
    QCOMPARE(pieces.Joined(), text);
}

void EditorTest::f8GoesRoundTheFindings() {
    CEditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.GetEdit()->setPlainText(
        QString::fromUtf8(Question(u"код=1 время=1м баллы=-2 тип=один"_s, u"Q\n<oтвет верно>4</ответ>"_s)));
    window.CheckNow();
    QCOMPARE(window.GetEdit()->GetFindings().size(), std::size_t{2});
    const auto caret = [&window] {
        const QTextCursor cursor = window.GetEdit()->textCursor();
        return u"%1:%2"_s.arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
    };
    // setPlainText leaves the caret at the start of the text.
    QCOMPARE(caret(), u"1:1"_s);
    const struct {
        Qt::KeyboardModifiers modifiers;
        QString to;
    } steps[] = {{Qt::NoModifier, u"2:30"_s},
                 {Qt::NoModifier, u"4:2"_s},
                 {Qt::NoModifier, u"2:30"_s},
                 {Qt::ShiftModifier, u"4:2"_s},
                 {Qt::ShiftModifier, u"2:30"_s}};
    // F8 steps forward and wraps from the last finding to the first; Shift+F8 steps back and wraps
    // from the first to the last, as the expected caret places show.
    for (const auto& step : steps) {
        QTest::keyClick(window.GetEdit(), Qt::Key_F8, step.modifiers);
        QCOMPARE(caret(), step.to);
    }
    // The problems panel follows, and Enter on one of its rows jumps there.
    QCOMPARE(window.GetProblems()->currentItem()->text(1), u"2:30"_s);
    window.GetProblems()->setFocus();
    // Row 1 is the second finding; Enter on it moves the caret to 4:2.
    window.GetProblems()->setCurrentItem(window.GetProblems()->topLevelItem(1));
    QTest::keyClick(window.GetProblems(), Qt::Key_Return);
    QCOMPARE(caret(), u"4:2"_s);
}

void EditorTest::saveGivesTheFilesOwnBytesBack_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The file's bytes, and the bytes expected once "да\n" is typed at the start and saved.
    QTest::addColumn<QByteArray>("edited"); // after a line typed at the start
    const QString text = u"<тест файл=r.txt>\n</тест>\n"_s;
    QTest::newRow("UTF-8, LF") << text.toUtf8() << (u"да\n"_s + text).toUtf8();
    QString crLf = text;
    crLf.replace(u"\n"_s, u"\r\n"_s);
    // The byte order mark and CR LF come back, and the typed line feed is written as CR LF too.
    QTest::newRow("UTF-8 with a byte order mark, CR LF")
        << QByteArray("\xEF\xBB\xBF") + crLf.toUtf8() << QByteArray("\xEF\xBB\xBF") + (u"да\r\n"_s + crLf).toUtf8();
    QTest::newRow("Windows-1251, CR LF") << ToCp1251(crLf) << ToCp1251(u"да\r\n"_s + crLf);
    // No line end after the last line, before the save or after it.
    QTest::newRow("Windows-1251, no line end at the end")
        << ToCp1251(u"<тест файл=r.txt>\n</тест>"_s) << ToCp1251(u"да\n<тест файл=r.txt>\n</тест>"_s);
}

void EditorTest::saveGivesTheFilesOwnBytesBack() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, edited);
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    WriteBytes(path, bytes);
    TestWindow window;
    QVERIFY(window.OpenFile(path));
    // A save right after opening writes the same bytes; no save in this test asks for a path,
    // since the file is known.
    QVERIFY(window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), bytes);

    QTextCursor start(window.GetEdit()->document());
    start.insertText(u"да\n"_s);
    QVERIFY(window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), edited);
    QCOMPARE(window.asked, 0);
}

void EditorTest::saveRefusesWhatTheEncodingCannotHold() {
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    // The file is Windows-1251, and ² has no byte in that encoding.
    const QByteArray bytes = ToCp1251(u"<тест файл=r.txt>\n</тест>\n"_s);
    WriteBytes(path, bytes);
    TestWindow window;
    QVERIFY(window.OpenFile(path));
    QTextCursor start(window.GetEdit()->document());
    start.insertText(u"x²\n"_s);
    const tirvald::test::MessageRecorder messages;
    QVERIFY(!window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), bytes);
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    QVERIFY2(messages.Texts().first().contains(u":1:2: error: the character '²'"_s),
             qPrintable(messages.Texts().first()));
    QVERIFY(window.isWindowModified());
}

void EditorTest::nulNeverStaysInTheText_data() {
    // Each way text comes into the edit, bringing "x\0y\0" to the end of the first line.
    QTest::addColumn<int>("way");
    QTest::newRow("typed") << int{Typed};
    QTest::newRow("from an input method") << int{InputMethod};
    QTest::newRow("pasted") << int{Pasted};
    QTest::newRow("dropped") << int{Dropped};
    QTest::newRow("through the accessibility interface") << int{Accessibility};
}

void EditorTest::nulNeverStaysInTheText() {
    QFETCH(int, way);
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    const QByteArray bytes = Question(kAttributes, kAnswers);
    WriteBytes(path, bytes);
    TestWindow window;
    window.show();
    QVERIFY(window.OpenFile(path));
    tirvald::editor::CScriptEdit* edit = window.GetEdit();
    edit->setFocus();
    // The caret, and the drop, at the end of the first line; the accessibility interface names it.
    const int lineEnd = edit->document()->firstBlock().length() - 1;
    edit->moveCursor(QTextCursor::EndOfLine);
    // x and y, each followed by a NUL; only xy must stay.
    const QString brought = u"x"_s + QChar::Null + u'y' + QChar::Null;
    switch (way) {
    case Typed: {
        // One key event whose text holds all four characters.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, brought);
        QApplication::sendEvent(edit, &key);
        break;
    }
    case InputMethod: {
        // An input method's commit, as a composed word arrives.
        QInputMethodEvent input;
        input.setCommitString(brought);
        QApplication::sendEvent(edit, &input);
        break;
    }
    case Pasted:
        // Through the system clipboard, as a user's paste.
        QApplication::clipboard()->setText(brought);
        edit->paste();
        break;
    case Dropped: {
        QMimeData data;
        data.setText(brought);
        // Two spaces' width right of the caret lies past the line's end, so the drop lands at the
        // end of the first line.
        const QPointF at = edit->cursorRect().center() + QPointF(edit->fontMetrics().horizontalAdvance(u"  "_s), 0);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drag enters the viewport before it drops, as a real drag does.
        QApplication::sendEvent(edit->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &drop);
        break;
    }
    default:
        // Inserts at offset 17 through the widget's accessibility interface.
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface()->insertText(lineEnd, brought);
        break;
    }
    // xy goes in at the line's end and both NULs are gone.
    const QString expected = QString::fromUtf8(bytes).insert(lineEnd, u"xy"_s);
    QTRY_COMPARE(edit->toPlainText(), expected);
    QCOMPARE(edit->PlainText(), expected);
    // The status bar counts the characters left out: two NULs.
    QVERIFY2(window.statusBar()->currentMessage().endsWith(u"cannot hold: 2"_s),
             qPrintable(window.statusBar()->currentMessage()));
    QVERIFY(window.Save());
    // The save writes the text without NULs.
    QCOMPARE(tirvald::test::ReadFile(path), expected.toUtf8());
    edit->undo();
    if (way == Accessibility) {
        // Taken out after an insert that is no step of its own, they come back with the first undo,
        // and stay (taken out again, the next undo would bring them back for ever). Saving refuses
        // them then, at their place.
        QTest::qWait(0);
        // After the first undo, x, NUL, y, NUL stand at offset 17 again.
        QCOMPARE(edit->toPlainText(), QString::fromUtf8(bytes).insert(lineEnd, brought));
        const tirvald::test::MessageRecorder messages;
        QVERIFY(!window.Save());
        QCOMPARE(tirvald::test::ReadFile(path), expected.toUtf8());
        QCOMPARE(messages.Messages().size(), std::size_t{1});
        // Column lineEnd + 2 is 19: x sits at column 18 and the first NUL at 19.
        QVERIFY2(messages.Texts().first().endsWith(
                     u"script.txt:1:%1: error: a NUL character cannot be kept in a script"_s.arg(lineEnd + 2)),
                 qPrintable(messages.Texts().first()));
        // A second undo takes the insert itself back.
        edit->undo();
    }
    // Undo takes back what came in, without its NUL characters coming back.
    QCOMPARE(edit->toPlainText(), QString::fromUtf8(bytes));
    QVERIFY(window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), bytes);
}

void EditorTest::fileWithNulsOpensWithoutThemAndSaysSo_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The file's bytes and the bytes a save must write: the same script without its two NULs.
    QTest::addColumn<QByteArray>("saved");
    const QString nul(QChar::Null);
    const QString script = u"<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВоп"_s + nul + u"рос?"_s +
                           nul + u"\n<ответ верно>4</ответ>\n</вопрос>\n</тест>\n"_s;
    QString without = script;
    without.remove(QChar::Null);
    QTest::newRow("UTF-8") << script.toUtf8() << without.toUtf8();
    QString crLf = script;
    crLf.replace(u"\n"_s, u"\r\n"_s);
    QString crLfWithout = without;
    crLfWithout.replace(u"\n"_s, u"\r\n"_s);
    QTest::newRow("Windows-1251, CR LF") << ToCp1251(crLf) << ToCp1251(crLfWithout);
    // Read on a worker and put into the text in slices.
    const QString filler = u"<!-- "_s + QString(70000, u'ж') + u" -->\n"_s;
    // The filler makes the file large; each ж takes two bytes in UTF-8.
    QTest::newRow("large") << (script + filler).toUtf8() << (without + filler).toUtf8();
}

void EditorTest::fileWithNulsOpensWithoutThemAndSaysSo() {
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    WriteBytes(path, bytes);
    TestWindow window;
    const tirvald::test::MessageRecorder messages;
    QSignalSpy opened(&window, &CEditorWindow::OpeningEnded);
    QVERIFY(window.OpenFile(path));
    // Waits only when the open went to the background, as the large row's does.
    if (window.IsOpening()) {
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 60000);
    }
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    QVERIFY2(messages.Texts().first().contains(
                 u"script.txt holds NUL characters, which a script cannot hold: 2, the first at line 3, column 4."_s),
             qPrintable(messages.Texts().first()));
    QVERIFY(!window.GetEdit()->toPlainText().contains(QChar::Null));
    // Nothing is lost unasked: the text differs from the file, which stays as it was until saved.
    QVERIFY(window.isWindowModified());
    QCOMPARE(tirvald::test::ReadFile(path), bytes);
    // The save writes the text without NULs and adds no message of its own.
    QVERIFY(window.Save());
    QCOMPARE(tirvald::test::ReadFile(path), saved);
    QCOMPARE(messages.Messages().size(), std::size_t{1});
}

void EditorTest::titleNamesTheFileAndMarksChanges() {
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"физика.txt"_s);
    WriteBytes(path, Question(kAttributes, kAnswers));
    TestWindow window;
    QVERIFY(window.windowTitle().startsWith(CEditorWindow::tr("Untitled")));
    QVERIFY(window.OpenFile(path));
    // [*] is where Qt puts the modified mark in a title; the file's name comes first.
    QVERIFY(window.windowTitle().startsWith(u"физика.txt[*]"_s));
    QVERIFY(!window.isWindowModified());
    QTest::keyClicks(window.GetEdit(), u"x"_s);
    QVERIFY(window.isWindowModified());
    // Undo back to the opened text clears the modified mark again.
    window.GetEdit()->undo();
    QVERIFY(!window.isWindowModified());

    window.savePath = directory.filePath(u"химия.txt"_s);
    QTest::keyClicks(window.GetEdit(), u"x"_s);
    // SaveAs takes savePath, and the title follows the new name.
    QVERIFY(window.SaveAs());
    QVERIFY(window.windowTitle().startsWith(u"химия.txt[*]"_s));
    QVERIFY(!window.isWindowModified());
}

void EditorTest::unsavedChangesAreAskedAbout_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // The answer given to the question, whether close then succeeds, and whether the file got the
    // note.
    QTest::newRow("save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << false;
}

void EditorTest::unsavedChangesAreAskedAbout() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    const QByteArray bytes = Question(kAttributes, kAnswers);
    WriteBytes(path, bytes);
    TestWindow window;
    QVERIFY(window.OpenFile(path));
    window.show();
    // Records message boxes instead of showing them; a queued answer is given to the next one.
    tirvald::test::MessageRecorder messages;
    // Nothing changed: nothing is asked.
    QVERIFY(window.close());
    QVERIFY(messages.Messages().empty());

    // Shown again after that close, so the second close asks.
    window.show();
    QTextCursor start(window.GetEdit()->document());
    start.insertText(u"Заметка\n"_s);
    messages.QueueAnswer(static_cast<QMessageBox::StandardButton>(answer));
    QCOMPARE(window.close(), closes);
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    // Save writes the note in front of the old bytes; Discard and Cancel leave the file as it was,
    // and Cancel also keeps the window open.
    QCOMPARE(tirvald::test::ReadFile(path), saved ? u"Заметка\n"_s.toUtf8() + bytes : bytes);
}

void EditorTest::packedTestOpensAsTextAndAsksWhereToSave() {
    const QTemporaryDir directory;
    const QString script = directory.filePath(u"in.txt"_s);
    const QString packed = directory.filePath(u"in.tst"_s);
    const QByteArray bytes = Question(kAttributes, kAnswers);
    WriteBytes(script, bytes);
    // The tool packs in.txt into in.tst; exit code 0 means it succeeded.
    QCOMPARE(QProcess::execute(QStringLiteral(TIRVALD_TOOL_PATH), {u"pack"_s, script, packed}), 0);

    TestWindow window;
    QVERIFY(window.OpenFile(packed));
    // The packed test opens as the script's UTF-8 text, but with no path, so the first save asks
    // for one.
    QCOMPARE(window.GetEdit()->toPlainText().toUtf8(), bytes);
    QVERIFY(window.GetPath().isEmpty());
    // Modified from the start: the text is in no file yet.
    QVERIFY(window.isWindowModified());
    window.savePath = directory.filePath(u"source.txt"_s);
    QVERIFY(window.Save());
    QCOMPARE(window.asked, 1);
    QCOMPARE(tirvald::test::ReadFile(window.savePath), bytes);
}

void EditorTest::outlineListsTheQuestionsAndMarksThoseWithFindings() {
    CEditorWindow window;
    window.GetEdit()->setPlainText(
        u"<тест файл=r.txt>\n"
        "<вопрос код=4 время=30с баллы=2 тип=один>\nA<ответ верно>a</ответ><ответ>b</ответ>\n"
        "</вопрос>\n"
        "<вопрос код=9 время=2м баллы=-1 тип=несколько>\nB\n<ответ верно>a</ответ>\n"
        "<ответ верно>b</ответ>\n<ответ>c</ответ>\n</вопрос>\n</тест>\n"_s);
    window.CheckNow();
    // Columns are code, time in seconds, points, type, answers and correct answers; 30с gives 30
    // and 2м gives 120.
    QCOMPARE(OutlineRowCount(window), 2);
    QCOMPARE(OutlineRow(window, 0), (QStringList{u"4"_s, u"30"_s, u"2"_s, COutlineModel::tr("one"), u"2"_s, u"1"_s}));
    QCOMPARE(OutlineRow(window, 1),
             (QStringList{u"9"_s, u"120"_s, u"-1"_s, COutlineModel::tr("several"), u"3"_s, u"2"_s}));
    // Only the second question has a finding (its negative points).
    QCOMPARE(OutlineMark(window, 0), QString());
    // The mark names the value it is about.
    QVERIFY(OutlineMark(window, 1).contains(u"-1"_s));
    // Totals add the rows up: 30 + 120 = 150 s, and 2 + (-1) = 1 point.
    QCOMPARE(window.GetOutlineTotals()->text(),
             CEditorWindow::tr("Questions: %1, time: %2 s, points: %3").arg(2).arg(150).arg(1));

    // Activating row 1 moves the caret to block 4, the second question's tag, one character in,
    // just after its <.
    emit window.GetOutline()->activated(window.GetOutline()->model()->index(1, 0));
    QCOMPARE(window.GetEdit()->textCursor().blockNumber(), 4);
    QCOMPARE(window.GetEdit()->textCursor().positionInBlock(), 1);

    // A question that "/тест" inside it leaves out of the test is no row and counts in no total, as
    // check counts it.
    window.GetEdit()->setPlainText(u"<тест файл=r.txt>\n<вопрос код=4 время=30с баллы=2 тип=один>\nA<ответ "
                                   "верно>a</ответ><ответ>b</ответ>\n</вопрос>\n<вопрос код=7 время=1м баллы=5 "
                                   "тип=один>\nC<ответ верно>c</ответ><ответ>d</ответ>\n/тест\n</вопрос>\n<x>\n"_s);
    window.CheckNow();
    // Question 7 comes after /тест and is dropped, so the totals are 1 question, 30 s and 2
    // points.
    QCOMPARE(OutlineRowCount(window), 1);
    QCOMPARE(window.GetOutlineTotals()->text(),
             CEditorWindow::tr("Questions: %1, time: %2 s, points: %3").arg(1).arg(30).arg(2));
}

void EditorTest::outlineAnnouncesOnlyTheRowsThatChanged_data() {
    // Each question as its code, with "!" when a finding is marked on it.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("announced");
    // Rows that keep their place and show the same are not announced.
    QTest::newRow("nothing changed") << QStringList{u"1"_s, u"2"_s} << QStringList{u"1"_s, u"2"_s} << QStringList();
    QTest::newRow("one row") << QStringList{u"1"_s, u"2"_s, u"3"_s} << QStringList{u"1"_s, u"5"_s, u"3"_s}
                             << QStringList{u"changed 1-1"_s};
    QTest::newRow("a mark only") << QStringList{u"1"_s, u"2"_s} << QStringList{u"1"_s, u"2!"_s}
                                 << QStringList{u"changed 1-1"_s};
    // Changed rows next to each other are announced as one run: row 0 alone, then rows 2 to 3.
    QTest::newRow("two runs") << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}
                              << QStringList{u"9"_s, u"2"_s, u"8"_s, u"8"_s}
                              << QStringList{u"changed 0-0"_s, u"changed 2-3"_s};
    QTest::newRow("from none") << QStringList() << QStringList{u"1"_s, u"2"_s} << QStringList{u"inserted 0-1"_s};
    // Rows are inserted at the end first, and the changed row is announced after.
    QTest::newRow("grows with a change") << QStringList{u"1"_s, u"2"_s} << QStringList{u"1!"_s, u"2"_s, u"3"_s}
                                         << QStringList{u"inserted 2-2"_s, u"changed 0-0"_s};
    // Surplus rows 1 to 2 go first, then row 0 is announced as changed.
    QTest::newRow("shrinks with a change") << QStringList{u"1"_s, u"2"_s, u"3"_s} << QStringList{u"7"_s}
                                           << QStringList{u"removed 1-2"_s, u"changed 0-0"_s};
    QTest::newRow("to none") << QStringList{u"1"_s} << QStringList() << QStringList{u"removed 0-0"_s};
}

void EditorTest::outlineAnnouncesOnlyTheRowsThatChanged() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, announced);
    const auto show = [](COutlineModel& model, const QStringList& rows) {
        std::vector<tirvald::editor::OutlineQuestion> questions;
        QStringList marks;
        for (const QString& row : rows) {
            tirvald::editor::OutlineQuestion question;
            question.code = QString(row).remove(u'!').toInt();
            question.line = static_cast<int>(questions.size()) + 1;
            questions.push_back(question);
            marks << (row.endsWith(u'!') ? u"finding"_s : QString());
        }
        model.Show(std::make_shared<const std::vector<tirvald::editor::OutlineQuestion>>(std::move(questions)), marks);
    };
    COutlineModel model;
    show(model, before);
    QStringList heard;
    // One handler for each signal kind; each also checks the range is of top-level rows.
    const auto hear = [&heard](const char* what) {
        return [&heard, what](const QModelIndex& parent, int first, int last) {
            heard << u"%1 %2-%3"_s.arg(QLatin1StringView(what)).arg(first).arg(last);
            QVERIFY(!parent.isValid());
        };
    };
    connect(&model, &QAbstractItemModel::rowsInserted, this, hear("inserted"));
    connect(&model, &QAbstractItemModel::rowsRemoved, this, hear("removed"));
    // dataChanged is checked while it is emitted, so the new row data must already be in the
    // model.
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&heard, &model, &after](const QModelIndex& first, const QModelIndex& last) {
                heard << u"changed %1-%2"_s.arg(first.row()).arg(last.row());
                // Every column of a changed row, and the model already holds the new rows when it says so.
                QCOMPARE(first.column(), 0);
                QCOMPARE(last.column(), model.columnCount() - 1);
                QCOMPARE(first.data().toString(), QString(after[first.row()]).remove(u'!'));
            });
    show(model, after);
    QCOMPARE(heard, announced);
    QStringList shown;
    // Reads the rows back as codes, with ! where a tooltip is set; they must equal after.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex first = model.index(row, COutlineModel::CodeColumn);
        shown << first.data().toString() + (first.data(Qt::ToolTipRole).toString().isEmpty() ? u""_s : u"!"_s);
    }
    QCOMPARE(shown, after);
}

void EditorTest::newQuestionTakesTheNextFreeCode_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line"); // where the caret stands, 1-based
    QTest::addColumn<int>("code");
    QTest::newRow("first question") << u"<тест файл=r.txt>\n</тест>\n"_s << 2 << 1;
    QTest::newRow("above the highest code")
        << u"<тест файл=r.txt>\n<вопрос код=7 время=1м баллы=1 тип=один>\nA<ответ верно>a</ответ>\n</вопрос>\n"
           "<вопрос код=3 время=1м баллы=1 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n</тест>\n"_s
        << 8 << 8;
}

void EditorTest::newQuestionTakesTheNextFreeCode() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(int, code);
    CEditorWindow window;
    window.GetEdit()->setPlainText(script);
    window.GetEdit()->setTextCursor(QTextCursor(window.GetEdit()->document()->findBlockByNumber(line - 1)));
    // InsertNewQuestion writes a question template at the caret's line.
    window.InsertNewQuestion();
    // The question's text is selected, to be typed over.
    QCOMPARE(window.GetEdit()->textCursor().selectedText(), CEditorWindow::tr("Question text"));
    window.CheckNow();
    // A complete question: the script stays without a finding.
    QCOMPARE(ProblemRows(window.GetProblems()), QStringList());
    // The new question is the last row, since it went in after the others.
    const QStringList added = OutlineRow(window, OutlineRowCount(window) - 1);
    QCOMPARE(added[COutlineModel::CodeColumn], QString::number(code));
    // The template marks exactly one answer correct.
    QCOMPARE(added[COutlineModel::CorrectColumn], u"1"_s);
}

void EditorTest::everyControlHasAnAccessibleName() {
    CEditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.GetEdit()->setPlainText(QString::fromUtf8(kLatinSlip));
    window.CheckNow();
    QStringList unnamed;
    int controls = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Only what the user can reach: visible widgets that take focus.
        if (!widget->isVisible() || widget->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        ++controls;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty()) {
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        }
    }
    QVERIFY(controls >= 3); // the text, the problems and the outline at least
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    // Every menu command is named, and reached by a letter of its name.
    for (const QAction* menu : window.menuBar()->actions()) {
        QVERIFY(menu->text().contains(u'&'));
        for (const QAction* action : menu->menu()->actions()) {
            if (!action->isSeparator()) {
                QVERIFY2(action->text().contains(u'&'), qPrintable(action->text()));
            }
        }
    }
}

void EditorTest::recentFilesKeepTheLatestFirst() {
    const QTemporaryDir directory;
    QStringList paths;
    // Two files more than the list holds, so the two opened first drop off its end.
    for (int index = 0; index < CEditorWindow::kRecentFileCount + 2; ++index) {
        paths << directory.filePath(u"s%1.txt"_s.arg(index));
        WriteBytes(paths.last(), "<тест>\n</тест>\n");
    }
    TestWindow window;
    QVERIFY(window.OpenFile(paths[0]));
    window.savePath = paths[1];
    QVERIFY(window.SaveAs());
    // SaveAs puts the new path first, before the path it came from.
    QCOMPARE(CEditorWindow::RecentFiles().mid(0, 2), (QStringList{paths[1], paths[0]}));
    QVERIFY(window.OpenFile(paths[0]));
    // Opening a listed file moves it to the front without repeating it.
    QCOMPARE(CEditorWindow::RecentFiles().mid(0, 2), (QStringList{paths[0], paths[1]}));
    for (const QString& path : paths) {
        QVERIFY(window.OpenFile(path));
    }
    // After opening every file in order, the list holds the last kRecentFileCount of them, newest
    // first; s0 and s1 are gone.
    QStringList latest = paths.mid(2);
    std::reverse(latest.begin(), latest.end());
    QCOMPARE(CEditorWindow::RecentFiles(), latest);
}

void EditorTest::languageIsColoured_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("word"); // its first occurrence on the line
    QTest::addColumn<QString>("format");
    const QString question = u"<вопрос код=1 время=1м баллы=1 тип=один>\nСколько будет 2+2? Тип и код\n"
                             "<ответ верно>4</ответ>\n"_s;
    QTest::newRow("keyword") << question << 1 << u"вопрос"_s << u"keyword"_s;
    QTest::newRow("value") << question << 1 << u"1м"_s << u"value"_s;
    QTest::newRow("type word") << question << 1 << u"один"_s << u"value"_s;
    QTest::newRow("tag mark") << question << 1 << u"<"_s << u"tag"_s;
    QTest::newRow("keyword word in text") << question << 2 << u"код"_s << u"text"_s;
    QTest::newRow("correct mark") << question << 3 << u"верно"_s << u"correct"_s;
    QTest::newRow("answer text") << question << 3 << u"4"_s << u"text"_s;
    QTest::newRow("tag over two lines") << u"<тест\nфайл=r.txt>\nфайл\n"_s << 2 << u"файл"_s << u"keyword"_s;
    QTest::newRow("after a tag over two lines") << u"<тест\nфайл=r.txt>\nфайл\n"_s << 3 << u"файл"_s << u"text"_s;
}

void EditorTest::languageIsColoured() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(QString, word);
    QFETCH(QString, format);
    CEditorWindow window;
    window.GetEdit()->setPlainText(script);
    const auto* highlighter = window.GetEdit()->GetHighlighter();
    const QMap<QString, QTextCharFormat> formats{{u"keyword"_s, highlighter->KeywordFormat()},
                                                 {u"value"_s, highlighter->ValueFormat()},
                                                 {u"tag"_s, highlighter->TagFormat()},
                                                 {u"correct"_s, highlighter->CorrectFormat()},
                                                 {u"text"_s, QTextCharFormat()}};
    const QTextBlock block = window.GetEdit()->document()->findBlockByNumber(line - 1);
    const int start = static_cast<int>(block.text().indexOf(word));
    QVERIFY(start >= 0);
    QTextCharFormat seen;
    // Finds the format range holding the word's first character, which must also reach the word's
    // end. When none holds it, seen stays the default format, as for text.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.start <= start && start < range.start + range.length) {
            QCOMPARE(range.start + range.length >= start + word.size(), true);
            seen = range.format;
        }
    }
    // Only colour and weight are compared.
    QCOMPARE(seen.foreground(), formats[format].foreground());
    QCOMPARE(seen.fontWeight(), formats[format].fontWeight());
}

void EditorTest::findAndGoToLineMoveTheCaret() {
    CEditorWindow window;
    window.GetEdit()->setPlainText(u"ab\ncd ab\nef\n"_s);
    window.SetSearchedText(u"ab"_s);
    const auto caret = [&window] {
        const QTextCursor cursor = window.GetEdit()->textCursor();
        // Block number 1-based, then the document position where the selection starts.
        return u"%1:%2 %3"_s.arg(cursor.blockNumber() + 1).arg(cursor.selectionStart()).arg(cursor.selectedText());
    };
    QVERIFY(window.FindNext(true));
    QCOMPARE(caret(), u"1:0 ab"_s);
    QVERIFY(window.FindNext(true));
    // "cd ab" starts at position 3, after "ab\n", so its ab is at 6.
    QCOMPARE(caret(), u"2:6 ab"_s);
    QVERIFY(window.FindNext(true)); // round the end
    QCOMPARE(caret(), u"1:0 ab"_s);
    QVERIFY(window.FindNext(false)); // round the start
    QCOMPARE(caret(), u"2:6 ab"_s);
    window.SetSearchedText(u"zz"_s);
    // No match gives false.
    QVERIFY(!window.FindNext(true));

    const struct {
        int asked;
        int reached;
    } lines[] = {{3, 3}, {0, 1}, {99, 4}};
    for (const auto& line : lines) {
        window.GetEdit()->GoToLine(line.asked);
        QCOMPARE(window.GetEdit()->textCursor().blockNumber() + 1, line.reached);
        QCOMPARE(window.GetEdit()->textCursor().positionInBlock(), 0);
    }
}

void EditorTest::previewDrawsTheQuestionAtTheCaret() {
    CEditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    tirvald::editor::CScriptEdit* edit = window.GetEdit();
    edit->setPlainText(u"<тест файл=r.txt>\n"
                       "<вопрос код=1 время=1м баллы=1 тип=один>\nПервый?\n<ответ верно>1</ответ>\n</вопрос>\n"
                       "<вопрос код=2 время=45с баллы=1 тип=несколько>\nВторой?\n"
                       "<ответ>а</ответ>\n<ответ верно>б</ответ>\n<ответ верно>в</ответ>\n</вопрос>\n"
                       "<вопрос код=3 время=2м баллы=1 тип=один>\nТретий?\n<ответ>x</ответ>\n<ответ верно>y</ответ>\n"
                       "</вопрос>\n</тест>\n"_s);
    window.CheckNow();
    const tirvald::editor::CQuestionPreview* preview = window.GetPreview();
    // The preview follows the check: the question at the caret is drawn through the participant's
    // own page widgets.
    QVERIFY(preview->isVisible());
    // What the participant's own widgets show, answers as "text" or "text +" when ticked.
    const auto drawn = [preview] {
        const tirvald::CExamPage* page = preview->GetPage();
        QStringList shown{page->findChild<tirvald::CQuestionTextBox*>()->Text(),
                          page->findChild<QPlainTextEdit*>(u"IDC_HINT"_s)->toPlainText(),
                          page->findChild<QLineEdit*>(u"IDC_TIME_LEFT"_s)->text(),
                          page->findChild<QLineEdit*>(u"IDC_QUESTION_NUMBER"_s)->text()};
        const auto* list = page->findChild<tirvald::CAnswerListBox*>();
        for (int index = 0; index < list->count(); ++index) {
            shown << list->item(index)->text() + (list->IsTicked(index) ? u" +"_s : QString());
        }
        return shown;
    };
    const struct {
        int line;     // of the caret, 1-based
        int question; // shown, from 0; -1 for none
        QStringList shown;
    } carets[] = {
        {9,
         1,
         {u"Второй?"_s, u"Возможно в вопросе НЕСКОЛЬКО ответов. Укажите ВСЕ."_s, u"45"_s, u"2:3"_s, u"а"_s, u"б +"_s,
          u"в +"_s}},
        {6, 1, {}}, // on the question's own tag
        {15, 2, {u"Третий?"_s, u"Укажите ТОЛЬКО один ответ"_s, u"120"_s, u"3:3"_s, u"x"_s, u"y +"_s}},
        {1, -1, {}},
        {3, 0, {u"Первый?"_s, u"Укажите ТОЛЬКО один ответ"_s, u"60"_s, u"1:3"_s, u"1 +"_s}},
    };
    for (const auto& caret : carets) {
        edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(caret.line - 1)));
        // GetShownIndex follows the caret at once, without a new check.
        QCOMPARE(preview->GetShownIndex(), caret.question);
        if (!caret.shown.isEmpty()) {
            QCOMPARE(drawn(), caret.shown);
            // The accessible description carries the question's text.
            QVERIFY(preview->accessibleDescription().contains(caret.shown.first()));
        }
    }
    // A re-check draws the edited question where the caret stays.
    QTextCursor typed(edit->document()->findBlockByNumber(2));
    typed.insertText(u"Самый "_s);
    window.CheckNow();
    QCOMPARE(drawn().first(), u"Самый Первый?"_s);
}

void EditorTest::previewStartsAsWideAsTheParticipantsWindow_data() {
    // The window's size on a first start, and whether the preview then has the participant's width.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("whole");
    QTest::newRow("a laptop's screen") << QSize(1366, 740) << true;
    QTest::newRow("a wide screen") << QSize(1920, 1040) << true;
    QTest::newRow("a narrow window") << QSize(1100, 700) << false;
}

void EditorTest::previewStartsAsWideAsTheParticipantsWindow() {
    QFETCH(QSize, size);
    QFETCH(bool, whole);
    CEditorWindow window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const tirvald::editor::CQuestionPreview* preview = window.GetPreview();
    const int participant = preview->GetParticipantSize().width();
    // Polled, as the dock gets its width after the window is laid out. A wide enough window gives
    // the participant's width exactly; a narrow one gives a width between the preview's size hint
    // and that one.
    QTRY_VERIFY2(whole ? preview->width() == participant
                       : preview->width() > preview->sizeHint().width() && preview->width() < participant,
                 qPrintable(u"preview %1 wide, participant's window %2"_s.arg(preview->width()).arg(participant)));
    // The text keeps room for whole lines of a question.
    const int columns = window.GetEdit()->viewport()->width() / window.GetEdit()->fontMetrics().horizontalAdvance(u'x');
    QVERIFY2(columns >= CEditorWindow::kFirstTextColumns, qPrintable(QString::number(columns)));
}

void EditorTest::keptLayoutWinsOverTheFirstOne() {
    constexpr int kKeptWidth = 400;
    {
        CEditorWindow window;
        window.resize(1366, 740);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Widens the preview dock to 400 pixels, then closes the window so that its layout is kept
        // in the settings.
        window.resizeDocks({window.findChild<QDockWidget*>(u"previewDock"_s)}, {kKeptWidth}, Qt::Horizontal);
        QTRY_COMPARE(window.GetPreview()->width(), kKeptWidth);
        QVERIFY(window.close());
    }
    CEditorWindow window;
    // RestoreLayout reports whether there was a layout to restore.
    QVERIFY(window.RestoreLayout());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Lets the restored dock sizes settle after the first show.
    QTest::qWait(50);
    QCOMPARE(window.size(), QSize(1366, 740));
    QCOMPARE(window.GetPreview()->width(), kKeptWidth);
    // Later windows of the test start afresh.
    QSettings().remove(u"window"_s);
    // With the group gone, a new window has nothing to restore.
    QVERIFY(!CEditorWindow().RestoreLayout());
}

void EditorTest::tagAtTheCaretIsMarkedWithItsPartner_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");   // of the caret, 1-based
    QTest::addColumn<int>("column"); // 0-based
    QTest::addColumn<QStringList>("marked");
    const QString script = u"<тест файл=r.txt>\n"
                           "<вопрос код=1 время=1м баллы=1 тип=один>\n"
                           "A<ответ верно>a</ответ><ответ>b</ответ>\n"
                           "</вопрос>\n"
                           "</тест>\n"_s;
    const QStringList question{u"<вопрос код=1 время=1м баллы=1 тип=один>"_s, u"</вопрос>"_s};
    QTest::newRow("question's opening tag") << script << 2 << 3 << question;
    QTest::newRow("after its closing tag's >") << script << 4 << 9 << question;
    // Column 25 lies in <ответ>, which pairs with the </ответ> after b, not the one just before
    // it.
    QTest::newRow("second answer: its own end") << script << 3 << 25 << QStringList{u"<ответ>"_s, u"</ответ>"_s};
    // Column 17 lies in the first </ответ>, so it pairs with <ответ верно>.
    QTest::newRow("first answer's end") << script << 3 << 17 << QStringList{u"<ответ верно>"_s, u"</ответ>"_s};
    QTest::newRow("test") << script << 5 << 2 << QStringList{u"<тест файл=r.txt>"_s, u"</тест>"_s};
    // Column 0 is on the A, before any tag.
    QTest::newRow("in text, at no tag") << script << 3 << 0 << QStringList();
    // selectedText gives a block break as U+2029, so a tag over two lines is one mark holding it.
    QTest::newRow("tag over two lines") << u"<тест\nфайл=r.txt>\n</тест>\n"_s << 3 << 1
                                        << QStringList{u"<тест\u2029файл=r.txt>"_s, u"</тест>"_s};
    // A question tag without its closing tag pairs with nothing.
    QTest::newRow("question never closed")
        << u"<тест>\n<вопрос код=1 время=1м баллы=1>\nA\n</тест>\n"_s << 2 << 1 << QStringList();
    // The walker refuses the first question's end (it lacks values): that end pairs nothing, and
    // the walk goes on to pair the next question.
    const QString refused = u"<тест>\n<вопрос код=1>\n</вопрос>\n"
                            "<вопрос код=2 время=1м баллы=1 тип=один>\nB<ответ верно>b</ответ>\n</вопрос>\n</тест>\n"_s;
    QTest::newRow("end the walker refuses") << refused << 2 << 1 << QStringList();
    QTest::newRow("question after the refused one")
        << refused << 6 << 1 << QStringList{u"<вопрос код=2 время=1м баллы=1 тип=один>"_s, u"</вопрос>"_s};
}

void EditorTest::tagAtTheCaretIsMarkedWithItsPartner() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QStringList, marked);
    CEditorWindow window;
    tirvald::editor::CScriptEdit* edit = window.GetEdit();
    edit->setPlainText(script);
    window.CheckNow();
    QTextCursor caret(edit->document()->findBlockByNumber(line - 1));
    // Right moves the caret that many characters into the line.
    caret.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    edit->setTextCursor(caret);
    const auto marks = [edit] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& mark : edit->GetPairMarks()) {
            texts << mark.cursor.selectedText();
        }
        return texts;
    };
    QCOMPARE(marks(), marked);
    // Drawn among the underlines of the findings.
    const QList<QTextEdit::ExtraSelection> shown = edit->extraSelections();
    for (const QTextEdit::ExtraSelection& mark : edit->GetPairMarks()) {
        QVERIFY(std::any_of(shown.begin(), shown.end(),
                            [&mark](const QTextEdit::ExtraSelection& each) { return each.cursor == mark.cursor; }));
    }
    // An edit makes the pairs stale: nothing is marked until the next check.
    edit->textCursor().insertText(u" "_s);
    QCOMPARE(marks(), QStringList());
}

void EditorTest::replaceTakesTheFindsMatchesAndUndoesAsOne_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selectFirst"); // the find has selected the first occurrence before
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<int>("result");       // of ReplaceNext (1 when a next one is selected) or ReplaceAll
    QTest::addColumn<QString>("selected"); // after ReplaceNext
    QTest::newRow("next replaces the selected, selects the next")
        << u"ab cd\nAB"_s << true << u"ab"_s << u"xy"_s << false << u"xy cd\nAB"_s << 1 << u"AB"_s;
    // With nothing selected, ReplaceNext only selects the first match and the text stays.
    QTest::newRow("next with nothing selected only finds")
        << u"cd ab"_s << false << u"ab"_s << u"xy"_s << false << u"cd ab"_s << 1 << u"ab"_s;
    QTest::newRow("all, letters of either case, over lines")
        << u"Ab ab aB\nab"_s << false << u"ab"_s << u"x"_s << true << u"x x x\nx"_s << 4 << QString();
    // The inserted вопросы is not searched again, so there are two replacements, no more.
    QTest::newRow("all, replacement holding the searched text")
        << u"вопрос вопрос"_s << false << u"вопрос"_s << u"вопросы"_s << true << u"вопросы вопросы"_s << 2 << QString();
    QTest::newRow("next, nothing found") << u"abc"_s << false << u"zz"_s << u"y"_s << false << u"abc"_s << 0
                                         << QString();
    QTest::newRow("all, nothing found") << u"abc"_s << false << u"zz"_s << u"y"_s << true << u"abc"_s << 0 << QString();
}

void EditorTest::replaceTakesTheFindsMatchesAndUndoesAsOne() {
    QFETCH(QString, text);
    QFETCH(bool, selectFirst);
    QFETCH(QString, searched);
    QFETCH(QString, replacement);
    QFETCH(bool, all);
    QFETCH(QString, replaced);
    QFETCH(int, result);
    QFETCH(QString, selected);
    CEditorWindow window;
    tirvald::editor::CScriptEdit* edit = window.GetEdit();
    edit->setPlainText(text);
    window.SetSearchedText(searched);
    window.SetReplacement(replacement);
    if (selectFirst) {
        QVERIFY(window.FindNext(true));
    }
    // ReplaceNext's result is turned into an int, 1 when it selected a next match.
    QCOMPARE(all ? window.ReplaceAll() : int(window.ReplaceNext()), result);
    QCOMPARE(edit->toPlainText(), replaced);
    if (!all) {
        QCOMPARE(edit->textCursor().selectedText(), selected);
    }
    if (result == 0) {
        // A failed search names the searched text in the status bar.
        QVERIFY(window.statusBar()->currentMessage().contains(searched));
    }
    // One undo gives the text back, however many were replaced.
    edit->undo();
    QCOMPARE(edit->toPlainText(), text);
}

void EditorTest::ctrlSpaceCompletesFromTheLanguagesWords() {
    CEditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    tirvald::editor::CScriptEdit* edit = window.GetEdit();
    const struct {
        QString typed;
        QString completed;
    } cases[] = {{u"<вопрос ти"_s, u"<вопрос тип"_s},
                 {u"<вопрос тип=нес"_s, u"<вопрос тип=несколько"_s},
                 {u"<тест отчет=кр"_s, u"<тест отчет=краткий"_s},
                 {u"</от"_s, u"</ответ"_s}};
    // Each case puts a partial word at the end; Ctrl+Space opens the completer and Enter takes its
    // first item, which completes the word in place and closes the popup.
    for (const auto& c : cases) {
        edit->setPlainText(c.typed);
        edit->moveCursor(QTextCursor::End);
        QTest::keyClick(edit, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(edit->GetCompleter()->popup()->isVisible());
        QTest::keyClick(edit->GetCompleter()->popup(), Qt::Key_Return);
        QCOMPARE(edit->toPlainText(), c.completed);
        QVERIFY(!edit->GetCompleter()->popup()->isVisible());
    }
}

void EditorTest::unsavedTextIsOfferedAfterACrash_data() {
    QTest::addColumn<bool>("saved"); // whether the script had a file
    QTest::addColumn<int>("answer");
    QTest::newRow("script with a file, recovered") << true << int(QMessageBox::Yes);
    QTest::newRow("script with a file, declined") << true << int(QMessageBox::No);
    QTest::newRow("script never saved, recovered") << false << int(QMessageBox::Yes);
}

void EditorTest::unsavedTextIsOfferedAfterACrash() {
    QFETCH(bool, saved);
    QFETCH(int, answer);
    const QTemporaryDir directory;
    // An empty path for a script that was never saved; RecoveryPathFor names a recovery file in
    // either case.
    const QString path = saved ? directory.filePath(u"script.txt"_s) : QString();
    const QByteArray bytes = Question(kAttributes, kAnswers);
    if (saved) {
        WriteBytes(path, bytes);
    }
    const QString recovery = CEditorWindow::RecoveryPathFor(path);
    const QString typed = u"Заметка\n"_s;
    {
        // The window that crashes: destroyed without being closed, nothing clears its recovery file.
        TestWindow crashed;
        QVERIFY(saved ? crashed.OpenFile(path) : (crashed.StartEmpty(), true));
        QTextCursor(crashed.GetEdit()->document()).insertText(typed);
        // AutosaveNow writes the recovery copy; the wait lets the write end before the window
        // goes.
        crashed.AutosaveNow();
        QTRY_VERIFY(!crashed.IsAutosaving());
        QVERIFY(QFileInfo(recovery).isFile());
    }
    const QString before = saved ? QString::fromUtf8(bytes) : QString();
    tirvald::test::MessageRecorder messages;
    messages.QueueAnswer(static_cast<QMessageBox::StandardButton>(answer));
    TestWindow window;
    // A new window on the same file, or a new empty one, finds the copy and asks once.
    QVERIFY(saved ? window.OpenFile(path) : (window.StartEmpty(), true));
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    const bool recovered = answer == QMessageBox::Yes;
    // Recovered, the text is the typed note before the file's text; declined, the file's text
    // alone.
    QCOMPARE(window.GetEdit()->toPlainText(), recovered ? typed + before : before);
    QCOMPARE(window.isWindowModified(), recovered);
    // Declined, the copy goes; recovered, it stays until the text is saved.
    QCOMPARE(QFileInfo(recovery).isFile(), recovered);
    if (recovered) {
        // The recovered text is an undo step: undo takes it back and redo brings it again.
        window.GetEdit()->undo();
        QCOMPARE(window.GetEdit()->toPlainText(), before);
        window.GetEdit()->redo();
        window.savePath = directory.filePath(u"kept.txt"_s);
        QVERIFY(window.Save());
        QVERIFY(!QFileInfo(recovery).isFile());
        // With a file, the save goes there without asking; without one, to savePath. Either way
        // the recovery file is then gone.
        QCOMPARE(QString::fromUtf8(tirvald::test::ReadFile(saved ? path : window.savePath)), typed + before);
    }
}

void EditorTest::giftExportImportsBackAndAikenImports() {
    const QTemporaryDir directory;
    const QString path = directory.filePath(u"script.txt"_s);
    WriteBytes(path,
               QByteArray("<тест файл=r.txt>\n<вопрос код=5 время=2м баллы=3 тип=несколько>\nQ\n"
                          "<ответ верно>a</ответ>\n<ответ верно>b</ответ>\n<ответ>c</ответ>\n</вопрос>\n</тест>\n"));
    TestWindow window;
    QVERIFY(window.OpenFile(path));
    const QString gift = directory.filePath(u"bank.gift"_s);
    // The GIFT export holds the // tirvald: marker.
    QVERIFY(window.ExportGift(gift));
    QVERIFY(tirvald::test::ReadFile(gift).contains("// tirvald:"));

    // Imported back into the same window: no path, modified, and a row equal to the original's:
    // code 5, 120 s, 3 points, several, 3 answers, 2 correct.
    QVERIFY(window.ImportBank(gift, u"gift"_s));
    QVERIFY(window.GetPath().isEmpty());
    QVERIFY(window.isWindowModified());
    window.CheckNow();
    QCOMPARE(OutlineRowCount(window), 1);
    QCOMPARE(OutlineRow(window, 0),
             (QStringList{u"5"_s, u"120"_s, u"3"_s, COutlineModel::tr("several"), u"3"_s, u"2"_s}));

    const QString aiken = directory.filePath(u"aiken.txt"_s);
    // An Aiken question with answers A and B and its answer line.
    WriteBytes(aiken, "What is 2+2?\nA. 3\nB. 4\nANSWER: B\n");
    // Counting starts here, so only the refused import below is counted.
    tirvald::test::MessageRecorder messages;
    QVERIFY(window.ImportBank(aiken, u"aiken"_s));
    window.CheckNow();
    QCOMPARE(OutlineRowCount(window), 1);
    QCOMPARE(OutlineRow(window, 0)[COutlineModel::AnswersColumn], u"2"_s);
    QVERIFY(window.GetEdit()->toPlainText().contains(u"What is 2+2?"_s));

    // A bank that is not one: told, and the script stays.
    const QString before = window.GetEdit()->toPlainText();
    WriteBytes(directory.filePath(u"empty.gift"_s), "");
    // An empty file is no bank: the import fails with one message, and the text stays.
    QVERIFY(!window.ImportBank(directory.filePath(u"empty.gift"_s), u"gift"_s));
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    QCOMPARE(window.GetEdit()->toPlainText(), before);
}

void EditorTest::saveAndPackRefusesAsPackDoes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("answer"); // to the question whether to pack a refused script anyway
    QTest::addColumn<bool>("packed");
    const QByteArray misscored = Question(u"код=1 время=1м баллы=-2 тип=один"_s, kAnswers);
    const QByteArray rejected = Question(u"код=1 время=30 баллы=1 тип=один"_s, kAnswers);
    QTest::newRow("clean") << Question(kAttributes, kAnswers) << false << int(QMessageBox::NoButton) << true;
    // By its row name this script draws only a warning: it is packed with no question asked.
    QTest::newRow("warned only") << QByteArray("<тест>\n</тест>\n") << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("scores wrongly, kept back") << misscored << true << int(QMessageBox::No) << false;
    QTest::newRow("scores wrongly, confirmed") << misscored << true << int(QMessageBox::Yes) << true;
    QTest::newRow("rejected, kept back") << rejected << true << int(QMessageBox::No) << false;
    QTest::newRow("rejected, confirmed") << rejected << true << int(QMessageBox::Yes) << true;
}

void EditorTest::saveAndPackRefusesAsPackDoes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(bool, packed);
    const QTemporaryDir directory;
    TestWindow window;
    // The packed test goes beside the script, with the same name and .tst.
    window.savePath = directory.filePath(u"физика.tvs"_s);
    window.GetEdit()->setPlainText(QString::fromUtf8(bytes));
    tirvald::test::MessageRecorder messages;
    messages.QueueAnswer(static_cast<QMessageBox::StandardButton>(answer));

    // SaveAndPack returns whether the test was packed; a refused script is packed only when the
    // queued answer is Yes.
    QCOMPARE(window.SaveAndPack(), packed);
    // The script itself is saved in every case, packed or not.
    QCOMPARE(tirvald::test::ReadFile(window.savePath), bytes);
    QCOMPARE(messages.Messages().size(), std::size_t{refused ? 1U : 0U});
    if (refused) {
        QVERIFY2(messages.Texts().first().contains(u"nothing written"_s), qPrintable(messages.Texts().first()));
    }
    const QString test = directory.filePath(u"физика.tst"_s);
    QCOMPARE(QFileInfo::exists(test), packed);
    if (packed) {
        // The core reads the scrambled file back to the script's own lines.
        QByteArray text;
        // Joined with nothing between them, the chunks read back from the packed test give the
        // script's bytes in Windows-1251.
        for (const std::string_view chunk : tirvald::tool::ReadScrambledInput(test)) {
            text += QByteArray(chunk.data(), static_cast<qsizetype>(chunk.size()));
        }
        QCOMPARE(text, ToCp1251(QString::fromUtf8(bytes)));
    }
}

void EditorTest::tryRunsTheParticipantProgramOnTheTextAsItIs_data() {
    // Where the fake participant program leaves the report: as the script names it, in the working
    // folder; as a sitting keeps it, in its folder under the sittings folder; or nowhere. How it
    // ends after that, and what the author is told when no report came.
    QTest::addColumn<QString>("reportPlace");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("message");
    // r.txt is relative, so the fake copies the report into its working folder.
    QTest::newRow("named by the script") << u"r.txt"_s << QString() << QStringList();
    // $2 is the fake's second argument, the sittings folder after --sittings; the report goes
    // under s1 there, and the exit code 4 after it still counts as a try with a report.
    QTest::newRow("kept by the sitting") << u"\"$2/s1/sitting-report.txt\""_s << u"exit 4"_s << QStringList();
    QTest::newRow("no report") << QString() << QString()
                               << QStringList{u"The try ended without a report."_s, u"exit code 0."_s};
    // Text on the error output and exit code 2: the author is told the code and that output.
    QTest::newRow("refused, saying why") << QString() << u"echo 'Тест отклонён: строка 3' >&2; exit 2"_s
                                         << QStringList{u"The try ended without a report."_s, u"exit code 2."_s,
                                                        u"error output:\n\nТест отклонён: строка 3"_s};
    // The fake kills itself with SIGSEGV: the message says it crashed and still quotes the error
    // output.
    QTest::newRow("crashed") << QString() << u"echo 'on the way down' >&2; kill -SEGV $$"_s
                             << QStringList{u"crashed"_s, u"on the way down"_s};
    // Only the end of endless error output, which its cut leaves inside a two-byte character.
    QTest::newRow("error output without end")
        << QString() << u"yes 'ж ранняя строка' | head -c 199984 >&2; echo 'последние слова' >&2; exit 1"_s
        << QStringList{u"exit code 1."_s, u"ранняя строка\nж ранняя строка"_s, u"ранняя строка\nпоследние слова"_s};
    // - makes the window run a program path with no file behind it.
    QTest::newRow("no program") << u"-"_s << QString() << QStringList{u"could not be started"_s};
}

void EditorTest::tryRunsTheParticipantProgramOnTheTextAsItIs() {
#ifndef Q_OS_UNIX
    // Skipped where the /bin/sh script cannot run.
    QSKIP("The fake participant program is a shell script.");
#endif
    QFETCH(QString, reportPlace);
    QFETCH(QString, ending);
    QFETCH(QStringList, message);
    const QTemporaryDir directory;
    // A report as the participant program writes it, for the fake one to leave behind.
    const QString script = QString::fromUtf8(Question(u"код=7 время=1м баллы=2 тип=один"_s, kAnswers));
    const QString report = directory.filePath(u"report.txt"_s);
    {
        // The report is the participant side's own output for this script, written once in
        // Windows-1251 for the fake to copy.
        const auto test = tirvald::LoadTestWithDiagnostics({ToCp1251(script).toStdString()}).test;
        QVERIFY(test);
        tirvald::RandomEngine random;
        tirvald::WriteReportFile(*test, ToCp1251(u"Иванова"_s).toStdString(), "9", "1", tirvald::kFullPlainReport,
                                 random, report.toStdString(), "report.txt");
    }
    const QString ran = directory.filePath(u"ran.txt"_s);
    QString program = directory.filePath(u"tirvald"_s);
    // The fake writes its working folder and then each argument, one a line, to ran.txt.
    QString fake = u"#!/bin/sh\npwd > '%1'\nprintf '%s\\n' \"$@\" >> '%1'\n"_s.arg(ran);
    if (!reportPlace.isEmpty()) {
        fake += u"mkdir -p \"$2/s1\"\ncp '%1' %2\n"_s.arg(report, reportPlace);
    }
    fake += ending + u'\n';
    WriteBytes(program, fake.toUtf8());
    // Owner read and execute only: enough for the shell to run it.
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (reportPlace == u"-"_s) {
        // The fake is still written, but the window is given a name with no file behind it.
        program = directory.filePath(u"missing"_s);
    }

    // The text is tried as it stands in the window, not as the file keeps it.
    TestWindow window;
    const QString source = directory.filePath(u"quiz.txt"_s);
    WriteBytes(source, Question(kAttributes, kAnswers));
    QVERIFY(window.OpenFile(source));
    // The window's text now differs from quiz.txt on disk; the try must use the window's text.
    window.GetEdit()->setPlainText(script);
    tirvald::test::MessageRecorder messages;
    // TryTest returns true in every row here, even for a missing program, whose failure arrives
    // later as a message.
    QVERIFY(window.TryTest(program));
    const tirvald::editor::TestTrial* trial = window.GetTrial();
    QVERIFY(trial);
    QByteArray tried;
    // The packed test the try wrote reads back to the window's text in Windows-1251.
    for (const std::string_view chunk : tirvald::tool::ReadScrambledInput(trial->GetTestPath())) {
        tried += QByteArray(chunk.data(), static_cast<qsizetype>(chunk.size()));
    }
    QCOMPARE(tried, ToCp1251(script));
    // The source file itself is untouched.
    QCOMPARE(tirvald::test::ReadFile(source), Question(kAttributes, kAnswers));

    if (message.isEmpty()) {
        // The read-only report dialog shows the name and the question from the report file.
        const QString shown = TrialReportShown();
        QVERIFY2(shown.contains(u"Иванова"_s) && shown.contains(u"Вопрос?"_s), qPrintable(shown));
        QVERIFY(messages.Messages().empty());
    } else {
        // Up to 30 s for the one message about a try without a report.
        QTRY_COMPARE_WITH_TIMEOUT(messages.Messages().size(), std::size_t{1}, 30000);
        const QString told = messages.Texts().first();
        for (const QString& part : message) {
            QVERIFY2(told.contains(part), qPrintable(told));
        }
        QVERIFY2(!told.contains(QChar::ReplacementCharacter), qPrintable(told));
        // The quoted tail is bounded: kErrorTailBytes plus 300 characters for the rest of the
        // message.
        QVERIFY2(told.size() < tirvald::editor::TestTrial::kErrorTailBytes + 300, qPrintable(told));
    }
    // The try is over, and the window no longer says it runs.
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
    if (reportPlace != u"-"_s) {
        // Run in the try's own working folder, with its own sittings folder, on the packed test.
        const QStringList lines = QString::fromUtf8(tirvald::test::ReadFile(ran)).split(u'\n', Qt::SkipEmptyParts);
        // The fake's lines: its working folder, --sittings, the sittings folder and the packed
        // test's path, which is why $2 in the rows is the sittings folder.
        QCOMPARE(lines, QStringList({QFileInfo(trial->GetWorkingFolder()).canonicalFilePath(), u"--sittings"_s,
                                     trial->GetSittingsFolder(), trial->GetTestPath()}));
    }
}

void EditorTest::tryRefusesWhatPackRefuses_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("scores wrongly") << Question(u"код=1 время=1м баллы=-2 тип=один"_s, kAnswers);
    QTest::newRow("rejected") << kLatinSlip;
}

// The program path does not exist, but the refusal comes first, so no try is made and no trial
// kept.
void EditorTest::tryRefusesWhatPackRefuses() {
    QFETCH(QByteArray, bytes);
    TestWindow window;
    window.GetEdit()->setPlainText(QString::fromUtf8(bytes));
    tirvald::test::MessageRecorder messages;
    // No question is asked: a try never packs what pack refuses.
    QVERIFY(!window.TryTest(u"/nonexistent/tirvald"_s));
    QVERIFY(!window.GetTrial());
    QCOMPARE(messages.Messages().size(), std::size_t{1});
    // The same wording as the refusal of save and pack.
    QVERIFY2(messages.Texts().first().contains(u"nothing written"_s), qPrintable(messages.Texts().first()));
}

void EditorTest::speaksRussianToARussianTeacher() {
    // TIRVALD_LANG=ru asks for Russian; InstallTeacherLanguage loads the catalogues for the editor
    // and the tool and reports the language it set.
    qputenv("TIRVALD_LANG", "ru");
    QCOMPARE(tirvald::InstallTeacherLanguage(*QCoreApplication::instance(), {u"tirvald-editor"_s, u"tirvald-tool"_s}),
             tirvald::TeacherLanguage::Russian);
    CEditorWindow window;
    QStringList items;
    for (const QAction* menu : window.menuBar()->actions()) {
        for (const QAction* action : menu->menu()->actions()) {
            // Menu texts without their & letters, to compare with the Russian words.
            items << action->text().remove(u'&');
        }
    }
    QVERIFY2(items.contains(u"Сохранить и упаковать"_s), qPrintable(items.join(u", "_s)));
    QVERIFY(items.contains(u"Новый вопрос"_s));
    // The findings in the shared Russian words, as check says them.
    window.GetEdit()->setPlainText(QString::fromUtf8(kLatinSlip));
    window.CheckNow();
    // Column 0 of a problem row is the finding's label, here in Russian.
    QCOMPARE(window.GetProblems()->topLevelItem(0)->text(0), u"предупреждение"_s);
}

// QTEST_MAIN makes the application object and runs every slot of EditorTest in order.
QTEST_MAIN(EditorTest)
#include "EditorTest.moc"
