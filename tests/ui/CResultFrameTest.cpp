// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "files/Windows1251.h"
#include "ui/CResultFrame.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

namespace {

// The grey goes into the palette's Base role so that any pixel outside a white text cell can be
// compared with it exactly. Both the drawing test and the long-line test check against it.
const QColor kBackground(200, 200, 200);

// A shown result window over a grey window colour, so that the white text cells stand out.
class ShownResult {
public:
    // The default fourth line is the points line; cutsALongLineAtTheRightEdge passes 200 'W'
    // characters instead. The frame is a child of m_owner, and m_frame is a QPointer, so it reads
    // null once the frame deletes itself.
    explicit ShownResult(std::string_view points = "Всего набрано балов 15 из 24 возможных. Т.е. 62%"_cp1251)
        : m_frame(new CResultFrame(&m_owner)) {
        // The palette is set before SetLines and show(), so the first paint already uses the grey
        // Base that the pixel checks expect.
        QPalette palette = m_frame->palette();
        palette.setColor(QPalette::Base, kBackground);
        m_frame->setPalette(palette);
        m_frame->SetLines("Было задано: 12"_cp1251, "Вы успели ответить на: 10"_cp1251,
                          "Из них верно ответили на: 7"_cp1251, points);
        m_frame->show();
    }
    // Deleting through the QPointer does nothing if the frame is already gone. Otherwise it
    // removes the frame before m_owner's destructor, so no visible window is left for cleanup() to
    // report.
    ~ShownResult() { delete m_frame; }
    ShownResult(const ShownResult&) = delete;
    ShownResult& operator=(const ShownResult&) = delete;

    CResultFrame& Frame() { return *m_frame; }
    // grab() renders the widget without waiting for it to be exposed. The image uses widget
    // coordinates, which is why the tests offset by contentsRect().
    QImage Grab() { return m_frame->grab().toImage(); }

private:
    // This must be declared before m_frame: members are built in declaration order, and m_frame's
    // initializer passes &m_owner as the parent. The owner itself is never shown.
    QWidget m_owner;
    QPointer<CResultFrame> m_frame;
};

} // namespace

class CResultFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row. It fails if any visible top-level window
    // survives, so each test must delete or close what it shows.
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void isAFixedWindowWithoutButtons() {
        ShownResult shown;
        CResultFrame& frame = shown.Frame();
        QVERIFY(frame.isWindow());
        const Qt::WindowFlags flags = frame.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                            Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint}) {
            QVERIFY(!flags.testFlag(button));
        }
        QCOMPARE(frame.minimumSize(), frame.maximumSize());
        // frameGeometry() includes the title bar and borders, so kOuterSize is the whole window's
        // size, not the client size.
        QCOMPARE(frame.frameGeometry().size(), CResultFrame::kOuterSize);
        // Without this attribute, close() would only hide the window; closingDeletesIt relies on
        // it.
        QVERIFY(frame.testAttribute(Qt::WA_DeleteOnClose));
    }

    // Centred on its owner where that fits, and within the screen wherever the owner is.
    void opensCentredOnItsOwnerWithinTheScreen_data() {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<bool>("centred");
        // The first two rows leave room around the owner, so the frame sits on the owner's centre.
        // The last two place the owner so that centring would cross the screen edge, and the frame
        // must instead be shifted away from centre.
        QTest::newRow("owner in the middle") << QRect(100, 100, 600, 400) << true;
        QTest::newRow("owner smaller than the result") << QRect(300, 250, 100, 60) << true;
        QTest::newRow("owner at the bottom right") << QRect(650, 500, 300, 200) << false;
        QTest::newRow("owner off the top left") << QRect(-250, -150, 300, 200) << false;
    }
    void opensCentredOnItsOwnerWithinTheScreen() {
        QFETCH(QRect, owner);
        QFETCH(bool, centred);
        QWidget ownerWindow;
        ownerWindow.setGeometry(owner);
        ownerWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ownerWindow));
        QPointer<CResultFrame> frame = new CResultFrame(&ownerWindow);
        frame->show();
        const QRect placed = frame->frameGeometry();
        // availableGeometry() leaves out areas such as task bars. On failure, the message prints
        // the placed rectangle.
        QVERIFY2(frame->screen()->availableGeometry().contains(placed), qPrintable(QDebug::toString(placed)));
        const QPoint offCentre = placed.center() - ownerWindow.frameGeometry().center();
        // A one-pixel tolerance absorbs QRect::center()'s integer halving when the owner and frame
        // sizes differ by an odd amount.
        QCOMPARE(offCentre.manhattanLength() <= 1, centred);
        delete frame;
    }

    void readsItsLinesToAssistiveTechnology() {
        ShownResult shown;
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&shown.Frame());
        QVERIFY(read != nullptr);
        // The Name is a fixed caption. The Description is the four lines, given as Windows-1251
        // literals, read back as Unicode and joined with newlines, with no trailing newline.
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Результаты:"));
        QCOMPARE(read->text(QAccessible::Description),
                 QStringLiteral("Было задано: 12\nВы успели ответить на: 10\nИз них верно ответили на: 7\n"
                                "Всего набрано балов 15 из 24 возможных. Т.е. 62%"));
    }

    void enterAndEscapeDismissIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("repeated");
        QTest::addColumn<int>("dismissed");
        // Return, keypad Enter and Escape each emit Dismissed once. An auto-repeated Return, and
        // Space, emit nothing.
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << false << 1;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 1;
        QTest::newRow("Return held down") << int(Qt::Key_Return) << true << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << 0;
    }
    void enterAndEscapeDismissIt() {
        QFETCH(int, key);
        QFETCH(bool, repeated);
        QFETCH(int, dismissed);
        ShownResult shown;
        QSignalSpy spy(&shown.Frame(), &CResultFrame::Dismissed);
        // The last argument marks the press as an auto-repeat. sendEvent delivers it synchronously
        // to the frame whatever has focus, so the spy count is final on the next line.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeated);
        QCoreApplication::sendEvent(&shown.Frame(), &press);
        QCOMPARE(spy.count(), dismissed);
    }

    void closingDeletesIt() {
        QWidget owner;
        QPointer<CResultFrame> frame = new CResultFrame(&owner);
        frame->show();
        frame->close();
        // close() only queues the deletion. This flushes DeferredDelete events without running an
        // event loop, after which the QPointer must read null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.isNull());
    }

    void lineFontHasA14PixelCell() {
        const QFont font = CResultFrame::LineFont();
        QCOMPARE(font.weight(), QFont::ExtraBold);
        QCOMPARE(font.families().value(0), QStringLiteral("Tahoma"));
        // The font's line height must fall within the three pixels up to kFontCellHeight, which is
        // the height of each white cell.
        QVERIFY(QFontMetrics(font).height() <= CResultFrame::kFontCellHeight);
        QVERIFY(QFontMetrics(font).height() >= CResultFrame::kFontCellHeight - 3);
    }

    // Four lines, 20 pixels apart from 10,10 of the client area, each on a white cell in its colour.
    void drawsTheFourLinesInTheirColours() {
        ShownResult shown;
        const QImage image = shown.Grab();
        // This is the client area's origin in the grabbed image. Every probe below is relative to
        // it.
        const QPoint client = shown.Frame().contentsRect().topLeft();
        const QFontMetrics metrics(CResultFrame::LineFont());
        const int cellHeight = metrics.height();
        const QColor colours[] = {CResultFrame::kAskedColour, CResultFrame::kAnsweredColour,
                                  CResultFrame::kCorrectColour, CResultFrame::kPointsColour};
        const QString texts[] = {QStringLiteral("Было задано: 12"), QStringLiteral("Вы успели ответить на: 10"),
                                 QStringLiteral("Из них верно ответили на: 7"),
                                 QStringLiteral("Всего набрано балов 15 из 24 возможных. Т.е. 62%")};
        // The point (5,5) lies above and left of the first cell at (10,10), so it must show plain
        // background.
        QCOMPARE(image.pixelColor(client + QPoint(5, 5)), kBackground);
        for (int line = 0; line < 4; ++line) {
            const QPoint cellTopLeft = client + QPoint(10, 10 + 20 * line);
            QCOMPARE(image.pixelColor(cellTopLeft), QColor(Qt::white));
            // The cell is as wide as its own text, which tells the lines apart.
            const int width = metrics.horizontalAdvance(texts[line]);
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(width - 1, 0)), QColor(Qt::white));
            // The probes on each side check that the cell stops exactly one pixel past its last
            // white column and row. Its width equals the text's horizontal advance, and its height
            // equals the font metrics height.
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(width, 0)), kBackground);
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(-1, 0)), kBackground);
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(0, -1)), kBackground);
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(0, cellHeight - 1)), QColor(Qt::white));
            QCOMPARE(image.pixelColor(cellTopLeft + QPoint(0, cellHeight)), kBackground);
            bool inColour = false;
            // This scans the first 100 columns of the cell for a pixel exactly in the line's
            // colour. Anti-aliased edge pixels never match, so at least one solid glyph pixel is
            // needed.
            for (int y = cellTopLeft.y(); y < cellTopLeft.y() + cellHeight && !inColour; ++y) {
                for (int x = cellTopLeft.x(); x < cellTopLeft.x() + 100 && !inColour; ++x) {
                    inColour = image.pixelColor(x, y) == colours[line];
                }
            }
            QVERIFY2(inColour, qPrintable(QStringLiteral("line %1").arg(line + 1)));
        }
    }

    void cutsALongLineAtTheRightEdge() {
        ShownResult shown(std::string(200, 'W'));
        const QImage image = shown.Grab();
        const QRect client = shown.Frame().contentsRect();
        const int cellHeight = QFontMetrics(CResultFrame::LineFont()).height();
        // 70 = 10 + 20 * 3, the top of the fourth cell.
        const int top = client.top() + 70;
        // The cell runs to the edge, and nothing is wrapped below it.
        bool reachesEdge = false;
        for (int y = top; y < top + cellHeight; ++y) {
            const QColor colour = image.pixelColor(client.right(), y);
            // The rightmost client column counts as reached if it shows either the white cell or
            // the points colour of a glyph.
            reachesEdge = reachesEdge || colour == QColor(Qt::white) || colour == CResultFrame::kPointsColour;
        }
        QVERIFY(reachesEdge);
        // Every pixel in column left + 20, from below the cell down to the client bottom, must be
        // background; any wrapped second row would fail here.
        for (int y = top + cellHeight; y <= client.bottom(); ++y) {
            QCOMPARE(image.pixelColor(client.left() + 20, y), kBackground);
        }
    }
};

QTEST_MAIN(CResultFrameTest)
#include "CResultFrameTest.moc"
