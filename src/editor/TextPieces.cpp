// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextPieces.h"

namespace tirvald::editor {

namespace {

QList<QString> Cut(const QString& text) {
    QList<QString> pieces;
    pieces.reserve(text.size() / TextPieces::kPieceChars + 1);
    for (qsizetype at = 0; at < text.size(); at += TextPieces::kPieceChars) {
        pieces << text.mid(at, TextPieces::kPieceChars);
    }
    return pieces;
}

} // namespace

TextPieces::TextPieces(const QString& text)
    : m_pieces(Cut(text))
    , m_size(text.size()) {}

void TextPieces::Replace(qsizetype position, qsizetype removed, const QString& text) {
    // The first piece that the change touches: the one that holds `position`, or ends at it.
    qsizetype start = 0;
    qsizetype first = 0;
    while (first < m_pieces.size() && start + m_pieces[first].size() < position) {
        start += m_pieces[first].size();
        ++first;
    }
    // The pieces up to the end of the removed characters are joined, changed and cut again.
    qsizetype last = first;
    qsizetype covered = start;
    QString changed;
    while (last < m_pieces.size() && (last == first || covered < position + removed)) {
        covered += m_pieces[last].size();
        changed += m_pieces[last];
        ++last;
    }
    changed.replace(position - start, removed, text);
    m_pieces.remove(first, last - first);
    const QList<QString> cut = Cut(changed);
    m_pieces.insert(first, cut.size(), QString());
    std::copy(cut.begin(), cut.end(), m_pieces.begin() + first);
    m_size += text.size() - removed;
}

QString TextPieces::Joined() const {
    QString text;
    text.reserve(m_size);
    for (const QString& piece : m_pieces) {
        text += piece;
    }
    return text;
}

} // namespace tirvald::editor
