// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace tirvald::editor {

// A long text kept as pieces of a few thousand characters, so that an edit copies one piece, not the
// whole text, and a copy for another thread shares every piece until the text changes there.
class TextPieces {
public:
    static constexpr qsizetype kPieceChars = 16384;

    TextPieces() = default;
    // Cuts `text` into pieces: a copy of it, which a worker thread makes best.
    explicit TextPieces(const QString& text);

    qsizetype Size() const { return m_size; }
    // Puts `text` in place of the `removed` characters from `position`; both within the text.
    void Replace(qsizetype position, qsizetype removed, const QString& text);
    // The text in one string: a copy of it, which a worker thread makes best.
    QString Joined() const;

private:
    QList<QString> m_pieces; // none empty
    qsizetype m_size = 0;
};

} // namespace tirvald::editor
