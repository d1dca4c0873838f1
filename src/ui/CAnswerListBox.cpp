// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerListBox.h"

#include "ui/CAnswerItemDelegate.h"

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
