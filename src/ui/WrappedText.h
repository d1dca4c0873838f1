// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

class QFontMetricsF;

namespace tirvald {

// One line of a wrapped text: where it starts in the text and how many characters it holds.
struct TextLine {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Breaks `text` into lines no wider than `width` in `metrics`' face: at a line break in the text, at the
// word boundaries where it can, and between any two characters of a word wider than a line. Every
// character lands on a line, and the text always gives at least one.
//
// Qt's own text layout finds the break in a word wider than the line by measuring the rest of the word
// once per line, which takes minutes for a word of a megabyte; this measures every character once.
std::vector<TextLine> WrapText(const QString& text, const QFontMetricsF& metrics, qreal width);

} // namespace tirvald
