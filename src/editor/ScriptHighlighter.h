// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

// Colours the script's language in the text: tags and their keywords, the values after "=", the
// mark of a correct answer; the participant's own text stays plain.

namespace tirvald::editor {

class ScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit ScriptHighlighter(QTextDocument* document);

    const QTextCharFormat& TagFormat() const { return m_tag; }
    const QTextCharFormat& KeywordFormat() const { return m_keyword; }
    const QTextCharFormat& ValueFormat() const { return m_value; }
    const QTextCharFormat& CorrectFormat() const { return m_correct; }

protected:
    void highlightBlock(const QString& text) override;

private:
    QSet<QString> m_keywords;
    QString m_correctWord;
    QTextCharFormat m_tag;
    QTextCharFormat m_keyword;
    QTextCharFormat m_value;
    QTextCharFormat m_correct;
};

} // namespace tirvald::editor
