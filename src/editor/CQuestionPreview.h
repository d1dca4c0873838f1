// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptOutline.h"

#include <QPixmap>
#include <QWidget>

#include <vector>

namespace tirvald {
class CExamPage;
}

namespace tirvald::editor {

// The question at the caret as the participant's window draws it, at that window's size, scaled
// down to fit where the panel is smaller. A screen reader hears the question and its answers,
// the correct ones named, through the panel's description.
class CQuestionPreview final : public QWidget {
    Q_OBJECT

public:
    explicit CQuestionPreview(QWidget* parent = nullptr);
    ~CQuestionPreview() override;
    Q_DISABLE_COPY_MOVE(CQuestionPreview)

    // The questions of the text as last checked; drawn again even if the caret stays in the same one.
    void ShowQuestions(SharedOutline questions);
    // Draws the question that holds the caret at `line` and `column` (1-based): the last one
    // that starts before it.
    void FollowCaret(int line, int column);

    // The index of the question drawn; none (-1) before the first question.
    int GetShownIndex() const { return m_shown; }
    const CExamPage* GetPage() const { return m_page; }
    // The size of the participant's window, at which the question is drawn.
    QSize GetParticipantSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Draw();

    CExamPage* m_page; // never shown: the picture is taken from it
    SharedOutline m_questions = std::make_shared<const std::vector<OutlineQuestion>>();
    int m_caretLine = 1;
    int m_caretColumn = 1;
    int m_shown = -1;
    QPixmap m_picture;
};

} // namespace tirvald::editor
