// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerListBox.h"

#include "ui/CAnswerItemDelegate.h"

#include <QAccessible>
#include <QAccessibleTableInterface>

namespace tirvald {

CAnswerListBox::CAnswerListBox(QWidget* parent)
    : QListWidget(parent) {
    setItemDelegate(new CAnswerItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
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

} // namespace tirvald
