// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/WrappedText.h"

#include <QCache>
#include <QColor>
#include <QFont>
#include <QStyledItemDelegate>

#include <vector>

namespace tirvald {

// Draws an answer of the check list: its check box at the left edge of the first line, its text in a
// fixed blue wrapped onto as many lines as it needs, the selection as a green one-pixel frame around
// the text instead of a highlight bar, and the keyboard caret as a dashed dark frame around the row.
class CAnswerItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QColor kTextColour{0, 100, 255};
    static constexpr QColor kSelectedFrameColour{0, 255, 0};
    static constexpr QColor kUnselectedFrameColour{255, 255, 255};
    static constexpr QColor kFocusFrameColour{0, 0, 0};
    static constexpr int kFocusFrameWidth = 2;
    static constexpr int kMinimumItemHeight = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where the check box of the item in `option.rect` stands, and where its text starts.
    static QRect CheckBoxRect(const QStyleOptionViewItem& option);
    static QRect TextRect(const QStyleOptionViewItem& option);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // A click on the row toggles the tick (the view has already selected the item); Space is the base's.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    struct WrappedText {
        QString text; // held so that no other text can take its place in memory while it is cached
        std::vector<TextLine> lines;
    };

    // `text` broken into lines of `width` pixels. Each text is measured and drawn many times and a long
    // one takes a while to break, so the last ones are kept.
    const WrappedText& Wrapped(const QString& text, const QFont& font, int width) const;

    struct LayoutKey {
        const QChar* text;
        qsizetype length;
        int width;
        QString font;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
        friend size_t qHash(const LayoutKey& key, size_t seed) {
            return qHashMulti(seed, key.text, key.length, key.width, key.font);
        }
    };
    mutable QCache<LayoutKey, WrappedText> m_wrapped{256};
};

} // namespace tirvald
