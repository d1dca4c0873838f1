// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CExamDlg.h"

#include "qtcodec/Windows1251Text.h"
#include "results/ReportTexts.h"
#include "session/ExamSession.h"
#include "ui/CAboutDlg.h"
#include "ui/CMessageBox.h"
#include "ui/CResultFrame.h"
#include "ui/ExamForm.h"
#include "ui/FormFont.h"
#include "ui/Resources.h"
#include "ui_CExamDlg.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace tirvald {

namespace {

const QString kWarningText = QStringLiteral("ВНИМАНИЕ!! Осталось меньше 10 секунд!!!");
const QString kStartText = QStringLiteral("Нажмите Enter, чтобы начать тестирование");
const QString kTimedOutText = QStringLiteral("Время на предыдущий вопрос истекло.");
const QString kEmptyAnswerQuestion = QStringLiteral("Ни один ответ не отмечен. Ответить так?");

// Rewriting a box with the same text would still tell a screen reader that it changed.
void SetTextIfChanged(QLineEdit& box, const QString& text) {
    if (box.text() != text) {
        box.setText(text);
    }
}

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key held down: its repeats must not carry a command on to the next question.
bool IsRepeatedKey(const QEvent* event) {
    return event->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->isAutoRepeat();
}

// What can tick an answer in the list: a click, or Space on the item with the caret.
bool IsTickInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    default:
        return false;
    }
}

// One step on; past the end the bar starts again from the beginning.
void StepBar(QProgressBar& bar) {
    const int next = bar.value() + 1;
    bar.setValue(next > bar.maximum() ? bar.minimum() : next);
}

} // namespace

CExamDlg::CExamDlg(ExamSession& session, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CExamDlg>())
    , m_session(session)
    , m_participantDlg(this)
    , m_tickTimer(this) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The window grows: more room goes to the question and the answers.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_tickTimer.setObjectName(QStringLiteral("IDT_TICK"));
    m_tickTimer.setInterval(kTickMilliseconds);
    connect(&m_tickTimer, &QTimer::timeout, this, &CExamDlg::OnTimer);
}

CExamDlg::~CExamDlg() {
    // Hiding the dialog as it goes moves the focus, which must not reach the controls already gone.
    disconnect(m_focusWatch);
}

void CExamDlg::BuildWindow() {
    SetUpForm(*m_ui, *this);

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("IDR_EXAM_MENU"));
    menuBar->setAccessibleName(QStringLiteral("Меню"));
    QAction* start = menuBar->addAction(QStringLiteral("&Начать тестирование"));
    start->setObjectName(QStringLiteral("ID_START_TEST"));
    connect(start, &QAction::triggered, this, &CExamDlg::OnStart);
    m_ui->dialogLayout->setMenuBar(menuBar);
    // F10 and a lone Alt put the keyboard on the menu command (see keyPressEvent); Enter or Space there
    // gives it, Escape goes back.
    m_menuBar = menuBar;
    menuBar->installEventFilter(this);
    // F2 says the time left wherever the focus is; a shortcut, as the answer list would take the key.
    auto* timeLeft = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(timeLeft, &QShortcut::activated, this, &CExamDlg::AnnounceTimeLeft);
    // An announcement is no part of what a control is: read again later, it would be out of date.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old != nullptr && old == m_announcedOn) {
            EndAnnouncement();
        }
    });

    StyleExamForm(*m_ui);
    // Until the start, the window says how to begin; the answer list, which has the focus, says it too.
    m_ui->IDC_HINT->setPlainText(kStartText);
    m_listDescription = kStartText;
    m_ui->IDC_ANSWER_LIST->setAccessibleDescription(m_listDescription);
    m_ownFont = font();
    FitHintBox(*m_ui);
    // Enter in the text boxes is the start command, as everywhere but on a push button.
    m_ui->IDC_QUESTION_TEXT->installEventFilter(this);
    // Ticks in the list pass the session's grace after a time-out, like the commands: by click and
    // Space through the event filter, through assistive technology by the list's gate.
    m_ui->IDC_ANSWER_LIST->installEventFilter(this);
    m_ui->IDC_ANSWER_LIST->viewport()->installEventFilter(this);
    m_ui->IDC_ANSWER_LIST->SetTickGate([this] { return m_session.AcceptsInput(); });
    // Every tick stays with its question while the question is open.
    connect(m_ui->IDC_ANSWER_LIST, &QListWidget::itemChanged, this,
            [this] { m_session.KeepTicks(m_ui->IDC_ANSWER_LIST->Ticks()); });

    connect(m_ui->IDCANCEL, &QPushButton::clicked, this, &CExamDlg::reject);
    connect(m_ui->IDC_BACK, &QPushButton::clicked, this, &CExamDlg::OnBack);
    connect(m_ui->IDC_NEXT, &QPushButton::clicked, this, &CExamDlg::OnNext);
    connect(m_ui->IDC_ANSWER, &QPushButton::clicked, this, &CExamDlg::OnAnswer);
    SetNavigationVisible(false);
    const std::pair<QKeySequence, int> zooms[] = {
        {QKeySequence::ZoomIn, kZoomStepPercent},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), kZoomStepPercent},
        {QKeySequence::ZoomOut, -kZoomStepPercent},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 0},
    };
    for (const auto& [keys, step] : zooms) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, step] { Zoom(step == 0 ? 100 : m_zoomPercent + step); });
    }
}

int CExamDlg::exec() {
    if (!OnInitDialog()) {
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool CExamDlg::OnInitDialog() {
    // A resumed sitting has its participant already.
    if (!m_session.HasEntries()) {
        if (m_participantDlg.exec() != QDialog::Accepted) {
            return false;
        }
        m_session.SetEntries({m_participantDlg.GetName(), m_participantDlg.GetGroup(), m_participantDlg.GetCode()});
    }
    BuildWindow();
    m_tickTimer.start();
    AddAboutEntry(*this, AboutEntryText(), [this](int commandId) { OnSysCommand(commandId); });
    setWindowIcon(ApplicationIcon());
    // A resumed sitting's overall clock goes on from where it stopped.
    SetBar(*m_ui->IDC_PROGRESS_TOTAL, m_session.GetTest().GetTotalTime(), m_session.GetTest().GetElapsedTime());
    m_pResultFrame = new CResultFrame(this);
    // Enter and Escape on the result close the program, as closing this dialog does.
    connect(m_pResultFrame, &CResultFrame::Dismissed, this, &CExamDlg::reject);
    // Its own size where it fits; on a small screen or at a large scale no more than the screen, where
    // the controls scroll.
    if (const QScreen* shownOn = screen()) {
        resize(size().boundedTo(shownOn->availableGeometry().size()));
    }
    // On the answer list Enter is the start command; a second Enter from the participant dialog must not
    // land on Cancel and lose the entries.
    m_ui->IDC_ANSWER_LIST->setFocus();
    return true;
}

void CExamDlg::OnStart() {
    const SessionStep step = m_session.Start();
    Draw(step);
    if (step.event == SessionEvent::QuestionShown) {
        SetNavigationVisible(true);
    }
}

void CExamDlg::OnNext() {
    Draw(m_session.Next());
}

void CExamDlg::OnBack() {
    Draw(m_session.Back());
}

void CExamDlg::OnAnswer() {
    if (!m_session.AcceptsInput()) {
        return;
    }
    const QList<bool> ticks = m_ui->IDC_ANSWER_LIST->Ticks();
    if (m_session.NeedsConfirmation(ticks)) {
        const CQuestion* asked = m_session.GetCurrentQuestion();
        // The clock runs on behind the question: an answer meant for a question that has gone since
        // (run out, or the test ended) is not given to another.
        if (CMessageBox::Show(this, QMessageBox::Question, kEmptyAnswerQuestion, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes ||
            m_session.GetCurrentQuestion() != asked) {
            return;
        }
    }
    Draw(m_session.Answer(ticks));
}

void CExamDlg::OnEnterOnList() {
    // Ticks made and Enter pressed is how an answer is given on a check list; moving on instead would
    // leave them unanswered, to be lost when the question runs out.
    if (m_session.GetCurrentQuestion() != nullptr && m_ui->IDC_ANSWER_LIST->Ticks().contains(true)) {
        OnAnswer();
    } else {
        OnStart();
    }
}

void CExamDlg::OnTimer() {
    const SessionStep step = m_session.Tick();
    if (step.event == SessionEvent::Nothing) {
        return;
    }
    StepBar(*m_ui->IDC_PROGRESS_TOTAL);
    StepBar(*m_ui->IDC_PROGRESS_QUESTION);
    Draw(step);
    // A new question has been drawn whole; the one that stays needs its count and warning.
    const CQuestion* question = m_session.GetCurrentQuestion();
    if (step.event == SessionEvent::Counted && question != nullptr && ShowPosition(*question)) {
        Announce(kWarningText);
    }
}

bool CExamDlg::ShowPosition(const CQuestion& question) {
    const CTest& test = m_session.GetTest();
    SetTextIfChanged(*m_ui->IDC_TIME_LEFT, QString::number(question.GetRemainingTime()));
    SetTextIfChanged(*m_ui->IDC_QUESTION_NUMBER, QString::number(test.GetCurrentIndex() + 1) + QLatin1Char(':') +
                                                     QString::number(test.GetQuestionCount()));
    const bool warning = m_session.WarnsNow();
    if (warning != m_warningNotice) {
        m_warningNotice = warning;
        ShowNotices();
    }
    // Said once for each question, when it first comes; the notice itself is not read out on each change.
    if (!warning || m_warnedQuestions.contains(test.GetCurrentIndex())) {
        return false;
    }
    m_warnedQuestions.insert(test.GetCurrentIndex());
    return true;
}

void CExamDlg::ShowNotices() {
    QStringList notices;
    if (m_timedOutNotice) {
        notices.append(kTimedOutText);
    }
    if (m_warningNotice) {
        notices.append(kWarningText);
    }
    if (m_ui->IDC_NOTICE->toPlainText() != notices.join(QLatin1Char('\n'))) {
        m_ui->IDC_NOTICE->setPlainText(notices.join(QLatin1Char('\n')));
    }
}

void CExamDlg::AnnounceTimeLeft() {
    const CQuestion* question = m_session.GetCurrentQuestion();
    Announce(question == nullptr ? QStringLiteral("Тестирование не идёт")
                                 : QStringLiteral("Осталось секунд на вопрос: %1").arg(question->GetRemainingTime()));
}

void CExamDlg::Announce(const QString& text) {
    // A screen reader reads out a change of the focused control's description; the answer list keeps the
    // question's type in front of what is said.
    QWidget* target = focusWidget() != nullptr ? focusWidget() : m_ui->IDC_ANSWER_LIST;
    if (target != m_announcedOn) {
        EndAnnouncement();
        m_announcedOn = target;
        m_descriptionBeforeAnnouncement = target->accessibleDescription();
    }
    QString base;
    if (target == m_ui->IDC_ANSWER_LIST) {
        // The hint may end with its own full stop.
        base = m_listDescription;
        if (!base.endsWith(QLatin1Char('.'))) {
            base += QLatin1Char('.');
        }
        base += QLatin1Char(' ');
    }
    target->setAccessibleDescription(base + text);
}

void CExamDlg::EndAnnouncement() {
    // The list's own description is the type of the question on display, which may have changed since.
    if (m_announcedOn != nullptr) {
        m_announcedOn->setAccessibleDescription(
            m_announcedOn == m_ui->IDC_ANSWER_LIST ? m_listDescription : m_descriptionBeforeAnnouncement);
    }
    m_announcedOn = nullptr;
}

void CExamDlg::OnSysCommand(int commandId) {
    if ((commandId & 0xFFF0) == kAboutCommand) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CExamDlg::reject() {
    if (!m_session.IsInProgress()) {
        QDialog::reject();
        return;
    }
    if (CMessageBox::Show(this, QMessageBox::Question,
                          QStringLiteral("Прервать тестирование? Результаты не будут сохранены."),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
        done(kAbandoned);
    }
}

void CExamDlg::keyPressEvent(QKeyEvent* event) {
    m_altAlone = event->key() == Qt::Key_Alt && event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        FocusMenu();
        return;
    }
    if (IsEnterKey(event)) {
        if (IsRepeatedKey(event)) {
            return;
        }
        // Enter presses the push button that has the focus; anywhere else it is the start command.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            OnStart();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void CExamDlg::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Alt && std::exchange(m_altAlone, false)) {
        FocusMenu();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void CExamDlg::FocusMenu() {
    m_focusBeforeMenu = focusWidget();
    m_menuBar->setActiveAction(m_menuBar->actions().front());
    m_menuBar->setFocus(Qt::MenuBarFocusReason);
}

bool CExamDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_menuBar) {
        return MenuBarKey(event);
    }
    const CAnswerListBox* list = m_ui->IDC_ANSWER_LIST;
    if ((watched == list || watched == list->viewport()) && IsTickInput(event) && !m_session.AcceptsInput()) {
        return true;
    }
    if (IsEnterKey(event)) {
        if (IsRepeatedKey(event)) {
            return true;
        }
        if (watched == list) {
            OnEnterOnList();
        } else {
            OnStart();
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CExamDlg::MenuBarKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool give = IsEnterKey(event) || key == Qt::Key_Space;
    if (!give && key != Qt::Key_Escape && key != Qt::Key_F10 && key != Qt::Key_Tab) {
        return false;
    }
    QAction* active = m_menuBar->activeAction();
    m_menuBar->setActiveAction(nullptr);
    (m_focusBeforeMenu != nullptr ? m_focusBeforeMenu.data() : m_ui->IDC_ANSWER_LIST)->setFocus();
    if (give && active != nullptr) {
        active->trigger();
    }
    return true;
}

void CExamDlg::contextMenuEvent(QContextMenuEvent* event) {
    if (auto* systemMenu = findChild<QMenu*>(QStringLiteral("IDR_SYSTEM_MENU"), Qt::FindDirectChildrenOnly)) {
        systemMenu->exec(event->globalPos());
    }
}

void CExamDlg::done(int result) {
    // The result window belongs to this dialog and goes with it.
    if (m_pResultFrame != nullptr) {
        m_pResultFrame->close();
    }
    QDialog::done(result);
}

void CExamDlg::Draw(const SessionStep& step) {
    switch (step.event) {
    case SessionEvent::Nothing:
    case SessionEvent::Counted:
        break;
    case SessionEvent::QuestionShown:
    case SessionEvent::TimedOut:
        ShowCurrentQuestion(step.event == SessionEvent::TimedOut);
        break;
    case SessionEvent::TestEnded:
        ShowResult();
        if (!step.notice.empty()) {
            CMessageBox::Show(this, QMessageBox::Warning, FromWindows1251(step.notice));
        }
        break;
    case SessionEvent::ReportFailed:
        // The session keeps the answers; the start command tries the end of the test again.
        CMessageBox::Show(
            this, QMessageBox::Critical,
            FromWindows1251(step.reportError ? step.reportError->what() : "") +
                (step.notice.empty() ? QString() : QStringLiteral("\n\n") + FromWindows1251(step.notice)));
        break;
    }
}

void CExamDlg::ShowCurrentQuestion(bool timedOut) {
    const CQuestion* question = m_session.GetCurrentQuestion();
    if (question == nullptr) {
        return;
    }
    // The question's seconds are counted from when it is shown, not from whenever the clock last ticked.
    if (m_tickTimer.isActive()) {
        m_tickTimer.start();
    }
    m_listDescription = HintFor(question->GetType());
    m_ui->IDC_ANSWER_LIST->setAccessibleDescription(m_listDescription);
    DrawQuestion(*m_ui, *question, m_session.GetKeptTicks());
    m_timedOutNotice = timedOut;
    const bool warn = ShowPosition(*question);
    ShowNotices();

    // A screen reader hears what the eye sees change: the time-out, the new question, the warning.
    QStringList said;
    if (timedOut) {
        said.append(kTimedOutText);
    }
    const CTest& test = m_session.GetTest();
    said.append(QStringLiteral("Вопрос %1 из %2. %3")
                    .arg(test.GetCurrentIndex() + 1)
                    .arg(test.GetQuestionCount())
                    .arg(m_ui->IDC_QUESTION_TEXT->Text()));
    if (warn) {
        said.append(kWarningText);
    }
    Announce(said.join(QLatin1Char(' ')));
}

void CExamDlg::ShowResult() {
    // The Cancel confirmation, if the test ended behind it, would now say something false: it closes
    // as No before the result opens.
    for (QMessageBox* question : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (question->isVisible()) {
            question->done(QMessageBox::No);
        }
    }
    SetNavigationVisible(false);
    // The finished question does not stay behind the result as if it were still open.
    m_ui->IDC_QUESTION_TEXT->SetText({});
    m_ui->IDC_HINT->clear();
    m_ui->IDC_ANSWER_LIST->ClearAnswers();
    m_ui->IDC_QUESTION_NUMBER->clear();
    m_ui->IDC_TIME_LEFT->clear();
    m_timedOutNotice = false;
    m_warningNotice = false;
    ShowNotices();
    m_listDescription.clear();
    m_ui->IDC_ANSWER_LIST->setAccessibleDescription(m_listDescription);
    const std::array<std::string, 4> lines = GetSummaryLines(m_session.GetTest());
    if (m_pResultFrame != nullptr) {
        m_pResultFrame->setWindowTitle(QStringLiteral("Результаты:"));
        m_pResultFrame->SetLines(lines[0], lines[1], lines[2], lines[3]);
        m_pResultFrame->show();
    }
}

void CExamDlg::Zoom(int percent) {
    m_zoomPercent = std::clamp(percent, 100, kLargestZoomPercent);
    QFont zoomed = m_ownFont;
    zoomed.setPointSizeF(m_ownFont.pointSizeF() * m_zoomPercent / 100);
    setFont(zoomed);
    // The notices keep their weight.
    QFont bold = zoomed;
    bold.setBold(true);
    m_ui->IDC_NOTICE->setFont(bold);
    m_ui->IDC_ANSWER_LIST->SetCheckBoxScale(m_zoomPercent);
    FitHintBox(*m_ui);
}

void CExamDlg::SetNavigationVisible(bool visible) {
    for (QPushButton* button : {m_ui->IDC_BACK, m_ui->IDC_ANSWER, m_ui->IDC_NEXT}) {
        button->setVisible(visible);
    }
}

} // namespace tirvald
