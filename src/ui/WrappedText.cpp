// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/WrappedText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBoundaryFinder>

namespace tirvald {

namespace {

// Pieces longer than this are measured character by character: shaping costs about a microsecond a
// character, and a piece that long rarely fits on a line anyway.
constexpr qsizetype kLongestShapedPiece = 256;

// Widths of pieces of text in one face, the single characters remembered.
class Widths {
public:
    explicit Widths(const QFontMetricsF& metrics)
        : m_metrics(metrics) {}

    qreal Of(QStringView text) {
        if (text.size() == 1) {
            return OfCharacter(text.front());
        }
        return text.size() <= kLongestShapedPiece ? m_metrics.horizontalAdvance(text.toString()) : Summed(text, -1);
    }

    // Whether `text` fits in `room`; a long piece is measured only until it overflows.
    bool Fits(QStringView text, qreal room) {
        return text.size() <= kLongestShapedPiece ? Of(text) <= room : Summed(text, room) <= room;
    }

private:
    qreal OfCharacter(QChar character) {
        auto found = m_characters.constFind(character.unicode());
        if (found == m_characters.cend()) {
            found = m_characters.insert(character.unicode(), m_metrics.horizontalAdvance(character));
        }
        return *found;
    }

    // The characters' widths added up, stopping once past `limit` when it is not negative.
    qreal Summed(QStringView text, qreal limit) {
        qreal sum = 0;
        for (const QChar character : text) {
            sum += OfCharacter(character);
            if (limit >= 0 && sum > limit) {
                break;
            }
        }
        return sum;
    }

    const QFontMetricsF& m_metrics;
    QHash<char16_t, qreal> m_characters;
};

QStringView WithoutTrailingSpaces(QStringView text) {
    while (!text.isEmpty() && text.back().isSpace()) {
        text.chop(1);
    }
    return text;
}

// Lays out one paragraph of the text, [from, to), appending its lines.
class ParagraphWrapper {
public:
    ParagraphWrapper(const QString& text, qsizetype from, qsizetype to, Widths& widths, qreal width,
                     std::vector<TextLine>& lines)
        : m_paragraph(QStringView(text).sliced(from, to - from))
        , m_from(from)
        , m_widths(widths)
        , m_width(width)
        , m_lines(lines) {}

    void Wrap() {
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, m_paragraph.data(), m_paragraph.size());
        qsizetype segmentStart = 0;
        for (qsizetype boundary = breaks.toNextBoundary(); boundary > 0; boundary = breaks.toNextBoundary()) {
            AddSegment(segmentStart, boundary);
            segmentStart = boundary;
        }
        EndLine(m_paragraph.size());
    }

private:
    // A piece between two break opportunities: on this line if it fits, else on the next; a piece wider
    // than a whole line is broken between its characters.
    void AddSegment(qsizetype start, qsizetype end) {
        const QStringView segment = m_paragraph.sliced(start, end - start);
        const QStringView inked = WithoutTrailingSpaces(segment);
        if (m_lineStart < start && !m_widths.Fits(inked, m_width - m_lineWidth)) {
            EndLine(start);
        }
        if (m_lineStart == start && !m_widths.Fits(inked, m_width)) {
            BreakBetweenCharacters(start, end);
            return;
        }
        m_lineWidth += m_widths.Of(segment);
    }

    void BreakBetweenCharacters(qsizetype start, qsizetype end) {
        const QStringView segment = m_paragraph.sliced(start, end - start);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, segment.data(), segment.size());
        qsizetype characterStart = 0;
        for (qsizetype boundary = characters.toNextBoundary(); boundary > 0; boundary = characters.toNextBoundary()) {
            const qreal advance = m_widths.Of(segment.sliced(characterStart, boundary - characterStart));
            // At least one character on every line, however narrow the line.
            if (m_lineStart < start + characterStart && m_lineWidth + advance > m_width &&
                !segment.sliced(characterStart, boundary - characterStart).front().isSpace()) {
                EndLine(start + characterStart);
            }
            m_lineWidth += advance;
            characterStart = boundary;
        }
    }

    void EndLine(qsizetype end) {
        m_lines.push_back({m_from + m_lineStart, end - m_lineStart});
        m_lineStart = end;
        m_lineWidth = 0;
    }

    QStringView m_paragraph;
    qsizetype m_from;
    Widths& m_widths;
    qreal m_width;
    std::vector<TextLine>& m_lines;
    qsizetype m_lineStart = 0;
    qreal m_lineWidth = 0;
};

} // namespace

std::vector<TextLine> WrapText(const QString& text, const QFontMetricsF& metrics, qreal width) {
    std::vector<TextLine> lines;
    Widths widths(metrics);
    qsizetype from = 0;
    for (;;) {
        const qsizetype breakAt = text.indexOf(QLatin1Char('\n'), from);
        const qsizetype to = breakAt < 0 ? text.size() : breakAt;
        ParagraphWrapper(text, from, to, widths, width, lines).Wrap();
        if (breakAt < 0) {
            return lines;
        }
        from = breakAt + 1;
    }
}

} // namespace tirvald
