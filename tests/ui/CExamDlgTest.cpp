// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "files/Windows1251.h"
#include "model/CTest.h"
#include "session/ExamSession.h"
#include "ui/CAnswerListBox.h"
#include "ui/CExamDlg.h"
#include "ui/CMessageBox.h"
#include "ui/CParticipantDlg.h"
#include "ui/CResultFrame.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace tirvald;
using namespace tirvald::test;

namespace {

const QString kSingleHint = QStringLiteral("Укажите ТОЛЬКО один ответ");
const QString kSeveralHint = QStringLiteral("Возможно в вопросе НЕСКОЛЬКО ответов. Укажите ВСЕ.");
const QString kUndefinedHint = QStringLiteral("Тип вопроса не определен...");
const QString kWarning = QStringLiteral("ВНИМАНИЕ!! Осталось меньше 10 секунд!!!");
const QString kAbortQuestion = QStringLiteral("Прервать тестирование? Результаты не будут сохранены.");
const QString kStartText = QStringLiteral("Нажмите Enter, чтобы начать тестирование");
const QString kTimedOut = QStringLiteral("Время на предыдущий вопрос истекло.");
const QString kEmptyAnswerQuestion = QStringLiteral("Ни один ответ не отмечен. Ответить так?");

QuestionSetup Question(std::string_view text, int timeLimit = 60, std::vector<std::string> answers = {"a", "b", "c"}) {
    QuestionSetup setup;
    setup.text = text;
    setup.timeLimit = timeLimit;
    setup.answers = std::move(answers);
    return setup;
}

// A test of the given questions, its report in a folder of its own, and the main dialog over it,
// opened with the participant's entries given and the tick timer stopped: the tests tick by hand. The
// session's clock moves on by the pace at every reading, a second unless a test sets it, so that
// commands fall within a guard only where a test means them to.
class Exam {
public:
    explicit Exam(const std::vector<QuestionSetup>& questions, const QString& reportName = QStringLiteral("report.txt"))
        : m_reportPath(m_folder.filePath(reportName))
        , m_session(MakeTest(questions, QFile::encodeName(m_reportPath).toStdString()),
                    [this] { return m_now += m_pace; })
        , m_dialog(m_session) {}

    // Opens the dialog; false when it did not come up.
    bool Open() {
        WithNextModal([](QWidget* modal) {
            auto* participant = qobject_cast<CParticipantDlg*>(modal);
            if (participant == nullptr) {
                return;
            }
            participant->findChild<QLineEdit*>(QStringLiteral("IDC_NAME"))->setText(QStringLiteral("Петров П.П."));
            participant->findChild<QLineEdit*>(QStringLiteral("IDC_GROUP"))->setText(QStringLiteral("ИС-21"));
            participant->findChild<QLineEdit*>(QStringLiteral("IDC_CODE"))->setText(QStringLiteral("7"));
            participant->accept();
        });
        bool initialised = false;
        if (!QMetaObject::invokeMethod(&m_dialog, "OnInitDialog", Qt::DirectConnection,
                                       Q_RETURN_ARG(bool, initialised)) ||
            !initialised) {
            return false;
        }
        auto* timer = m_dialog.findChild<QTimer*>(QStringLiteral("IDT_TICK"));
        if (timer == nullptr || !timer->isActive() || timer->interval() != 1000) {
            return false;
        }
        timer->stop();
        m_dialog.show();
        return QTest::qWaitForWindowActive(&m_dialog);
    }

    const CTest& Test() const { return m_session.GetTest(); }
    // Moves the session's clock on.
    void Wait(std::chrono::milliseconds time) { m_now += time; }
    void SetPace(std::chrono::milliseconds pace) { m_pace = pace; }
    CExamDlg& Dialog() { return m_dialog; }
    ExamSession& Session() { return m_session; }
    QString ReportPath() const { return m_reportPath; }
    QString Folder() const { return m_folder.path(); }

    // A control of this dialog, not of the participant dialog that it holds.
    template <typename Control> Control* Find(const char* id) {
        return m_dialog.findChild<QWidget*>(QStringLiteral("clientArea"))->findChild<Control*>(QString::fromLatin1(id));
    }
    QString Text(const char* id) {
        if (auto* line = Find<QLineEdit>(id)) {
            return line->text();
        }
        return Find<QPlainTextEdit>(id)->toPlainText();
    }
    CAnswerListBox& List() { return *Find<CAnswerListBox>("IDC_ANSWER_LIST"); }
    QProgressBar& Bar(const char* id) { return *Find<QProgressBar>(id); }
    // How many of Back, Answer and Next are shown: all three or none.
    int ShownNavigationButtons() {
        int shown = 0;
        for (const char* id : {"IDC_BACK", "IDC_ANSWER", "IDC_NEXT"}) {
            shown += Find<QPushButton>(id)->isVisible() ? 1 : 0;
        }
        return shown;
    }
    // One of the dialog's slots, as its menu, buttons, keys or timer would call it.
    void Invoke(const char* slot) { QVERIFY(QMetaObject::invokeMethod(&m_dialog, slot, Qt::DirectConnection)); }
    void Start() { Invoke("OnStart"); }
    void Next() { Invoke("OnNext"); }
    void Back() { Invoke("OnBack"); }
    void Answer() { Invoke("OnAnswer"); }
    void Tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            Invoke("OnTimer");
        }
    }
    QList<CResultFrame*> ResultFrames() { return m_dialog.findChildren<CResultFrame*>(); }
    CResultFrame* ShownResult() {
        for (CResultFrame* frame : ResultFrames()) {
            if (frame->isVisible()) {
                return frame;
            }
        }
        return nullptr;
    }

private:
    QTemporaryDir m_folder;
    QString m_reportPath;
    std::chrono::steady_clock::time_point m_now{};
    std::chrono::milliseconds m_pace{std::chrono::seconds(1)};
    ExamSession m_session;
    CExamDlg m_dialog;
};

} // namespace

class CExamDlgTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void waitsForTheStart() {
        Exam exam({Question("first", 20), Question("second", 30)});
        QVERIFY(exam.Open());

        QCOMPARE(exam.Dialog().focusWidget(), &exam.List());
        QCOMPARE(exam.Dialog().findChild<QMenuBar*>(QStringLiteral("IDR_EXAM_MENU"))->actions().size(), 1);
        QCOMPARE(exam.Dialog().findChild<QMenuBar*>(QStringLiteral("IDR_EXAM_MENU"))->actions().front()->text(),
                 QStringLiteral("&Начать тестирование"));
        QCOMPARE(exam.ShownNavigationButtons(), 0);
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").maximum(), 50);
        exam.Tick(3);
        for (const char* id : {"IDC_QUESTION_TEXT", "IDC_QUESTION_NUMBER", "IDC_TIME_LEFT", "IDC_NOTICE"}) {
            QCOMPARE(exam.Text(id), QString());
        }
        // The window says how to begin, to the eye and to a screen reader on the focused list.
        QCOMPARE(exam.Text("IDC_HINT"), kStartText);
        QCOMPARE(exam.List().accessibleDescription(), kStartText);
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").value(), 0);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 0);
        QCOMPARE(exam.List().count(), 0);
        QCOMPARE(exam.Test().GetCurrentIndex(), -1);
    }

    void startShowsTheFirstOpenQuestion_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("hint");
        // What a screen reader hears on the focused list: the type, then the question.
        QTest::addColumn<QString>("said");
        const QString question = QStringLiteral("Вопрос 2 из 2. Сколько будет 2+2?");
        QTest::newRow("one answer") << static_cast<int>(AnswerType::SingleAnswer) << kSingleHint
                                    << QStringLiteral("Укажите ТОЛЬКО один ответ. ") + question;
        QTest::newRow("several answers") << static_cast<int>(AnswerType::SeveralAnswers) << kSeveralHint
                                         << QStringLiteral("Возможно в вопросе НЕСКОЛЬКО ответов. Укажите ВСЕ. ") +
                                                question;
        QTest::newRow("undefined") << static_cast<int>(AnswerType::Undefined) << kUndefinedHint
                                   << QStringLiteral("Тип вопроса не определен... ") + question;
        QTest::newRow("any other") << 0 << kUndefinedHint << QStringLiteral("Тип вопроса не определен... ") + question;
    }

    void startShowsTheFirstOpenQuestion() {
        QFETCH(int, type);
        QFETCH(QString, hint);
        QFETCH(QString, said);

        QuestionSetup timeless = Question("never shown", 0);
        QuestionSetup shown = Question("Сколько будет 2+2?"_cp1251, 45, {"3", "4", std::string("Пять"_cp1251)});
        shown.type = static_cast<AnswerType>(type);
        Exam exam({timeless, shown});
        QVERIFY(exam.Open());
        exam.Start();

        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("Сколько будет 2+2?"));
        QCOMPARE(exam.Text("IDC_HINT"), hint);
        QCOMPARE(exam.List().count(), 3);
        QCOMPARE(exam.List().item(2)->text(), QStringLiteral("Пять"));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!exam.List().IsTicked(i));
        }
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").maximum(), 45);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 0);
        QCOMPARE(exam.ShownNavigationButtons(), 3);
        // The position and the time left come with the question, not a second later.
        QCOMPARE(exam.Text("IDC_QUESTION_NUMBER"), QStringLiteral("2:2"));
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("45"));
        QCOMPARE(exam.Text("IDC_NOTICE"), QString());
        QCOMPARE(exam.List().accessibleDescription(), said);
        // The caret waits on the first answer, which is not selected.
        QCOMPARE(exam.List().currentRow(), 0);
        QVERIFY(exam.List().selectedItems().isEmpty());
    }

    // How ticks become a mask is the session's; the view hands over the list's ticks in its order.
    void answerHandsOverTheTicksOfTheList() {
        const QList<int> ticked{0, 2};
        const quint32 mask = 5;

        Exam exam({Question("asked", 60), Question("next", 60)});
        QVERIFY(exam.Open());
        exam.Start();
        for (const int index : ticked) {
            exam.List().item(index)->setCheckState(Qt::Checked);
        }
        QTest::mouseClick(exam.Find<QPushButton>("IDC_ANSWER"), Qt::LeftButton);

        const CQuestion& asked = *exam.Test().GetQuestion(0);
        QVERIFY(asked.IsAnswered());
        QCOMPARE(asked.GetGivenMask(), mask);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("next"));
        QCOMPARE(exam.Test().GetCurrentIndex(), 1);
    }

    // Ticks stay with their open question whichever way the participant leaves and comes back, and only
    // Answer records them.
    void leavingAQuestionKeepsItsTicks_data() {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("comeBack");
        QTest::newRow("Next, Back") << QStringLiteral("OnNext") << QStringLiteral("OnBack");
        QTest::newRow("Back, Next") << QStringLiteral("OnBack") << QStringLiteral("OnNext");
        QTest::newRow("start command, Back") << QStringLiteral("OnStart") << QStringLiteral("OnBack");
    }

    void leavingAQuestionKeepsItsTicks() {
        QFETCH(QString, leave);
        QFETCH(QString, comeBack);
        Exam exam({Question("first"), Question("second"), Question("third")});
        QVERIFY(exam.Open());
        exam.Start();
        CAnswerListBox& list = exam.List();
        const auto tick = [&](int row) {
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
        };
        tick(0);
        tick(2);

        exam.Invoke(qPrintable(leave));
        const QString other = exam.Text("IDC_QUESTION_TEXT");
        QVERIFY(other != QStringLiteral("first"));
        QCOMPARE(list.Ticks(), (QList<bool>{false, false, false}));
        tick(1);
        exam.Invoke(qPrintable(comeBack));
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("first"));
        QCOMPARE(list.Ticks(), (QList<bool>{true, false, true}));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!exam.Test().GetQuestion(i)->IsAnswered());
        }

        exam.Answer();
        QCOMPARE(exam.Test().GetQuestion(0)->GetGivenMask(), 5U);
        while (exam.Text("IDC_QUESTION_TEXT") != other) {
            exam.Next();
        }
        QCOMPARE(list.Ticks(), (QList<bool>{false, true, false}));
    }

    // With a single open question left, Next and Back show it again, its ticks and countdown going on.
    void theOnlyOpenQuestionShownAgainKeepsItsTicks() {
        Exam exam({Question("first"), Question("second")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Answer();
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        exam.Tick(5);
        exam.List().item(0)->setCheckState(Qt::Checked);
        exam.Next();
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        QVERIFY(exam.List().IsTicked(0));
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 5);
        exam.Back();
        QCOMPARE(exam.Test().GetQuestion(1)->GetElapsed(), 5);
        QVERIFY(!exam.Test().GetQuestion(1)->IsAnswered());
    }

    // One press, one answer: the second press of a double press, a double click or a key held down
    // reaches no question the participant has not seen.
    void aDoublePressAnswersOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("apartMs");
        QTest::newRow("Return on Answer 30 ms apart") << QStringLiteral("answer key") << 30;
        QTest::newRow("double click on Answer") << QStringLiteral("answer click") << 200;
        QTest::newRow("Return on the ticked list 30 ms apart") << QStringLiteral("list key") << 30;
        QTest::newRow("Return held down on Answer, repeating after 1 s") << QStringLiteral("answer held") << 1000;
    }

    void aDoublePressAnswersOnce() {
        QFETCH(QString, how);
        QFETCH(int, apartMs);
        Exam exam({Question("first"), Question("second"), Question("third")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.SetPace({});
        exam.Wait(std::chrono::seconds(5));
        exam.List().item(1)->setCheckState(Qt::Checked);
        auto* answer = exam.Find<QPushButton>("IDC_ANSWER");
        QWidget* target = how.startsWith(QStringLiteral("list")) ? static_cast<QWidget*>(&exam.List()) : answer;
        const auto press = [&](bool repeated) {
            if (how == QStringLiteral("answer click")) {
                QTest::mouseClick(answer, Qt::LeftButton);
                return;
            }
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeated);
            QApplication::sendEvent(target, &key);
        };
        target->setFocus();
        press(false);
        QVERIFY(exam.Test().GetQuestion(0)->IsAnswered());
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        exam.Wait(std::chrono::milliseconds(apartMs));
        press(how == QStringLiteral("answer held"));
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        QVERIFY(!exam.Test().GetQuestion(1)->IsAnswered());
    }

    // Enter on the answer list answers once something is ticked; with nothing ticked it stays the start
    // command, which moves on.
    void enterOnTheListAnswersWhatIsTicked_data() {
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<bool>("answered");
        QTest::newRow("nothing ticked") << QList<bool>{false, false, false} << false;
        QTest::newRow("one ticked") << QList<bool>{false, true, false} << true;
    }

    void enterOnTheListAnswersWhatIsTicked() {
        QFETCH(QList<bool>, ticks);
        QFETCH(bool, answered);
        QuestionSetup first = Question("first");
        first.correctMask = 2;
        Exam exam({first, Question("second")});
        QVERIFY(exam.Open());
        exam.Start();
        for (int i = 0; i < ticks.size(); ++i) {
            exam.List().item(i)->setCheckState(ticks[i] ? Qt::Checked : Qt::Unchecked);
        }
        MessageRecorder recorder;
        exam.List().setFocus();
        QTest::keyClick(&exam.List(), Qt::Key_Return);
        QCOMPARE(recorder.Texts(), QStringList());
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        QCOMPARE(exam.Test().GetQuestion(0)->IsAnswered(), answered);
        QCOMPARE(exam.Test().GetQuestion(0)->GetGivenMask(), answered ? 2U : 0U);
    }

    // An answer with nothing ticked is asked about once where something would have been right; No keeps
    // the question, and a question that went while the box was up is not answered in its place.
    void anEmptyAnswerIsConfirmed_data() {
        QTest::addColumn<quint32>("correctMask");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("answered");
        QTest::newRow("nothing was right") << 0U << QString() << false << true;
        QTest::newRow("Yes") << 2U << QStringLiteral("Yes") << true << true;
        QTest::newRow("No") << 2U << QStringLiteral("No") << true << false;
        QTest::newRow("Yes after the question ran out") << 2U << QStringLiteral("time-out, Yes") << true << false;
    }

    void anEmptyAnswerIsConfirmed() {
        QFETCH(quint32, correctMask);
        QFETCH(QString, reply);
        QFETCH(bool, asked);
        QFETCH(bool, answered);
        QuestionSetup first = Question("first", 3);
        first.correctMask = correctMask;
        Exam exam({first, Question("second"), Question("third")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Tick(2);
        QStringList questions;
        CMessageBox::SetInterceptor([&](QMessageBox::Icon icon, const QString& text) {
            questions.append(text);
            if (icon != QMessageBox::Question) {
                return QMessageBox::Ok;
            }
            if (reply.startsWith(QStringLiteral("time-out"))) {
                exam.Tick();
            }
            return reply.endsWith(QStringLiteral("Yes")) ? QMessageBox::Yes : QMessageBox::No;
        });
        exam.Answer();
        CMessageBox::SetInterceptor({});
        QCOMPARE(questions, asked ? QStringList{kEmptyAnswerQuestion} : QStringList());
        QCOMPARE(exam.Test().GetQuestion(0)->IsAnswered(), answered);
        QCOMPARE(exam.Test().GetQuestion(0)->GetGivenMask(), 0U);
        QVERIFY(!exam.Test().GetQuestion(1)->IsAnswered());
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"),
                 reply == QStringLiteral("No") ? QStringLiteral("first") : QStringLiteral("second"));
    }

    void tickCountsDownAndWarnsAtTenSecondsLeft() {
        Exam exam({Question("first", 13), Question("second", 60), Question("third", 60)});
        QVERIFY(exam.Open());
        exam.Start();
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").maximum(), 133);

        exam.Tick(2);
        QCOMPARE(exam.Test().GetQuestion(0)->GetElapsed(), 2);
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").value(), 2);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 2);
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("11"));
        QCOMPARE(exam.Text("IDC_QUESTION_NUMBER"), QStringLiteral("1:3"));
        QCOMPARE(exam.Text("IDC_HINT"), kSingleHint);

        QCOMPARE(exam.Text("IDC_NOTICE"), QString());

        // The warning comes beside the hint, which stays, and stands out by weight as well as colour.
        exam.Tick();
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("10"));
        QCOMPARE(exam.Text("IDC_HINT"), kSingleHint);
        QCOMPARE(exam.Text("IDC_NOTICE"), kWarning);
        auto* notice = exam.Find<QPlainTextEdit>("IDC_NOTICE");
        QVERIFY(notice->font().bold());
        QVERIFY(notice->palette().color(QPalette::Text) != exam.Dialog().palette().color(QPalette::Text));

        // Another question brings its own position, time left and notices at once.
        exam.Next();
        QCOMPARE(exam.Text("IDC_HINT"), kSingleHint);
        QCOMPARE(exam.Text("IDC_NOTICE"), QString());
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("60"));
        QCOMPARE(exam.Text("IDC_QUESTION_NUMBER"), QStringLiteral("2:3"));
        exam.Tick();
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("59"));
        QCOMPARE(exam.Text("IDC_QUESTION_NUMBER"), QStringLiteral("2:3"));
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").value(), 4);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 1);
        exam.Back();
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 3);
        QCOMPARE(exam.Text("IDC_NOTICE"), kWarning);
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("10"));
    }

    // The bars count in 16 bits: a longer time gives its low 16 bits as the range, and a step past the end
    // starts the bar again.
    void barsTakeTheLow16BitsOfTheTime_data() {
        QTest::addColumn<int>("timeLimit");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("afterTwoTicks");
        QTest::newRow("within 16 bits") << 30 << 30 << 2;
        QTest::newRow("above 65535") << 65536 + 100 << 100 << 2;
        QTest::newRow("one above the low bits") << 65536 + 1 << 1 << 0;
        QTest::newRow("low bits zero, shown empty") << 65536 << 1 << 0;
    }

    void barsTakeTheLow16BitsOfTheTime() {
        QFETCH(int, timeLimit);
        QFETCH(int, range);
        QFETCH(int, afterTwoTicks);

        Exam exam({Question("long", timeLimit)});
        QVERIFY(exam.Open());
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").maximum(), range);
        exam.Start();
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").maximum(), range);
        exam.Tick(2);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), afterTwoTicks);
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").value(), afterTwoTicks);
    }

    void timeOutMovesOnOnTheSameTick() {
        Exam exam({Question("short", 2), Question("long", 8)});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Tick(2);

        QVERIFY(!exam.Test().GetQuestion(0)->IsOpen());
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("long"));
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("8"));
        QCOMPARE(exam.Text("IDC_QUESTION_NUMBER"), QStringLiteral("2:2"));
        // The new question says that the last one ran out, and has less than 10 seconds left from the start.
        QCOMPARE(exam.Text("IDC_HINT"), kSingleHint);
        QCOMPARE(exam.Text("IDC_NOTICE"), kTimedOut + QLatin1Char('\n') + kWarning);
        QCOMPARE(exam.Bar("IDC_PROGRESS_QUESTION").value(), 0);
        QCOMPARE(exam.Bar("IDC_PROGRESS_TOTAL").value(), 2);
        QCOMPARE(exam.ShownResult(), nullptr);
        // A screen reader hears all of it through the focused list.
        QCOMPARE(exam.List().accessibleDescription(),
                 kSingleHint + QStringLiteral(". ") + kTimedOut + QStringLiteral(" Вопрос 2 из 2. long ") + kWarning);
        // The notice of the time-out goes with the next change of question.
        exam.Next();
        QCOMPARE(exam.Text("IDC_NOTICE"), kWarning);
    }

    // A press aimed at the question that just ran out must not land on the one shown in its place: the
    // buttons, Enter and ticks by click or Space do nothing for 800 ms after a time-out.
    void inputRightAfterATimeOutIsIgnored() {
        Exam exam({Question("runs out", 1), Question("shown next"), Question("third")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.SetPace({});
        exam.Tick();
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("shown next"));

        CAnswerListBox& list = exam.List();
        const QRect first = list.visualItemRect(list.item(0));
        const QPoint box(first.left() + 1 + list.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2,
                         first.center().y());
        exam.Wait(std::chrono::milliseconds(799));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
        list.setFocus();
        list.setCurrentRow(1);
        QTest::keyClick(&list, Qt::Key_Space);
        // A screen reader's toggle action waits out the grace as well.
        QAccessibleInterface* third = QAccessible::queryAccessibleInterface(&list)->child(2);
        QVERIFY(third != nullptr && third->actionInterface() != nullptr);
        third->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(!list.IsTicked(0));
        QVERIFY(!list.IsTicked(1));
        QVERIFY(!list.IsTicked(2));
        for (const char* button : {"IDC_ANSWER", "IDC_NEXT", "IDC_BACK"}) {
            QTest::mouseClick(exam.Find<QPushButton>(button), Qt::LeftButton);
        }
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("shown next"));
        QVERIFY(!exam.Test().GetQuestion(1)->IsAnswered());

        exam.Wait(std::chrono::milliseconds(1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
        QVERIFY(list.IsTicked(0));
        QTest::mouseClick(exam.Find<QPushButton>("IDC_ANSWER"), Qt::LeftButton);
        QVERIFY(exam.Test().GetQuestion(1)->IsAnswered());
        QCOMPARE(exam.Test().GetQuestion(1)->GetGivenMask(), 4U);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("third"));
        exam.Dialog().done(QDialog::Accepted);
    }

    // F2 says the time left through the focused control's description, which has its own text back once
    // the focus leaves: read later, the announcement would be out of date.
    void announcementsGoWithTheFocus() {
        Exam exam({Question("first"), Question("second")});
        QVERIFY(exam.Open());
        exam.Start();
        auto* next = exam.Find<QPushButton>("IDC_NEXT");
        CAnswerListBox& list = exam.List();
        // The question shown is said after the question's type.
        const QString questionType = kSingleHint;
        QCOMPARE(list.accessibleDescription(), questionType + QStringLiteral(". Вопрос 1 из 2. first"));
        const QString said = QStringLiteral("Осталось секунд на вопрос: 60");

        // Focus moves only within the window that has it, which the participant dialog had last.
        exam.Dialog().windowHandle()->requestActivate();
        QTRY_VERIFY(QGuiApplication::focusWindow() == exam.Dialog().windowHandle());
        next->setFocus();
        QTest::keyClick(next, Qt::Key_F2);
        QCOMPARE(next->accessibleDescription(), said);
        list.setFocus();
        QCOMPARE(next->accessibleDescription(), QString());
        QTest::keyClick(&list, Qt::Key_F2);
        QCOMPARE(list.accessibleDescription(), questionType + QStringLiteral(". ") + said);
        next->setFocus();
        QCOMPARE(list.accessibleDescription(), questionType);
        exam.Dialog().done(QDialog::Accepted);
    }

    void lastTimeOutEndsTheTestOnce() {
        Exam exam({Question("only", 2)});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Tick();
        QCOMPARE(exam.Text("IDC_TIME_LEFT"), QStringLiteral("1"));
        exam.Tick();

        CResultFrame* result = exam.ShownResult();
        QVERIFY(result != nullptr);
        QCOMPARE(result->windowTitle(), QStringLiteral("Результаты:"));
        QCOMPARE(exam.ShownNavigationButtons(), 0);
        // The finished question, its answers and its warning do not stay behind the result.
        for (const char* id : {"IDC_QUESTION_TEXT", "IDC_HINT", "IDC_QUESTION_NUMBER", "IDC_TIME_LEFT", "IDC_NOTICE"}) {
            QCOMPARE(exam.Text(id), QString());
        }
        QCOMPARE(exam.List().count(), 0);
        const QByteArray report = ReadFile(exam.ReportPath());
        QVERIFY(report.startsWith(QByteArray::fromStdString(std::string("ФИО: Петров П.П.\r\n"_cp1251))));

        // Nothing runs the end again: no report is written and no second window opens.
        QVERIFY(QFile::remove(exam.ReportPath()));
        exam.Tick(3);
        exam.Start();
        exam.List().setFocus();
        QTest::keyClick(&exam.List(), Qt::Key_Return);
        exam.Next();
        exam.Back();
        exam.Answer();
        QVERIFY(!QFile::exists(exam.ReportPath()));
        QCOMPARE(exam.ResultFrames().size(), 1);
        QVERIFY(!exam.Test().GetQuestion(0)->IsAnswered());

        // Closing the result window on its own deletes it; the dialog stays and never touches it again.
        result->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(exam.ResultFrames().isEmpty());
        exam.Start();
        QVERIFY(exam.Dialog().isVisible());
        exam.Dialog().reject();
    }

    void answeringTheLastQuestionEndsTheTest() {
        Exam exam({Question("first"), Question("second")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Answer();
        QCOMPARE(exam.ShownResult(), nullptr);
        exam.Answer();
        QVERIFY(exam.ShownResult() != nullptr);
        QVERIFY(QFile::exists(exam.ReportPath()));
        QVERIFY(QTest::qWaitForWindowActive(exam.ShownResult()));
        // Cancel after the end closes at once, and takes the result window along.
        MessageRecorder recorder;
        exam.Dialog().reject();
        QCOMPARE(recorder.Texts(), QStringList());
        QVERIFY(!exam.Dialog().isVisible());
        QCOMPARE(exam.ShownResult(), nullptr);
    }

    // Enter or Escape on the result window close the program, as closing the main dialog does.
    void theResultClosesByKey_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void theResultClosesByKey() {
        QFETCH(int, key);
        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Answer();
        CResultFrame* result = exam.ShownResult();
        QVERIFY(result != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(result));
        MessageRecorder recorder;
        QTest::keyClick(result, static_cast<Qt::Key>(key));
        QCOMPARE(recorder.Texts(), QStringList());
        QVERIFY(!exam.Dialog().isVisible());
        QCOMPARE(exam.Dialog().result(), QDialog::Rejected);
        QCOMPARE(exam.ShownResult(), nullptr);
    }

    void aTestWithoutOpenQuestionsEndsAtTheStart() {
        Exam exam({Question("no time", 0)});
        QVERIFY(exam.Open());
        exam.Start();
        QVERIFY(exam.ShownResult() != nullptr);
        QCOMPARE(exam.ShownNavigationButtons(), 0);
        QVERIFY(QFile::exists(exam.ReportPath()));
        exam.Dialog().reject();
    }

    void failedReportWriteKeepsTheAnswersAndRetries() {
        Exam exam({Question("only")}, QStringLiteral("missing/report.txt"));
        QVERIFY(exam.Open());
        exam.Start();
        exam.List().item(0)->setCheckState(Qt::Checked);

        MessageRecorder recorder;
        exam.Answer();
        QCOMPARE(recorder.Messages().size(), std::size_t{1});
        QCOMPARE(recorder.Messages().front().icon, QMessageBox::Critical);
        QVERIFY2(recorder.Texts().front().contains(exam.ReportPath()), qPrintable(recorder.Texts().front()));
        QCOMPARE(exam.ShownResult(), nullptr);
        QCOMPARE(exam.ShownNavigationButtons(), 3);
        QCOMPARE(exam.Test().GetQuestion(0)->GetGivenMask(), 4U);

        // Without a question on display the buttons and the timer do nothing.
        exam.Answer();
        exam.Next();
        exam.Back();
        exam.Tick(2);
        QCOMPARE(recorder.Messages().size(), std::size_t{1});
        QCOMPARE(exam.Test().GetQuestion(0)->GetElapsed(), 0);

        // The results are not saved yet, so Cancel asks first.
        recorder.QueueAnswer(QMessageBox::No);
        exam.Dialog().reject();
        QCOMPARE(recorder.Texts().value(1), kAbortQuestion);
        QVERIFY(exam.Dialog().isVisible());

        // Once the cause is fixed, the start command writes the report and opens the result window.
        QVERIFY(QDir(exam.Folder()).mkdir(QStringLiteral("missing")));
        exam.List().setFocus();
        QTest::keyClick(&exam.List(), Qt::Key_Return);
        QCOMPARE(recorder.Messages().size(), std::size_t{2});
        QVERIFY(exam.ShownResult() != nullptr);
        QCOMPARE(exam.ShownNavigationButtons(), 0);
        QVERIFY(ReadFile(exam.ReportPath()).contains(QByteArray::fromStdString(std::string("ФИО: "_cp1251))));
        exam.Dialog().reject();
    }

    void cancelAsksOnlyWhileTheTestRuns_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        // Only the confirmed question gives the sitting up; closed any other way it can go on later.
        QTest::addColumn<int>("result");

        QTest::newRow("before the start") << 0 << QMessageBox::No << false << true << int{QDialog::Rejected};
        QTest::newRow("during a question, No") << 1 << QMessageBox::No << true << false << 0;
        QTest::newRow("during a question, Yes") << 1 << QMessageBox::Yes << true << true << CExamDlg::kAbandoned;
        QTest::newRow("after the end") << 2 << QMessageBox::No << false << true << int{QDialog::Rejected};
    }

    void cancelAsksOnlyWhileTheTestRuns() {
        QFETCH(int, stage);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(int, result);

        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        if (stage >= 1) {
            exam.Start();
        }
        if (stage == 2) {
            exam.Answer();
        }
        MessageRecorder recorder;
        recorder.QueueAnswer(answer);
        QTest::keyClick(&exam.Dialog(), Qt::Key_Escape);

        QCOMPARE(recorder.Texts(), asked ? QStringList{kAbortQuestion} : QStringList());
        QCOMPARE(exam.Dialog().isVisible(), !closed);
        if (closed) {
            QCOMPARE(exam.Dialog().result(), result);
        } else {
            QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("only"));
            exam.Dialog().done(QDialog::Rejected);
        }
        QVERIFY(!QFile::exists(exam.ReportPath()) || stage == 2);
    }

    // The real question box: application title, question icon, No as default; Escape answers No.
    void closeBoxAsksWithARealQuestionBox() {
        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        exam.Start();

        QString text;
        WithNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        exam.Dialog().close();
        QCOMPARE(text, kAbortQuestion);
        QVERIFY(exam.Dialog().isVisible());

        WithNextModal([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            box->button(QMessageBox::Yes)->click();
        });
        exam.Dialog().close();
        QVERIFY(!exam.Dialog().isVisible());
        QVERIFY(!QFile::exists(exam.ReportPath()));
    }

    // The last question runs out while the Cancel confirmation is up: the report is written, so the box
    // closes as No before the result window opens, and the dialog stays.
    void cancelConfirmationClosesWhenTheTestEndsBehindIt() {
        Exam exam({Question("only", 2)});
        QVERIFY(exam.Open());
        exam.Start();
        exam.Tick();

        bool resultShownUnderTheBox = true;
        WithNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            QVERIFY(QMetaObject::invokeMethod(&exam.Dialog(), "OnTimer", Qt::DirectConnection));
            resultShownUnderTheBox = box->isVisible();
            if (box->isVisible()) {
                box->button(QMessageBox::No)->click();
            }
        });
        exam.Dialog().close();
        QVERIFY(!resultShownUnderTheBox);
        QVERIFY(exam.Dialog().isVisible());
        QVERIFY(exam.ShownResult() != nullptr);
        QVERIFY(QFile::exists(exam.ReportPath()));
        exam.Dialog().done(QDialog::Accepted);
    }

    // Ctrl+Plus, Ctrl+Minus and Ctrl+0 scale the whole dialog, up to twice its own size: texts, hint,
    // buttons and the answers' check boxes alike.
    void zoomScalesTheWholeDialog() {
        Exam exam({Question("first", 60, {"a", "b"})});
        QVERIFY(exam.Open());
        exam.Start();
        const qreal own = exam.Dialog().font().pointSizeF();
        CAnswerListBox& list = exam.List();
        QWidget* hint = exam.Find<QWidget>("IDC_HINT");
        QWidget* answer = exam.Find<QWidget>("IDC_ANSWER");
        const int itemHeight = list.visualItemRect(list.item(0)).height();
        const int hintHeight = hint->height();
        const QSize buttonSize = answer->sizeHint();
        // Through the window, as a keyboard would: shortcuts are matched there.
        const auto press = [&](QKeySequence keys, int times) {
            for (int i = 0; i < times; ++i) {
                QTest::keySequence(exam.Dialog().windowHandle(), keys);
            }
        };
        const auto expectScale = [&](qreal factor) {
            for (const char* id : {"IDC_QUESTION_TEXT", "IDC_ANSWER_LIST", "IDC_HINT", "IDC_ANSWER", "IDC_TIME_LEFT"}) {
                QCOMPARE(exam.Find<QWidget>(id)->font().pointSizeF(), own * factor);
            }
            QCOMPARE(list.GetCheckBoxScale(), qRound(factor * 100));
        };

        press(QKeySequence::ZoomIn, 3);
        expectScale(1.3);
        QTRY_VERIFY(list.visualItemRect(list.item(0)).height() > itemHeight);
        press(QKeySequence::ZoomOut, 1);
        expectScale(1.2);
        press(QKeySequence(Qt::CTRL | Qt::Key_Equal), 20);
        expectScale(2);
        QVERIFY(answer->sizeHint().height() > buttonSize.height());
        QTRY_VERIFY(hint->height() > hintHeight);
        press(QKeySequence(Qt::CTRL | Qt::Key_0), 1);
        expectScale(1);
        press(QKeySequence::ZoomOut, 2);
        expectScale(1);
        QTRY_COMPARE(list.visualItemRect(list.item(0)).height(), itemHeight);
        QTRY_COMPARE(hint->height(), hintHeight);
        QCOMPARE(answer->sizeHint(), buttonSize);
    }

    void enterPressesTheFocusedButtonElseStarts() {
        Exam exam({Question("first"), Question("second"), Question("third")});
        QVERIFY(exam.Open());

        exam.List().setFocus();
        QTest::keyClick(&exam.List(), Qt::Key_Return);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("first"));

        auto* hint = exam.Find<QPlainTextEdit>("IDC_HINT");
        hint->setFocus();
        QTest::keyClick(hint, Qt::Key_Enter);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("second"));
        QCOMPARE(exam.Text("IDC_HINT"), kSingleHint);

        auto* back = exam.Find<QPushButton>("IDC_BACK");
        back->setFocus();
        QTest::keyClick(back, Qt::Key_Return);
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("first"));

        exam.List().item(0)->setCheckState(Qt::Checked);
        auto* answer = exam.Find<QPushButton>("IDC_ANSWER");
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(exam.Test().GetQuestion(0)->GetGivenMask(), 4U);

        MessageRecorder recorder;
        recorder.QueueAnswer(QMessageBox::Yes);
        auto* cancel = exam.Find<QPushButton>("IDCANCEL");
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(recorder.Texts(), QStringList{kAbortQuestion});
        QVERIFY(!exam.Dialog().isVisible());
    }

    // A resumed sitting has its participant already: the window opens without the participant dialog
    // and says how to go on, as before a new start.
    void aResumedSittingSaysHowToBegin() {
        Exam exam({Question("first"), Question("second")});
        exam.Session().SetEntries({"N", "G", "7"});
        QVERIFY(exam.Open());
        QCOMPARE(exam.Text("IDC_HINT"), kStartText);
        QCOMPARE(exam.List().accessibleDescription(), kStartText);
        exam.Dialog().done(QDialog::Rejected);
    }

    // The question's first second is counted a second after it appeared, not whenever the clock last
    // ticked.
    void theClockStartsWithTheQuestion() {
        Exam exam({Question("first"), Question("second")});
        QVERIFY(exam.Open());
        auto* timer = exam.Dialog().findChild<QTimer*>(QStringLiteral("IDT_TICK"));
        timer->start();
        exam.Start();
        QTest::qWait(500);
        exam.Next();
        QVERIFY2(timer->remainingTime() > 800, qPrintable(QString::number(timer->remainingTime())));
        timer->stop();
        exam.Dialog().done(QDialog::Rejected);
    }

    // A second Enter carried over from the participant dialog starts the test instead of closing it.
    void enterRightAfterOpeningStarts() {
        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        QTest::keyClick(exam.Dialog().focusWidget(), Qt::Key_Return);
        QVERIFY(exam.Dialog().isVisible());
        QCOMPARE(exam.Test().GetCurrentIndex(), 0);
    }

    void escapeRightAfterOpeningCloses() {
        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        QTest::keyClick(exam.Dialog().focusWidget(), Qt::Key_Escape);
        QVERIFY(!exam.Dialog().isVisible());
        QCOMPARE(exam.Test().GetCurrentIndex(), -1);
    }

    // F10 and a lone Alt put the keyboard on the menu command; Enter or Space gives it, Escape goes back.
    void menuCommandByKeys_data() {
        QTest::addColumn<Qt::Key>("reach");
        QTest::addColumn<Qt::Key>("press");
        QTest::addColumn<int>("shownIndex");
        QTest::newRow("F10, Enter") << Qt::Key_F10 << Qt::Key_Return << 0;
        QTest::newRow("F10, Space") << Qt::Key_F10 << Qt::Key_Space << 0;
        QTest::newRow("Alt, Enter") << Qt::Key_Alt << Qt::Key_Return << 0;
        QTest::newRow("F10, Escape") << Qt::Key_F10 << Qt::Key_Escape << -1;
    }

    void menuCommandByKeys() {
        QFETCH(Qt::Key, reach);
        QFETCH(Qt::Key, press);
        QFETCH(int, shownIndex);
        Exam exam({Question("only")});
        QVERIFY(exam.Open());
        auto* menuBar = exam.Dialog().findChild<QMenuBar*>(QStringLiteral("IDR_EXAM_MENU"));
        const Qt::KeyboardModifiers modifiers = reach == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier;
        QTest::keyPress(exam.Dialog().focusWidget(), reach, modifiers);
        QTest::keyRelease(exam.Dialog().focusWidget(), reach, modifiers);
        QCOMPARE(exam.Dialog().focusWidget(), menuBar);
        QCOMPARE(menuBar->activeAction(), menuBar->actions().front());
        QTest::keyClick(menuBar, press);
        QCOMPARE(exam.Dialog().focusWidget(), &exam.List());
        QVERIFY(exam.Dialog().isVisible());
        QCOMPARE(exam.Test().GetCurrentIndex(), shownIndex);
        exam.Dialog().done(QDialog::Rejected);
    }

    void participantCancelEndsWithoutATest() {
        Exam exam({Question("only")});
        bool mainDialogShown = false;
        WithNextModal([&](QWidget* modal) {
            auto* participant = qobject_cast<CParticipantDlg*>(modal);
            QVERIFY(participant != nullptr);
            mainDialogShown = exam.Dialog().isVisible();
            QTest::keyClick(participant, Qt::Key_Escape);
        });
        QCOMPARE(exam.Dialog().exec(), int(QDialog::Rejected));
        QVERIFY(!mainDialogShown);
        QVERIFY(!exam.Dialog().isVisible());
        QCOMPARE(exam.Test().GetCurrentIndex(), -1);
        QVERIFY(!QFile::exists(exam.ReportPath()));
    }

    void menuCommandStarts() {
        Exam exam({Question("first")});
        QVERIFY(exam.Open());
        exam.Dialog().findChild<QAction*>(QStringLiteral("ID_START_TEST"))->trigger();
        QCOMPARE(exam.Text("IDC_QUESTION_TEXT"), QStringLiteral("first"));
        MessageRecorder recorder;
        recorder.QueueAnswer(QMessageBox::Yes);
        exam.Dialog().reject();
    }
};

QTEST_MAIN(CExamDlgTest)
#include "CExamDlgTest.moc"
