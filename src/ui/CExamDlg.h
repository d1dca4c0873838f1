// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/CParticipantDlg.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace Ui {
class CExamDlg;
}

namespace tirvald {

class CQuestion;
class CResultFrame;
class CTest;

// The main window and driver of a test: it has the participant identify themself, then shows one open
// question at a time with its countdown, moves between the open questions at the participant's command
// or on time-out, and when none is left writes the report and opens the result window.
class CExamDlg final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTickMilliseconds = 1000;
    static constexpr int kWarningSeconds = 10;
    static constexpr int kAboutCommand = 16;

    explicit CExamDlg(CTest& test, QWidget* parent = nullptr);
    ~CExamDlg() override;
    Q_DISABLE_COPY_MOVE(CExamDlg)

    // Runs the participant dialog first; the main dialog opens only when it was accepted.
    int exec() override;
    // Everything before the dialog is shown; false when the participant cancelled.
    bool OnInitDialog();

    // The participant's commands. The start command (menu, Enter) and Next go to the next open question,
    // Back to the previous one; Answer records the ticks first.
    void OnStart();
    void OnNext();
    void OnBack();
    void OnAnswer();
    // One second on the question on display.
    void OnTimer();
    // A command of the window menu; the About entry is 16.
    void OnSysCommand(int commandId);

    // Cancel, Escape and the close box. Before the start and after the end they close at once; while the
    // test runs, results not yet saved, they first ask whether to abandon it.
    void reject() override;
    // Closing the dialog also closes the result window.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    void ShowCurrentQuestion();
    void EndTest();
    void SetNavigationVisible(bool visible);
    void AddAboutEntry();
    bool IsTestRunning() const;

    std::unique_ptr<Ui::CExamDlg> m_ui;
    CTest& m_test;
    CParticipantDlg m_participantDlg;
    QPointer<CResultFrame> m_pResultFrame;
    CQuestion* m_pCurrentQuestion = nullptr;
    QTimer m_tickTimer;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace tirvald
