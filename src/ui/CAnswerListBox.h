// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>

#include <functional>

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
};

} // namespace tirvald
