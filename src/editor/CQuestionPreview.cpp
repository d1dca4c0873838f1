// SPDX-License-Identifier: GPL-3.0-or-later
#include "CQuestionPreview.h"

#include "qtcodec/Windows1251Text.h"
#include "ui/CExamPage.h"

#include <QPainter>

#include <algorithm>

namespace tirvald::editor {

// The exam page is a child that stays hidden; Draw renders it off screen and keeps the picture, so
// the page's size, not the panel's, is the size the question is drawn at.
CQuestionPreview::CQuestionPreview(QWidget* parent)
    : QWidget(parent)
    , m_page(new CExamPage(this)) {
    setObjectName(QStringLiteral("preview"));
    setAccessibleName(tr("Preview"));
    // Reached by Tab, so that a screen reader reads its description.
    setFocusPolicy(Qt::StrongFocus);
    // Hidden so that it takes no room in the panel; only its grabbed picture is painted.
    m_page->hide();
}

CQuestionPreview::~CQuestionPreview() = default;

QSize CQuestionPreview::sizeHint() const {
    // Half the participant's size: a page of 800x600 asks for 400x300, and paintEvent scales the
    // picture down to whatever room the panel gets.
    return m_page->size() / 2;
}

QSize CQuestionPreview::GetParticipantSize() const {
    return m_page->size();
}

void CQuestionPreview::ShowQuestions(SharedOutline questions) {
    m_questions = std::move(questions);
    // FollowCaret only ever finds -1 or more, so -2 differs from any index it finds and forces
    // Draw, even when the caret stays in the same question: the list is new, so the question at
    // that index may have changed.
    m_shown = -2; // drawn again
    FollowCaret(m_caretLine, m_caretColumn);
}

void CQuestionPreview::FollowCaret(int line, int column) {
    m_caretLine = line;
    m_caretColumn = column;
    // The questions must be sorted by line and column. With questions starting at (1,2) and (5,2),
    // their keys are (1,1) and (5,1). A caret at (5,1) passes both keys and gets the second
    // question; a caret at (4,9) stops before (5,1) and gets the first.
    const auto after = std::upper_bound(m_questions->begin(), m_questions->end(), std::pair{line, column},
                                        [](const std::pair<int, int>& caret, const OutlineQuestion& question) {
                                            // From the "<" before its "вопрос".
                                            return caret < std::pair{question.line, question.column - 1};
                                        });
    // -1 when the caret lies before every question or the list is empty.
    const int index = static_cast<int>(after - m_questions->begin()) - 1;
    if (index != m_shown) {
        m_shown = index;
        Draw();
    }
}

void CQuestionPreview::Draw() {
    // Nothing to draw: the picture goes, and paintEvent shows the description text in its place.
    if (m_shown < 0 || !(*m_questions)[static_cast<std::size_t>(m_shown)].model) {
        m_picture = {};
        setAccessibleDescription(tr("No question at the caret"));
        update();
        return;
    }
    const CQuestion& question = *(*m_questions)[static_cast<std::size_t>(m_shown)].model;
    // Numbered from 1 among all the questions, as the participant would see it.
    m_page->ShowQuestion(question, m_shown + 1, static_cast<int>(m_questions->size()));
    // Only a panel on the screen needs the picture; it is taken when the panel is shown.
    if (isVisible()) {
        m_picture = m_page->grab();
    }
    // The question's text, then one line for each answer, decoded from Windows-1251; correct
    // answers carry a prefix.
    QStringList said{FromWindows1251(question.GetText())};
    for (int index = 0; index < question.GetAnswerCount(); ++index) {
        const QString answer = FromWindows1251(question.GetAnswerText(index));
        said << (question.IsAnswerCorrect(index) ? tr("correct: %1").arg(answer) : answer);
    }
    setAccessibleDescription(said.join(QLatin1Char('\n')));
    update();
}

void CQuestionPreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // While the panel was hidden, Draw took no picture, so the question is drawn again now that it
    // shows.
    m_shown = -2;
    FollowCaret(m_caretLine, m_caretColumn);
}

void CQuestionPreview::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, accessibleDescription());
        return;
    }
    // The participant's size, smaller only where the panel is.
    const QSize size = m_picture.size().boundedTo(m_picture.size().scaled(this->size(), Qt::KeepAspectRatio));
    // Centred across, kept at the top. A picture of 800x600 in a panel of 1000x700 scales up to
    // 933x700, is bounded back to 800x600, and starts at x = 100; in a panel of 400x500 it becomes
    // 400x300 at x = 0.
    const QRect place(QPoint((width() - size.width()) / 2, 0), size);
    // Smooth, because the picture is usually scaled down.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, m_picture);
}

} // namespace tirvald::editor
