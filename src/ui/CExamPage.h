// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class CExamDlg;
}

namespace tirvald {

class CQuestion;

// The main dialog's form with one question drawn as a participant meets it, its correct answers
// ticked: an author's preview of a question, with no sitting behind it. It draws; it takes no
// answer and runs no clock.
class CExamPage final : public QDialog {
    Q_OBJECT

public:
    explicit CExamPage(QWidget* parent = nullptr);
    ~CExamPage() override;
    Q_DISABLE_COPY_MOVE(CExamPage)

    // Draws `question`, number `number` of `count`, with its whole time left.
    void ShowQuestion(const CQuestion& question, int number, int count);

private:
    std::unique_ptr<Ui::CExamDlg> m_ui;
};

} // namespace tirvald
