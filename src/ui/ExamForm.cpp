// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ExamForm.h"

#include "qtcodec/Windows1251Text.h"
#include "ui_CExamDlg.h"

#include <algorithm>
#include <cmath>

namespace tirvald {

namespace {

// The notices beside the hint stand out by weight as well as by colour.
constexpr QColor kNoticeColour{176, 0, 0};
// The hint box's least height.
constexpr int kOwnHintHeight = 31;

} // namespace

QString HintFor(AnswerType answerType) {
    switch (answerType) {
    case AnswerType::SingleAnswer:
        return QStringLiteral("Укажите ТОЛЬКО один ответ");
    case AnswerType::SeveralAnswers:
        return QStringLiteral("Возможно в вопросе НЕСКОЛЬКО ответов. Укажите ВСЕ.");
    default:
        return QStringLiteral("Тип вопроса не определен...");
    }
}

void StyleExamForm(Ui::CExamDlg& form) {
    QTextOption centred = form.IDC_HINT->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    form.IDC_HINT->document()->setDefaultTextOption(centred);
    QPlainTextEdit& notice = *form.IDC_NOTICE;
    notice.document()->setDefaultTextOption(centred);
    QFont bold = notice.font();
    bold.setBold(true);
    notice.setFont(bold);
    QPalette noticePalette = notice.palette();
    noticePalette.setColor(QPalette::Text, kNoticeColour);
    // On the dialog's colour, as a caption, not as a box to type in.
    noticePalette.setColor(QPalette::Base, noticePalette.color(QPalette::Window));
    notice.setPalette(noticePalette);
}

void FitHintBox(Ui::CExamDlg& form) {
    // Room for the hint's two lines, and for the notices: the time-out and the warning together take
    // three lines beside it, more only in a narrow window, where the box scrolls.
    QPlainTextEdit& hint = *form.IDC_HINT;
    const QPlainTextEdit& notice = *form.IDC_NOTICE;
    const int margins = 2 * (hint.frameWidth() + static_cast<int>(std::ceil(hint.document()->documentMargin())));
    const int height = std::max({kOwnHintHeight, 2 * hint.fontMetrics().lineSpacing() + margins,
                                 3 * notice.fontMetrics().lineSpacing() + margins});
    hint.setFixedHeight(height);
    form.IDC_NOTICE->setFixedHeight(height);
}

// The bars count whole seconds in a range of 16 bits, as the countdown was designed for.
void SetBar(QProgressBar& bar, int upper, int position) {
    // A bar whose range is empty would turn into a busy indicator; one of a single step shows the same
    // empty bar.
    const int range = std::max(1, upper & 0xFFFF);
    bar.setRange(0, range);
    bar.setValue(std::clamp(position, 0, range));
}

void DrawQuestion(Ui::CExamDlg& form, const CQuestion& question, const std::vector<bool>& ticks) {
    form.IDC_QUESTION_TEXT->SetText(FromWindows1251(question.GetText()));
    form.IDC_HINT->setPlainText(HintFor(question.GetType()));
    CAnswerListBox& list = *form.IDC_ANSWER_LIST;
    list.ClearAnswers();
    for (int i = 0; i < question.GetAnswerCount(); ++i) {
        list.AddAnswer(FromWindows1251(question.GetAnswerText(i)), ticks[static_cast<std::size_t>(i)]);
    }
    list.PutCaretOnFirst();
    // A new question is read from its beginning, not from where the previous one was scrolled to.
    list.scrollToTop();
    SetBar(*form.IDC_PROGRESS_QUESTION, question.GetTimeLimit(), question.GetElapsed());
}

} // namespace tirvald
