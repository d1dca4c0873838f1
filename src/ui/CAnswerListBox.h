// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

#include <functional>

class QAccessibleEvent;

namespace tirvald {

// The answer check list of the main dialog: one check box per answer, ticked by a click anywhere on its
// row or by Space on the item with the keyboard caret, which is framed while the list has the focus.
// Ticks are two-state and live only as long as the items.
class CAnswerListBox final : public QListWidget {
    Q_OBJECT

public:
    explicit CAnswerListBox(QWidget* parent = nullptr);
    ~CAnswerListBox() override;
    Q_DISABLE_COPY_MOVE(CAnswerListBox)

    // Appends an item, ticked as given.
    void AddAnswer(const QString& text, bool ticked = false);
    // Puts the keyboard caret on the first answer without selecting it, so that the first Down goes to
    // the second answer however the list gets the focus.
    void PutCaretOnFirst();
    // The tick of every answer, in order.
    QList<bool> Ticks() const;
    // The check boxes grow with the text: 100 is their own size.
    void SetCheckBoxScale(int percent);
    int GetCheckBoxScale() const { return m_checkBoxScale; }
    // Removes every answer, telling assistive technology that they went.
    void ClearAnswers();
    bool IsTicked(int index) const;
    // What decides whether a tick counts now; every tick counts without one. Clicks and Space reach
    // the list through its owner's event filter, so this serves the ticks that come another way.
    void SetTickGate(std::function<bool()> ticksCount);
    // Toggles the tick of `answer` as assistive technology asks, where the gate lets it.
    void ToggleTick(QListWidgetItem& answer);

protected:
    void updateGeometries() override;

private:
    void AnnounceTick(QListWidgetItem* answer);
    // Tells assistive technology about the answer at `index`, when any listens.
    void Announce(QAccessibleEvent& event, int index);

    std::function<bool()> m_ticksCount;
    int m_checkBoxScale = 100;
};

} // namespace tirvald
