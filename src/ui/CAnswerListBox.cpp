// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerListBox.h"

#include "ui/CAnswerItemDelegate.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QScrollBar>

namespace tirvald {

CAnswerListBox::CAnswerListBox(QWidget* parent)
    : QListWidget(parent) {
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
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
    QAccessibleInterface* cell = table != nullptr ? table->cellAt(row(answer), 0) : nullptr;
    if (cell == nullptr) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}

CAnswerListBox::~CAnswerListBox() = default;

void CAnswerListBox::AddAnswer(const QString& text) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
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
