// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CQuestionTextBox.h"

#include <QFontMetricsF>
#include <QScrollBar>

#include <algorithm>

namespace tirvald {

CQuestionTextBox::CQuestionTextBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Spaces at the end of a line may reach past the edge; they are not worth a scroll bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

CQuestionTextBox::~CQuestionTextBox() = default;

void CQuestionTextBox::SetText(const QString& text) {
    m_text = text;
    m_wrappedWidth = -1;
    Wrap();
    verticalScrollBar()->setValue(0);
}

void CQuestionTextBox::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (LineWidth() != m_wrappedWidth) {
        Wrap();
    }
}

void CQuestionTextBox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_wrappedWidth = -1;
        Wrap();
    }
}

int CQuestionTextBox::LineWidth() const {
    return viewport()->width() - 2 * static_cast<int>(document()->documentMargin()) - cursorWidth();
}

void CQuestionTextBox::Wrap() {
    // Each line is a line of the box, so the first one in sight is the scroll bar's value.
    const auto firstInSight = static_cast<std::size_t>(verticalScrollBar()->value());
    const qsizetype place = firstInSight < m_lines.size() ? m_lines[firstInSight].start : 0;

    m_wrappedWidth = LineWidth();
    m_lines = WrapText(m_text, QFontMetricsF(font()), m_wrappedWidth);
    QString shown;
    shown.reserve(m_text.size() + std::ssize(m_lines));
    for (const TextLine& line : m_lines) {
        if (line.start > 0) {
            shown += QLatin1Char('\n');
        }
        shown += QStringView(m_text).sliced(line.start, line.length);
    }
    setPlainText(shown);

    const auto after = std::upper_bound(m_lines.cbegin(), m_lines.cend(), place,
                                        [](qsizetype at, const TextLine& line) { return at < line.start; });
    verticalScrollBar()->setValue(static_cast<int>(std::max<std::ptrdiff_t>(0, after - m_lines.cbegin() - 1)));
}

} // namespace tirvald
