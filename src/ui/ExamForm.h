// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CQuestion.h"

#include <QString>

#include <vector>

class QProgressBar;

namespace Ui {
class CExamDlg;
}

// How the main dialog's form draws a question, for the sitting's dialog and for an author's
// preview alike, so that the preview is what a participant sees.

namespace tirvald {

// The hint above the answers for a question of `answerType`.
QString HintFor(AnswerType answerType);

// The hint centred, the notices beside it in bold red on the window's colour.
void StyleExamForm(Ui::CExamDlg& form);

// The hint and notice boxes keep room for their lines at the form's size.
void FitHintBox(Ui::CExamDlg& form);

// A bar counting whole seconds up to `upper`, at `position`.
void SetBar(QProgressBar& bar, int upper, int position);

// The question's text, hint, answers with `ticks` (one per answer) and time bar on the form,
// the answers read from the first.
void DrawQuestion(Ui::CExamDlg& form, const CQuestion& question, const std::vector<bool>& ticks);

} // namespace tirvald
