// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "ui/CAnswerItemDelegate.h"
#include "ui/CAnswerListBox.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

namespace {

// A list of the given answers, shown at a fixed size.
class ShownList {
public:
    explicit ShownList(const QStringList& answers) {
        m_list.resize(300, 120);
        for (const QString& answer : answers) {
            m_list.AddAnswer(answer);
        }
        m_list.show();
    }

    CAnswerListBox& List() { return m_list; }

    QStyleOptionViewItem Option(int row) {
        QStyleOptionViewItem option;
        option.initFrom(m_list.viewport());
        option.widget = &m_list;
        option.rect = m_list.visualItemRect(m_list.item(row));
        return option;
    }
    QRect TextRect(int row) { return CAnswerItemDelegate::TextRect(Option(row)); }
    QRect BoxRect(int row) { return CAnswerItemDelegate::CheckBoxRect(Option(row)); }
    QImage Grab() { return m_list.viewport()->grab().toImage(); }

private:
    CAnswerListBox m_list;
};

QColor Pixel(const QImage& image, QPoint at) {
    return image.pixelColor(at);
}

// Every pixel of the one-pixel frame around `rect` in `colour`.
bool FramedIn(const QImage& image, const QRect& rect, const QColor& colour) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
        if (Pixel(image, {x, rect.top()}) != colour || Pixel(image, {x, rect.bottom()}) != colour) {
            return false;
        }
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        if (Pixel(image, {rect.left(), y}) != colour || Pixel(image, {rect.right(), y}) != colour) {
            return false;
        }
    }
    return true;
}

// The colours found inside `rect`, one pixel in from its frame.
QSet<QRgb> ColoursInside(const QImage& image, const QRect& rect) {
    QSet<QRgb> colours;
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

} // namespace

class CAnswerListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void itemsAreUntickedAndHighEnough_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringLiteral("Париж");
        QTest::newRow("a line break shows only what fits") << QStringLiteral("first\nsecond\nthird");
    }

    void itemsAreUntickedAndHighEnough() {
        QFETCH(QString, text);
        ShownList shown({text, QStringLiteral("other")});
        const int boxHeight = shown.List().style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &shown.List());
        const int height = shown.List().visualItemRect(shown.List().item(0)).height();
        QVERIFY(height >= CAnswerItemDelegate::kMinimumItemHeight);
        QVERIFY(height >= boxHeight + 1);
        QCOMPARE(height, std::max({10, boxHeight + 1, shown.List().fontMetrics().height()}));
        QVERIFY(!shown.List().IsTicked(0));
        QVERIFY(!shown.List().IsTicked(1));
        QVERIFY(!shown.List().IsTicked(2));
    }

    void clickOnTheBoxTicksAndSelectsClickOnTheTextOnlySelects() {
        ShownList shown({QStringLiteral("one"), QStringLiteral("two")});
        QWidget* viewport = shown.List().viewport();

        QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.TextRect(1).center());
        QCOMPARE(shown.List().currentRow(), 1);
        QVERIFY(shown.List().item(1)->isSelected());
        QVERIFY(!shown.List().IsTicked(1));

        QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.BoxRect(0).center());
        QVERIFY(shown.List().item(0)->isSelected());
        QVERIFY(shown.List().IsTicked(0));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, shown.BoxRect(0).center());
        QVERIFY(!shown.List().IsTicked(0));

        // Space toggles the item with the keyboard caret; several ticks are always possible.
        shown.List().setCurrentRow(1);
        QTest::keyClick(&shown.List(), Qt::Key_Space);
        QVERIFY(shown.List().IsTicked(1));
        shown.List().setCurrentRow(0);
        QTest::keyClick(&shown.List(), Qt::Key_Space);
        QVERIFY(shown.List().IsTicked(0));
        QVERIFY(shown.List().IsTicked(1));
    }

    void drawsFixedBlueTextAndFramesTheSelectionInGreen() {
        ShownList shown({QStringLiteral("ШШШ ШШШ"), QStringLiteral("ЖЖЖ ЖЖЖ")});
        const QColor highlight = shown.List().palette().color(QPalette::Highlight);
        const QColor base = shown.List().palette().color(QPalette::Base);

        shown.List().setCurrentRow(1);
        QImage image = shown.Grab();
        QVERIFY(FramedIn(image, shown.TextRect(1), CAnswerItemDelegate::kSelectedFrameColour));
        QVERIFY(FramedIn(image, shown.TextRect(0), CAnswerItemDelegate::kUnselectedFrameColour));
        for (const int row : {0, 1}) {
            // The text keeps its fixed colour, selected or not, on the window colour: no highlight bar.
            const QSet<QRgb> colours = ColoursInside(image, shown.TextRect(row));
            QVERIFY(colours.contains(CAnswerItemDelegate::kTextColour.rgb()));
            QVERIFY(colours.contains(base.rgb()));
            QVERIFY(!colours.contains(highlight.rgb()));
        }
        // Behind the box, the selected item shows the highlight colour.
        QCOMPARE(Pixel(image, shown.Option(1).rect.topLeft()), highlight);
        QCOMPARE(Pixel(image, shown.Option(0).rect.topLeft()), base);

        // A change of selection repaints the old frame white.
        shown.List().setCurrentRow(0);
        image = shown.Grab();
        QVERIFY(FramedIn(image, shown.TextRect(0), CAnswerItemDelegate::kSelectedFrameColour));
        QVERIFY(FramedIn(image, shown.TextRect(1), CAnswerItemDelegate::kUnselectedFrameColour));
    }

    void longTextIsCutAtTheRightEdge() {
        ShownList shown({QString(200, QChar(0x0428))});
        const QImage image = shown.Grab();
        const QRect text = shown.TextRect(0);
        QCOMPARE(text.right(), shown.List().viewport()->width() - 1);
        // Glyphs reach the last column inside the frame, and nothing is wrapped below the item.
        QSet<QRgb> lastColumn;
        for (int y = text.top() + 1; y < text.bottom(); ++y) {
            lastColumn.insert(image.pixel(text.right() - 1, y));
        }
        QVERIFY(lastColumn.size() > 1);
        const QSet<QRgb> below = ColoursInside(image, QRect(text.left(), text.bottom() + 1, text.width(), 20));
        QCOMPARE(below, QSet<QRgb>{shown.List().palette().color(QPalette::Base).rgb()});
    }
};

QTEST_MAIN(CAnswerListBoxTest)
#include "CAnswerListBoxTest.moc"
