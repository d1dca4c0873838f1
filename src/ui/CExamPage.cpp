// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CExamPage.h"

#include "model/CQuestion.h"
#include "ui/ExamForm.h"
#include "ui/FormFont.h"
#include "ui_CExamDlg.h"

namespace tirvald {

CExamPage::CExamPage(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CExamDlg>()) {
    SetUpForm(*m_ui, *this);
    StyleExamForm(*m_ui);
    FitHintBox(*m_ui);
}

CExamPage::~CExamPage() = default;

void CExamPage::ShowQuestion(const CQuestion& question, int number, int count) {
    // The answers' correctness takes the place of the kept ticks the exam passes to DrawQuestion,
    // so each correct answer is drawn ticked.
    std::vector<bool> correct;
    for (int index = 0; index < question.GetAnswerCount(); ++index) {
        correct.push_back(question.IsAnswerCorrect(index));
    }
    DrawQuestion(*m_ui, question, correct);
    // Written as the exam's counter writes it: question 3 of 20 reads "3:20".
    m_ui->IDC_QUESTION_NUMBER->setText(QStringLiteral("%1:%2").arg(number).arg(count));
    // The question's own remaining seconds, shown once, since no clock counts them here.
    m_ui->IDC_TIME_LEFT->setText(QString::number(question.GetRemainingTime()));
}

} // namespace tirvald
