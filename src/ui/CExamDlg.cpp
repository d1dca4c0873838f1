// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CExamDlg.h"

#include "files/FileError.h"
#include "model/CQuestion.h"
#include "model/CTest.h"
#include "ui/CAboutDlg.h"
#include "ui/CMessageBox.h"
#include "ui/CResultFrame.h"
#include "ui/Resources.h"
#include "ui/Windows1251Text.h"
#include "ui_CExamDlg.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <string>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX // std::max and std::clamp, not the system's macros
#endif
#include <windows.h>
#endif

namespace tirvald {

namespace {

QString HintFor(int answerType) {
    switch (answerType) {
    case kTypeSingleAnswer:
        return QStringLiteral("Укажите ТОЛЬКО один ответ");
    case kTypeSeveralAnswers:
        return QStringLiteral("Возможно в вопросе НЕСКОЛЬКО ответов. Укажите ВСЕ.");
    default:
        return QStringLiteral("Тип вопроса не определен...");
    }
}

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The bars count whole seconds in a range of 16 bits, as the countdown was designed for.
void SetBar(QProgressBar& bar, int upper, int position) {
    // A bar whose range is empty would turn into a busy indicator; one of a single step shows the same
    // empty bar.
    const int range = std::max(1, upper & 0xFFFF);
    bar.setRange(0, range);
    bar.setValue(std::clamp(position, 0, range));
}

// One step on; past the end the bar starts again from the beginning.
void StepBar(QProgressBar& bar) {
    const int next = bar.value() + 1;
    bar.setValue(next > bar.maximum() ? bar.minimum() : next);
}

} // namespace

CExamDlg::CExamDlg(CTest& test, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CExamDlg>())
    , m_test(test)
    , m_participantDlg(this)
    , m_tickTimer(this) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("IDR_EXAM_MENU"));
    QAction* start = menuBar->addAction(QStringLiteral("Начать тестирование"));
    start->setObjectName(QStringLiteral("ID_START_TEST"));
    connect(start, &QAction::triggered, this, &CExamDlg::OnStart);
    m_ui->dialogLayout->setMenuBar(menuBar);

    QTextOption centred = m_ui->IDC_HINT->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    m_ui->IDC_HINT->document()->setDefaultTextOption(centred);
    // Enter in the text boxes is the start command, as everywhere but on a push button.
    m_ui->IDC_HINT->installEventFilter(this);
    m_ui->IDC_QUESTION_TEXT->installEventFilter(this);

    connect(m_ui->IDCANCEL, &QPushButton::clicked, this, &CExamDlg::reject);
    connect(m_ui->IDC_BACK, &QPushButton::clicked, this, &CExamDlg::OnBack);
    connect(m_ui->IDC_NEXT, &QPushButton::clicked, this, &CExamDlg::OnNext);
    connect(m_ui->IDC_ANSWER, &QPushButton::clicked, this, &CExamDlg::OnAnswer);
    SetNavigationVisible(false);
    m_tickTimer.setObjectName(QStringLiteral("IDT_TICK"));
    m_tickTimer.setInterval(kTickMilliseconds);
    connect(&m_tickTimer, &QTimer::timeout, this, &CExamDlg::OnTimer);
}

CExamDlg::~CExamDlg() = default;

int CExamDlg::exec() {
    if (!OnInitDialog()) {
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool CExamDlg::OnInitDialog() {
    if (m_participantDlg.exec() != QDialog::Accepted) {
        return false;
    }
    m_tickTimer.start();
    AddAboutEntry();
    setWindowIcon(ApplicationIcon());
    SetBar(*m_ui->IDC_PROGRESS_TOTAL, m_test.GetTotalTime(), 0);
    m_pResultFrame = new CResultFrame(this);
    m_ui->IDCANCEL->setFocus();
    return true;
}

void CExamDlg::OnStart() {
    if (m_finished) {
        return;
    }
    m_started = true;
    m_pCurrentQuestion = m_test.NextOpenQuestion();
    ShowCurrentQuestion();
    if (m_pCurrentQuestion != nullptr) {
        SetNavigationVisible(true);
    }
}

void CExamDlg::OnNext() {
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    m_pCurrentQuestion = m_test.NextOpenQuestion();
    ShowCurrentQuestion();
}

void CExamDlg::OnBack() {
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    m_pCurrentQuestion = m_test.PrevOpenQuestion();
    ShowCurrentQuestion();
}

void CExamDlg::OnAnswer() {
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    const CAnswerListBox& list = *m_ui->IDC_ANSWER_LIST;
    QList<bool> ticks;
    for (int i = 0; i < list.count(); ++i) {
        ticks.append(list.IsTicked(i));
    }
    m_pCurrentQuestion->SetGivenAnswers(ticks);
    m_pCurrentQuestion = m_test.NextOpenQuestion();
    ShowCurrentQuestion();
}

void CExamDlg::OnTimer() {
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    m_pCurrentQuestion->AddElapsed(1);
    StepBar(*m_ui->IDC_PROGRESS_TOTAL);
    StepBar(*m_ui->IDC_PROGRESS_QUESTION);
    if (m_pCurrentQuestion->GetElapsed() >= m_pCurrentQuestion->GetTimeLimit()) {
        OnNext();
    }
    if (m_pCurrentQuestion == nullptr) {
        return;
    }
    const int remaining = m_pCurrentQuestion->GetTimeLimit() - m_pCurrentQuestion->GetElapsed();
    if (remaining <= kWarningSeconds) {
        m_ui->IDC_HINT->setPlainText(QStringLiteral("ВНИМАНИЕ!! Осталось меньше 10 секунд!!!"));
    }
    m_ui->IDC_TIME_LEFT->setText(QString::number(remaining));
    m_ui->IDC_QUESTION_NUMBER->setText(QString::number(m_test.GetCurrentIndex() + 1) + QLatin1Char(':') +
                                       FromWindows1251(m_test.GetAskedText()));
}

void CExamDlg::OnSysCommand(int commandId) {
    if ((commandId & 0xFFF0) == kAboutCommand) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CExamDlg::reject() {
    if (IsTestRunning() && CMessageBox::Show(this, QMessageBox::Question,
                                             QStringLiteral("Прервать тестирование? Результаты не будут сохранены."),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    QDialog::reject();
}

void CExamDlg::keyPressEvent(QKeyEvent* event) {
    if (IsEnterKey(event)) {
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

bool CExamDlg::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnterKey(event)) {
        OnStart();
        return true;
    }
    return QDialog::eventFilter(watched, event);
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

void CExamDlg::ShowCurrentQuestion() {
    if (m_pCurrentQuestion == nullptr) {
        EndTest();
        return;
    }
    const CQuestion& question = *m_pCurrentQuestion;
    m_ui->IDC_QUESTION_TEXT->setPlainText(FromWindows1251(question.GetText()));
    m_ui->IDC_HINT->setPlainText(HintFor(question.GetType()));
    CAnswerListBox& list = *m_ui->IDC_ANSWER_LIST;
    list.clear();
    for (int i = 0; i < question.GetAnswerCount(); ++i) {
        list.AddAnswer(FromWindows1251(question.GetAnswerText(i)));
    }
    SetBar(*m_ui->IDC_PROGRESS_QUESTION, question.GetTimeLimit(), question.GetElapsed());
}

void CExamDlg::EndTest() {
    try {
        m_test.WriteReport(m_participantDlg.GetName(), m_participantDlg.GetGroup(), m_participantDlg.GetCode());
    } catch (const FileError& error) {
        // The answers stay as they are: the start command tries the end of the test again.
        CMessageBox::Show(this, QMessageBox::Critical, FromWindows1251(error.what()));
        return;
    }
    m_finished = true;
    SetNavigationVisible(false);
    const std::array<std::string, 4> lines = m_test.GetSummaryLines();
    if (m_pResultFrame != nullptr) {
        m_pResultFrame->setWindowTitle(QStringLiteral("Результаты:"));
        m_pResultFrame->SetLines(lines[0], lines[1], lines[2], lines[3]);
        m_pResultFrame->show();
    }
}

void CExamDlg::SetNavigationVisible(bool visible) {
    for (QPushButton* button : {m_ui->IDC_BACK, m_ui->IDC_ANSWER, m_ui->IDC_NEXT}) {
        button->setVisible(visible);
    }
}

bool CExamDlg::IsTestRunning() const {
    return m_started && !m_finished;
}

#ifdef Q_OS_WIN

void CExamDlg::AddAboutEntry() {
    const QString text = AboutEntryText();
    HMENU systemMenu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (text.isEmpty() || systemMenu == nullptr) {
        return;
    }
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, kAboutCommand, reinterpret_cast<LPCWSTR>(text.utf16()));
}

bool CExamDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (eventType == "windows_generic_MSG" && msg->message == WM_SYSCOMMAND &&
        (msg->wParam & 0xFFF0) == kAboutCommand) {
        OnSysCommand(static_cast<int>(msg->wParam));
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}

#else

void CExamDlg::AddAboutEntry() {
    // No window menu to extend here: the same separator and entry form the dialog's context menu.
    const QString text = AboutEntryText();
    if (text.isEmpty()) {
        return;
    }
    auto* systemMenu = new QMenu(this);
    systemMenu->setObjectName(QStringLiteral("IDR_SYSTEM_MENU"));
    systemMenu->setSeparatorsCollapsible(false);
    systemMenu->addSeparator();
    QAction* about = systemMenu->addAction(text);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(kAboutCommand); });
}

#endif

} // namespace tirvald
