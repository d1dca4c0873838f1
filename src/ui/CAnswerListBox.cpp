// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerListBox.h"

#include "ui/AnswerListAccessible.h"
#include "ui/CAnswerItemDelegate.h"

#include <QAccessible>
#include <QScrollBar>

namespace tirvald {

CAnswerListBox::CAnswerListBox(QWidget* parent)
    : QListWidget(parent) {
    InstallAnswerListAccessibility();
    setItemDelegate(new CAnswerItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Items are as tall as their wrapped texts, some taller than the list itself: scrolling goes by
    // pixels, a line of text at a step, and a new width lays the texts out again.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemChanged, this, &CAnswerListBox::AnnounceTick);
}

void CAnswerListBox::AnnounceTick(QListWidgetItem* answer) {
    // A screen reader says a tick only when the item tells it that its checked state changed.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    Announce(event, row(answer));
}

void CAnswerListBox::Announce(QAccessibleEvent& event, int index) {
    if (QAccessible::isActive()) {
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

CAnswerListBox::~CAnswerListBox() = default;

void CAnswerListBox::SetTickGate(std::function<bool()> ticksCount) {
    m_ticksCount = std::move(ticksCount);
}

void CAnswerListBox::ToggleTick(QListWidgetItem& answer) {
    if (!m_ticksCount || m_ticksCount()) {
        answer.setCheckState(answer.checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

void CAnswerListBox::AddAnswer(const QString& text, bool ticked) {
    // Made whole before it joins the list: setting up a listed item would read as ticks.
    auto* item = new QListWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    addItem(item);
    QAccessibleEvent created(this, QAccessible::ObjectCreated);
    Announce(created, count() - 1);
}

void CAnswerListBox::ClearAnswers() {
    // The answers are not transient list items, so a screen reader may keep them until told they went.
    for (int i = count() - 1; i >= 0; --i) {
        QAccessibleEvent gone(this, QAccessible::ObjectDestroyed);
        Announce(gone, i);
    }
    clear();
}

void CAnswerListBox::PutCaretOnFirst() {
    if (count() > 0) {
        selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }
}

QList<bool> CAnswerListBox::Ticks() const {
    QList<bool> ticks;
    for (int i = 0; i < count(); ++i) {
        ticks.append(IsTicked(i));
    }
    return ticks;
}

void CAnswerListBox::SetCheckBoxScale(int percent) {
    m_checkBoxScale = percent;
    // The items' heights depend on the box.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

bool CAnswerListBox::IsTicked(int index) const {
    const QListWidgetItem* answer = item(index);
    return answer != nullptr && answer->checkState() == Qt::Checked;
}

void CAnswerListBox::updateGeometries() {
    QListWidget::updateGeometries();
    // The base steps by the height of the first item, which for a long answer is more than the list shows.
    verticalScrollBar()->setSingleStep(fontMetrics().lineSpacing());
}

} // namespace tirvald
