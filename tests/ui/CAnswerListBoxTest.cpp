// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "ui/CAnswerItemDelegate.h"
#include "ui/CAnswerListBox.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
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

QAccessibleInterface* Answer(CAnswerListBox& list, int row) {
    return QAccessible::queryAccessibleInterface(&list)->child(row);
}

// Every answer as assistive technology reads it: a focusable check box named by its text, checkable, and
// checked exactly where it is ticked; the list knows each one as its own child.
void VerifyAnswersRead(CAnswerListBox& list, const QStringList& texts) {
    QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(&list);
    QCOMPARE(listInterface->role(), QAccessible::List);
    QCOMPARE(listInterface->childCount(), texts.size());
    for (int row = 0; row < texts.size(); ++row) {
        QAccessibleInterface* answer = listInterface->child(row);
        QVERIFY(answer != nullptr && answer->isValid());
        QCOMPARE(answer->role(), QAccessible::CheckBox);
        QCOMPARE(answer->text(QAccessible::Name), texts[row]);
        QVERIFY(answer->state().checkable);
        QVERIFY(answer->state().focusable);
        QCOMPARE(bool(answer->state().checked), list.IsTicked(row));
        QCOMPARE(answer->parent(), listInterface);
        QCOMPARE(listInterface->indexOfChild(answer), row);
        QCOMPARE(listInterface->child(row), answer);
        QCOMPARE(listInterface->childAt(answer->rect().center().x(), answer->rect().center().y()), answer);
    }
}

} // namespace

class CAnswerListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void itemsAreUntickedAndHighEnough_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << QStringLiteral("Париж") << 1;
        QTest::newRow("each line break starts a line") << QStringLiteral("first\nsecond\nthird") << 3;
    }

    void itemsAreUntickedAndHighEnough() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        ShownList shown({text, QStringLiteral("other")});
        const int boxHeight = shown.List().style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &shown.List());
        const QFontMetrics metrics = shown.List().fontMetrics();
        const int height = shown.List().visualItemRect(shown.List().item(0)).height();
        QVERIFY(height >= CAnswerItemDelegate::kMinimumItemHeight);
        QVERIFY(height >= boxHeight + 1);
        QCOMPARE(height, std::max({10, boxHeight + 1, (lines - 1) * metrics.lineSpacing() + metrics.height()}));
        QVERIFY(!shown.List().IsTicked(0));
        QVERIFY(!shown.List().IsTicked(1));
        QVERIFY(!shown.List().IsTicked(2));
    }

    // The row is the target, as a check box's text is: the box alone is small.
    void aClickAnywhereOnTheRowTicksAndSelects_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the box") << QStringLiteral("box");
        QTest::newRow("on the text") << QStringLiteral("text");
        QTest::newRow("at the row's right end") << QStringLiteral("end");
    }

    void aClickAnywhereOnTheRowTicksAndSelects() {
        QFETCH(QString, where);
        ShownList shown({QStringLiteral("one"), QStringLiteral("two")});
        const QPoint at = where == QStringLiteral("box")    ? shown.BoxRect(1).center()
                          : where == QStringLiteral("text") ? shown.TextRect(1).center()
                                                            : shown.Option(1).rect.bottomRight() - QPoint(1, 1);
        for (const bool ticked : {true, false}) {
            QTest::mouseClick(shown.List().viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(shown.List().currentRow(), 1);
            QVERIFY(shown.List().item(1)->isSelected());
            QCOMPARE(shown.List().IsTicked(1), ticked);
            QVERIFY(!shown.List().IsTicked(0));
        }
        // Another button ticks nothing.
        QTest::mouseClick(shown.List().viewport(), Qt::RightButton, {}, at);
        QVERIFY(!shown.List().IsTicked(1));
    }

    // The caret sits on the first answer once the answers are in, unselected, and is framed whenever the
    // list has the focus: the first Down goes to the second answer, and Space ticks the framed one.
    void theCaretIsFramedAndStartsOnTheFirstAnswer_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("click elsewhere") << int(Qt::MouseFocusReason);
        QTest::newRow("by the program") << int(Qt::OtherFocusReason);
    }

    void theCaretIsFramedAndStartsOnTheFirstAnswer() {
        QFETCH(int, reason);
        ShownList shown({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        CAnswerListBox& list = shown.List();
        list.PutCaretOnFirst();
        QCOMPARE(list.currentRow(), 0);
        QVERIFY(list.selectedItems().isEmpty());
        const auto framed = [&](int row) {
            const QImage image = shown.Grab();
            const QRect rect = shown.Option(row).rect;
            int dark = 0;
            for (int x = rect.left(); x <= rect.right(); ++x) {
                dark += Pixel(image, {x, rect.top()}) == CAnswerItemDelegate::kFocusFrameColour ? 1 : 0;
            }
            // Dashes along the top edge: a good share of it, not a stray glyph pixel.
            return dark > rect.width() / 4;
        };
        QVERIFY(!framed(0));

        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus(static_cast<Qt::FocusReason>(reason));
        QVERIFY(list.hasFocus());
        QVERIFY(framed(0));
        QVERIFY(!framed(1));
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentRow(), 1);
        QVERIFY(framed(1));
        QTest::keyClick(&list, Qt::Key_Space);
        QCOMPARE(list.Ticks(), (QList<bool>{false, true, false}));
    }

    void spaceTicksTheItemWithTheCaret() {
        ShownList shown({QStringLiteral("one"), QStringLiteral("two")});
        // Space toggles the item with the keyboard caret; several ticks are always possible.
        shown.List().setCurrentRow(1);
        QTest::keyClick(&shown.List(), Qt::Key_Space);
        QVERIFY(shown.List().IsTicked(1));
        shown.List().setCurrentRow(0);
        QTest::keyClick(&shown.List(), Qt::Key_Space);
        QVERIFY(shown.List().IsTicked(0));
        QVERIFY(shown.List().IsTicked(1));
    }

    // Each way of ticking shows on the ticked answer, as checked and then unchecked again. (The events that
    // tell a screen reader of it flow only with a real accessibility bus: tests/a11y checks them.)
    void aTickShowsOnItsAnswer_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Space") << QStringLiteral("Space");
        QTest::newRow("click on the row") << QStringLiteral("click");
        QTest::newRow("the toggle action of assistive technology") << QStringLiteral("action");
    }

    void aTickShowsOnItsAnswer() {
        QFETCH(QString, how);
        const QStringList texts{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        ShownList shown(texts);
        CAnswerListBox& list = shown.List();
        list.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        list.setCurrentRow(1);
        VerifyAnswersRead(list, texts);
        QVERIFY(Answer(list, 1)->state().focused);
        QVERIFY(!Answer(list, 0)->state().focused);
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->focusChild(), Answer(list, 1));

        for (const bool ticked : {true, false}) {
            if (how == QStringLiteral("Space")) {
                QTest::keyClick(&list, Qt::Key_Space);
            } else if (how == QStringLiteral("click")) {
                QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, shown.BoxRect(1).center());
            } else {
                QAccessibleActionInterface* actions = Answer(list, 1)->actionInterface();
                QVERIFY(actions != nullptr);
                QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
                actions->doAction(QAccessibleActionInterface::toggleAction());
            }
            QCOMPARE(list.IsTicked(1), ticked);
            QCOMPARE(bool(Answer(list, 1)->state().checked), ticked);
            VerifyAnswersRead(list, texts);
        }
    }

    // An answer that is gone says so to whoever still holds it, and the new answers are read afresh, even
    // where a new item takes the place in memory of an old one.
    void replacedAnswersAreReadAfresh() {
        ShownList shown({QStringLiteral("old one"), QStringLiteral("old two")});
        CAnswerListBox& list = shown.List();
        list.item(0)->setCheckState(Qt::Checked);
        const QAccessibleInterface* old = Answer(list, 0);
        QVERIFY(old->state().checked);

        list.ClearAnswers();
        QVERIFY(!old->isValid());
        QCOMPARE(QAccessible::queryAccessibleInterface(&list)->childCount(), 0);
        const QStringList texts{QStringLiteral("new one"), QStringLiteral("new two"), QStringLiteral("new three")};
        for (const QString& text : texts) {
            list.AddAnswer(text);
        }
        VerifyAnswersRead(list, texts);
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

    // A text wider than the list wraps onto as many lines as it needs, a word wider than the list too;
    // the item grows with it, keeps its box at the first line, and shrinks again when the list widens.
    void longTextWrapsAndTheItemFollows_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QStringLiteral("Столица Франции ").repeated(20);
        QTest::newRow("one long word") << QString(200, QChar(0x0428));
    }

    void longTextWrapsAndTheItemFollows() {
        QFETCH(QString, text);
        ShownList shown({text, QStringLiteral("other")});
        CAnswerListBox& list = shown.List();
        const int oneLine = list.visualItemRect(list.item(1)).height();
        const QRect item = shown.Option(0).rect;
        QVERIFY2(item.height() >= 3 * oneLine, qPrintable(QString::number(item.height())));
        QCOMPARE(item.width(), list.viewport()->width());
        QVERIFY(shown.BoxRect(0).bottom() < item.top() + oneLine);

        // Blue glyphs on every line band of the item, and the second item right below its last line.
        const QImage image = shown.Grab();
        const QRect textRect = shown.TextRect(0);
        for (int top = textRect.top(); top + oneLine <= std::min(textRect.bottom(), image.height()); top += oneLine) {
            const QSet<QRgb> band = ColoursInside(image, QRect(textRect.left(), top, textRect.width(), oneLine));
            QVERIFY2(band.contains(CAnswerItemDelegate::kTextColour.rgb()), qPrintable(QString::number(top)));
        }
        QCOMPARE(list.visualItemRect(list.item(1)).top(), item.bottom() + 1);

        list.resize(1200, 120);
        QTRY_VERIFY(list.visualItemRect(list.item(0)).height() < item.height());
    }

    // A word far longer than the list shows, scrolled a line at a step, down to its last line. The list
    // keeps item heights in 16 bits, so an answer stops at 32767 pixels.
    void aVeryLongWordScrollsToItsEnd() {
        ShownList shown({QString(1 << 14, QChar(0x0428)), QStringLiteral("other")});
        CAnswerListBox& list = shown.List();
        QScrollBar& bar = *list.verticalScrollBar();
        QVERIFY(bar.maximum() > 20 * list.viewport()->height());
        QCOMPARE(bar.singleStep(), list.fontMetrics().lineSpacing());

        bar.setValue(list.visualItemRect(list.item(1)).top() + bar.value() - list.viewport()->height() / 2);
        const QImage image = shown.Grab();
        const QRect lastLines(0, 0, list.viewport()->width(), list.visualItemRect(list.item(1)).top());
        QVERIFY(lastLines.height() > 0);
        QVERIFY(ColoursInside(image, lastLines).contains(CAnswerItemDelegate::kTextColour.rgb()));
    }
};

QTEST_MAIN(CAnswerListBoxTest)
#include "CAnswerListBoxTest.moc"
