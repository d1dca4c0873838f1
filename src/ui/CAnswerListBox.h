// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

class QAccessibleEvent;

namespace tirvald {

// The answer check list of the main dialog: one check box per answer, ticked by a click on the box or
// by Space on the item with the keyboard caret. Ticks are two-state and live only as long as the items.
class CAnswerListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit CAnswerListBox(QWidget* parent = nullptr);
    ~CAnswerListBox() override;
    Q_DISABLE_COPY_MOVE(CAnswerListBox)

    // Appends an unticked item.
    void AddAnswer(const QString& text);
    // Removes every answer, telling assistive technology that they went.
    void ClearAnswers();
    bool IsTicked(int index) const;

protected:
    void updateGeometries() override;

private:
    void AnnounceTick(QListWidgetItem* answer);
    // Tells assistive technology about the answer at `index`, when any listens.
    void Announce(QAccessibleEvent& event, int index);
};

} // namespace tirvald
