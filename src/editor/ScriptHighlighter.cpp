// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptHighlighter.h"

#include "Cp1251Codec.h"

#include "files/ScriptKeywords.h"

namespace tirvald::editor {

namespace {

// A block's state: whether it ends inside a tag, which goes on in the next block.
constexpr int kInTag = 1;

// "<a=b c>" gives the tokens a, b and c, because '=', '>', '<' and spaces each end a token.
bool EndsToken(QChar character) {
    return character.isSpace() || character == QLatin1Char('=') || character == QLatin1Char('>') ||
           character == QLatin1Char('<');
}

} // namespace

// The keywords and the correct-answer word are decoded once here, so highlightBlock compares them
// as plain QStrings.
ScriptHighlighter::ScriptHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
    , m_correctWord(tool::DecodeCp1251(keywords::kCorrect)) {
    for (const std::string_view word : kKeywordTexts) {
        m_keywords.insert(tool::DecodeCp1251(word));
    }
    m_tag.setForeground(QColor(0x80, 0x80, 0x80));
    m_keyword.setForeground(QColor(0x1F, 0x4E, 0xA0));
    m_keyword.setFontWeight(QFont::Bold);
    m_value.setForeground(QColor(0x9C, 0x27, 0xB0));
    m_correct.setForeground(QColor(0x2E, 0x7D, 0x32));
    m_correct.setFontWeight(QFont::Bold);
}

void ScriptHighlighter::highlightBlock(const QString& text) {
    // A tag left open on the line before keeps this line in it; the state set at the end lets the
    // highlighter recolour following blocks when that changes.
    bool inTag = previousBlockState() == kInTag;
    bool valueNext = false;
    for (qsizetype at = 0; at < text.size();) {
        const QChar character = text[at];
        // Outside a tag, everything up to the next '<' stays plain; with no '<', the rest of the
        // line does.
        if (!inTag) {
            const qsizetype open = text.indexOf(QLatin1Char('<'), at);
            if (open < 0) {
                break;
            }
            setFormat(static_cast<int>(open), 1, m_tag);
            inTag = true;
            valueNext = false;
            at = open + 1;
        } else if (character == QLatin1Char('>')) {
            setFormat(static_cast<int>(at), 1, m_tag);
            inTag = false;
            ++at;
        } else if (character == QLatin1Char('=')) {
            setFormat(static_cast<int>(at), 1, m_tag);
            valueNext = true;
            ++at;
        } else if (character.isSpace()) {
            ++at;
        } else {
            qsizetype end = at + 1;
            while (end < text.size() && !EndsToken(text[end])) {
                ++end;
            }
            const QString token = text.sliced(at, end - at);
            // A value wins over the correct word, and the correct word wins over a keyword; a
            // token matching none keeps the default format.
            const QTextCharFormat* format = valueNext                    ? &m_value
                                            : token == m_correctWord     ? &m_correct
                                            : m_keywords.contains(token) ? &m_keyword
                                                                         : nullptr;
            if (format != nullptr) {
                setFormat(static_cast<int>(at), static_cast<int>(end - at), *format);
            }
            valueNext = false;
            at = end;
        }
    }
    setCurrentBlockState(inTag ? kInTag : 0);
}

} // namespace tirvald::editor
