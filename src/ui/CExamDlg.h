// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/CParticipantDlg.h"
#include "ui/SystemMenu.h"

#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

namespace Ui {
class CExamDlg;
}

namespace tirvald {

class CQuestion;
class CResultFrame;
class ExamSession;
struct SessionStep;

// The main window of a sitting: it has the participant identify themself, then draws the session's
// question, countdown and position, forwards the participant's commands and the clock's seconds to the
// session, and shows what each of them brought about, up to the result window.
class CExamDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTickMilliseconds = 1000;
    // What exec() gives when the participant confirmed abandoning the test under way.
    static constexpr int kAbandoned = 2;
    // Ctrl+Plus and Ctrl+Minus scale the whole dialog (texts, buttons, check boxes) in these steps, from
    // its own size up to twice that; Ctrl+0 gives it back its own size.
    static constexpr int kZoomStepPercent = 10;
    static constexpr int kLargestZoomPercent = 200;

    explicit CExamDlg(ExamSession& session, QWidget* parent = nullptr);
    ~CExamDlg() override;
    Q_DISABLE_COPY_MOVE(CExamDlg)

    // Runs the participant dialog first, unless the session has its entries (a resumed sitting); the main
    // dialog opens only when it was accepted.
    int exec() override;

    // Cancel, Escape and the close box. Before the start and after the end they close at once; while the
    // test runs, results not yet saved, they first ask whether to abandon it.
    void reject() override;
    // Closing the dialog also closes the result window.
    void done(int result) override;

protected:
    // Enter is the start command (on the answer list with ticks made, the answer); F2 says the time
    // left; F10 and a lone Alt reach the menu command. A key held down repeats no command.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
    // Everything before the dialog is shown; false when the participant cancelled.
    bool OnInitDialog();
    // The participant's commands, forwarded to the session: the start command (menu, Enter), Next, Back
    // and Answer with the ticks of the list, confirmed first when nothing is ticked.
    void OnStart();
    void OnNext();
    void OnBack();
    void OnAnswer();
    // One second of the clock.
    void OnTimer();
    // A command of the window menu; the About entry is kAboutCommand.
    void OnSysCommand(int commandId);

private:
    // The window's controls and menu, made only once the participant dialog has been accepted: the
    // participant meets that dialog first, and sooner without them.
    void BuildWindow();
    // Shows what a command or a tick brought about.
    void Draw(const SessionStep& step);
    // Draws the question on display whole: text, hint, answers with their kept ticks, number, time left,
    // warning; `timedOut` when the previous one ran out. Restarts the clock: the question's first second
    // is counted a second after it appeared.
    void ShowCurrentQuestion(bool timedOut);
    // The number and time left of the question on display, and its warning once it has 10 s or less;
    // true when that warning is new for the question and is to be announced.
    bool ShowPosition(const CQuestion& question);
    // The notices beside the hint: that the previous question ran out, that time is short.
    void ShowNotices();
    void ShowResult();
    // Enter on the answer list: the answer when something is ticked, else the start command.
    void OnEnterOnList();
    void SetNavigationVisible(bool visible);
    // Has a screen reader say the text, through the focused control's description, which it keeps
    // until the focus leaves that control.
    void Announce(const QString& text);
    // Gives the control that said the last announcement its own description back.
    void EndAnnouncement();
    void AnnounceTimeLeft();
    void FocusMenu();
    // A key while the menu bar has the keyboard; true when it was taken.
    bool MenuBarKey(QEvent* event);
    void Zoom(int percent);

    std::unique_ptr<Ui::CExamDlg> m_ui;
    ExamSession& m_session;
    CParticipantDlg m_participantDlg;
    QPointer<CResultFrame> m_pResultFrame;
    QTimer m_tickTimer;
    QMenuBar* m_menuBar = nullptr;
    QPointer<QWidget> m_focusBeforeMenu;
    bool m_altAlone = false;
    // What the answer list says about the question on display (its type).
    QString m_listDescription;
    // The control whose description says the last announcement, and its own description.
    QPointer<QWidget> m_announcedOn;
    QMetaObject::Connection m_focusWatch;
    QString m_descriptionBeforeAnnouncement;
    // The questions, by index, whose warning has been announced.
    QSet<int> m_warnedQuestions;
    // What the notices beside the hint say now.
    bool m_timedOutNotice = false;
    bool m_warningNotice = false;
    int m_zoomPercent = 100;
    // The dialog's font at its own size.
    QFont m_ownFont;
};

} // namespace tirvald
