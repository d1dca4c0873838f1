// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/WrappedText.h"

#include <QPlainTextEdit>

#include <vector>

namespace tirvald {

// The read-only box with the question's text, wrapped to its width like the answers: at word boundaries,
// and anywhere inside a word wider than the box. The box shows the wrapped lines as lines of its own,
// so that a word of a megabyte is laid out in a moment; they are broken again when its width or face
// changes, keeping the place the participant reads.
class CQuestionTextBox final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CQuestionTextBox(QWidget* parent = nullptr);
    ~CQuestionTextBox() override;
    Q_DISABLE_COPY_MOVE(CQuestionTextBox)

    // Shows `text` from its first line.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Wrap();
    int LineWidth() const;

    QString m_text;
    std::vector<TextLine> m_lines;
    int m_wrappedWidth = -1;
};

} // namespace tirvald
