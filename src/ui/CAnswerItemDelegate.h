// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace tirvald {

// Draws an answer of the check list: its check box at the left edge, its text in a fixed blue, and
// the selection as a green one-pixel frame around the text instead of a highlight bar.
class CAnswerItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QColor kTextColour{0, 100, 255};
    static constexpr QColor kSelectedFrameColour{0, 255, 0};
    static constexpr QColor kUnselectedFrameColour{255, 255, 255};
    static constexpr int kMinimumItemHeight = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the check box of the item in `option.rect` stands, and where its text starts.
    static QRect CheckBoxRect(const QStyleOptionViewItem& option);
    static QRect TextRect(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // A click on the box toggles the tick (the view has already selected the item); Space is the base's.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};

} // namespace tirvald
