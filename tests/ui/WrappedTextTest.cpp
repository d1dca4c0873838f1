// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WrappedText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>

using namespace tirvald;

namespace {

// Each TextLine's start and length must lie within the text, since sliced() requires it. The
// pieces exclude any newline the wrapper broke at.
QStringList Pieces(const QString& text, const std::vector<TextLine>& lines) {
    QStringList pieces;
    for (const TextLine& line : lines) {
        pieces.append(text.sliced(line.start, line.length));
    }
    return pieces;
}

} // namespace

class WrappedTextTest : public QObject {
    Q_OBJECT

private slots:
    // Widths are given in characters of a fixed-width face, so that each case reads as what it shows.
    void breaksAtWordsAndInsideWordsTooLong_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("empty") << QString() << 10 << QStringList{QString()};
        QTest::newRow("fits") << QStringLiteral("два слова") << 10 << QStringList{QStringLiteral("два слова")};
        QTest::newRow("words go whole to the next line")
            << QStringLiteral("один два три четыре") << 10
            << QStringList{QStringLiteral("один два "), QStringLiteral("три четыре")};
        // Trailing spaces may overhang the width: 10 letters plus three spaces stay on one line,
        // and only "k" moves down.
        QTest::newRow("spaces at the end of a line may overhang")
            << QStringLiteral("abcdefghij   k") << 10
            << QStringList{QStringLiteral("abcdefghij   "), QStringLiteral("k")};
        // "ab " cannot take any of the 24-letter word, so the word starts a new line. It splits as
        // 10 + 10, and the last 4 letters leave room for " cd".
        QTest::newRow("a word longer than the line breaks anywhere")
            << QStringLiteral("ab ШШШШШШШШШШШШШШШШШШШШШШШШ cd") << 10
            << QStringList{QStringLiteral("ab "), QStringLiteral("ШШШШШШШШШШ"), QStringLiteral("ШШШШШШШШШШ"),
                           QStringLiteral("ШШШШ cd")};
        // The two newlines end lines without appearing in them, and the blank line between them is
        // an empty piece.
        QTest::newRow("line breaks in the text")
            << QStringLiteral("a\n\nb c") << 10 << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b c")};
        // At zero width, each line still takes one character, so wrapping always advances.
        QTest::newRow("one character a line when nothing fits")
            << QStringLiteral("abc") << 0 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // Each accent stays with its letter, even though the pair is wider than the one-column
        // width.
        QTest::newRow("an accent stays with its letter")
            << QStringLiteral("e\u0301e\u0301e\u0301") << 1
            << QStringList{QStringLiteral("e\u0301"), QStringLiteral("e\u0301"), QStringLiteral("e\u0301")};
    }

    void breaksAtWordsAndInsideWordsTooLong() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QStringList, lines);

        QFont face(QStringLiteral("Monospace"));
        face.setStyleHint(QFont::Monospace);
        face.setFixedPitch(true);
        const QFontMetricsF metrics(face);
        const qreal column = metrics.horizontalAdvance(QLatin1Char('x'));
        // If the chosen face is not really fixed-pitch for Cyrillic, column counts would not map
        // to widths, so the case stops here.
        QVERIFY(metrics.horizontalAdvance(QChar(0x0428)) == column);
        // The width is columns times one character's advance; for example, 10 columns fit exactly
        // "ШШШШШШШШШШ".
        QCOMPARE(Pieces(text, WrapText(text, metrics, columns * column)), lines);
    }

    // A word of a megabyte is broken in one pass: the old layout took minutes over it.
    void aWordOfAMegabyteGivesEveryCharacterOnce() {
        // 1 << 20 is 1,048,576 characters, which at 40 per line gives (1,048,576 + 39) / 40 =
        // 26,215 lines.
        const QString word(1 << 20, QChar(0x0428));
        const QFontMetricsF metrics(QApplication::font());
        const qreal width = 40 * metrics.horizontalAdvance(word.front());
        const std::vector<TextLine> lines = WrapText(word, metrics, width);
        QCOMPARE(std::ssize(lines), (word.size() + 39) / 40);
        qsizetype next = 0;
        for (const TextLine& line : lines) {
            QCOMPARE(line.start, next);
            // Each line begins where the previous one ended and holds 40 characters. The last
            // holds 1,048,576 − 26,214 × 40 = 16.
            QCOMPARE(line.length, std::min<qsizetype>(40, word.size() - next));
            next += line.length;
        }
    }
};

QTEST_MAIN(WrappedTextTest)
#include "WrappedTextTest.moc"
