// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerItemDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tirvald {

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

QSize CheckBoxSize(const QStyleOptionViewItem& option) {
    const QStyle* style = StyleOf(option);
    return {style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget)};
}

bool IsChecked(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

} // namespace

QRect CAnswerItemDelegate::CheckBoxRect(const QStyleOptionViewItem& option) {
    const QSize box = CheckBoxSize(option);
    const int top = option.rect.top() + (option.rect.height() - box.height()) / 2;
    return {QPoint(option.rect.left() + 1, top), box};
}

QRect CAnswerItemDelegate::TextRect(const QStyleOptionViewItem& option) {
    return option.rect.adjusted(CheckBoxSize(option).width() + 2, 0, 0, 0);
}

void CAnswerItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect textRect = TextRect(option);
    painter->save();

    // Behind the box: the window colour, or the highlight colour on the selected item.
    const QRect boxColumn(option.rect.topLeft(), QPoint(textRect.left() - 1, option.rect.bottom()));
    painter->fillRect(boxColumn, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->fillRect(textRect, option.palette.base());

    QStyleOptionButton box;
    box.rect = CheckBoxRect(option);
    box.state = QStyle::State_Enabled | (IsChecked(index) ? QStyle::State_On : QStyle::State_Off);
    StyleOf(option)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);

    painter->setClipRect(textRect);
    painter->setFont(option.font);
    painter->setPen(kTextColour);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setClipping(false);

    painter->setPen(selected ? kSelectedFrameColour : kUnselectedFrameColour);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(textRect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QSize CAnswerItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Tall enough for the box and one line of text, and never below the minimum. No width of its own:
    // the item spans the list, and a longer text is cut at its right edge.
    Q_UNUSED(index);
    const QSize box = CheckBoxSize(option);
    return {box.width() + 2, std::max({kMinimumItemHeight, box.height() + 1, option.fontMetrics.height()})};
}

bool CAnswerItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press selects the item as on the text; the release on the box toggles the tick.
        if (event->type() != QEvent::MouseButtonRelease || mouse->button() != Qt::LeftButton ||
            !CheckBoxRect(option).contains(mouse->position().toPoint())) {
            return false;
        }
        model->setData(index, IsChecked(index) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

} // namespace tirvald
