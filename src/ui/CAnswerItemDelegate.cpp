// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAnswerItemDelegate.h"

#include "ui/CAnswerListBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <memory>

namespace tirvald {

namespace {

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget != nullptr ? option.widget->style() : QApplication::style();
}

QSize CheckBoxSize(const QStyleOptionViewItem& option) {
    const QStyle* style = StyleOf(option);
    const auto* list = qobject_cast<const CAnswerListBox*>(option.widget);
    const int scale = list != nullptr ? list->GetCheckBoxScale() : 100;
    return QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget),
                 style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, option.widget)) *
           scale / 100;
}

bool IsChecked(const QModelIndex& index) {
    return index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
}

// The height of an item's first line, which the check box is centred on: one line of text, the box
// and a pixel, and never below the minimum.
int FirstLineHeight(const QStyleOptionViewItem& option) {
    return std::max(
        {CAnswerItemDelegate::kMinimumItemHeight, CheckBoxSize(option).height() + 1, option.fontMetrics.height()});
}

// The height of `lineCount` lines of text, one under the other.
int LinesHeight(const QStyleOptionViewItem& option, qsizetype lineCount) {
    const QFontMetrics& metrics = option.fontMetrics;
    return lineCount == 0 ? 0 : static_cast<int>(lineCount - 1) * metrics.lineSpacing() + metrics.height();
}

const QAbstractScrollArea* ViewOf(const QStyleOptionViewItem& option) {
    return qobject_cast<const QAbstractScrollArea*>(option.widget);
}

} // namespace

QRect CAnswerItemDelegate::CheckBoxRect(const QStyleOptionViewItem& option) {
    const QSize box = CheckBoxSize(option);
    const int firstLine = std::min(option.rect.height(), FirstLineHeight(option));
    const int top = option.rect.top() + (firstLine - box.height()) / 2;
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

    // Only the lines that can be seen are drawn: an item may be far taller than the list.
    const QAbstractScrollArea* view = ViewOf(option);
    const QRect visible = view != nullptr ? textRect.intersected(view->viewport()->rect()) : textRect;
    painter->setClipRect(textRect);
    painter->setFont(option.font);
    painter->setPen(kTextColour);
    const WrappedText& wrapped = Wrapped(index.data(Qt::DisplayRole).toString(), option.font, textRect.width());
    const int pitch = option.fontMetrics.lineSpacing();
    const auto lineCount = static_cast<qsizetype>(wrapped.lines.size());
    const qsizetype first = std::max<qsizetype>(0, (visible.top() - textRect.top()) / pitch);
    const qsizetype last = std::min<qsizetype>(lineCount - 1, (visible.bottom() - textRect.top()) / pitch);
    for (qsizetype i = first; i <= last; ++i) {
        const TextLine& line = wrapped.lines[static_cast<std::size_t>(i)];
        const QPoint baseline(textRect.left(),
                              textRect.top() + static_cast<int>(i) * pitch + option.fontMetrics.ascent());
        painter->drawText(baseline, wrapped.text.sliced(line.start, line.length));
    }
    painter->setClipping(false);

    painter->setPen(selected ? kSelectedFrameColour : kUnselectedFrameColour);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(textRect.adjusted(0, 0, -1, -1));
    // The keyboard caret: a dashed frame around the whole row while the list has the focus, whether
    // or not the item is selected, so that Space ticks the answer the participant sees framed.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QPen(kFocusFrameColour, kFocusFrameWidth, Qt::DashLine));
        const int inset = kFocusFrameWidth / 2;
        painter->drawRect(option.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    painter->restore();
}

QSize CAnswerItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // No width of its own: the item spans the list, and its text wraps to the width left beside the box.
    const int boxColumn = CheckBoxSize(option).width() + 2;
    const QAbstractScrollArea* view = ViewOf(option);
    const int listWidth = view != nullptr ? view->viewport()->width() : option.rect.width();
    const WrappedText& wrapped = Wrapped(index.data(Qt::DisplayRole).toString(), option.font, listWidth - boxColumn);
    return {boxColumn, std::max(FirstLineHeight(option), LinesHeight(option, std::ssize(wrapped.lines)))};
}

const CAnswerItemDelegate::WrappedText& CAnswerItemDelegate::Wrapped(const QString& text, const QFont& font,
                                                                     int width) const {
    // A cached entry holds its text, so no other text can have the same address while the entry lives.
    const LayoutKey key{text.constData(), text.size(), std::max(1, width), font.key()};
    if (const WrappedText* cached = m_wrapped.object(key)) {
        return *cached;
    }
    auto wrapped = std::make_unique<WrappedText>();
    wrapped->text = text;
    wrapped->lines = WrapText(text, QFontMetricsF(font), key.width);
    const WrappedText& result = *wrapped;
    m_wrapped.insert(key, wrapped.release());
    return result;
}

bool CAnswerItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press selects the item; the release anywhere on the row toggles the tick, as a click on a
        // check box's text does: the box alone is a small target.
        if (event->type() != QEvent::MouseButtonRelease || mouse->button() != Qt::LeftButton ||
            !option.rect.contains(mouse->position().toPoint())) {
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
