// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptSource.h"
#include "ScriptTagPairs.h"
#include "TextPieces.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>
#include <vector>

class QCompleter;

// The script's text as the author edits it: line numbers in a margin, and the findings of the
// last check underlined in wavy lines with their words as a tooltip.

namespace tirvald::editor {

class ScriptHighlighter;

/// What QTextDocument::toPlainText gives back of `text` once it is inserted into a document: its
/// line ends and paragraph marks as "\n", its no-break spaces as spaces.
QString PlainTextOfInserted(QString text);

/// The characters of `document` that a finding concerns: its token from its line and column, cut
/// at the end of the line; one character where it names no token (the one before the end of a
/// line that it points past).
QTextCursor FindingRange(QTextDocument* document, const tool::DescribedFinding& finding);

class CScriptEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CScriptEdit(QWidget* parent = nullptr);
    ~CScriptEdit() override;

    // The text as toPlainText gives it, kept in step with each edit instead of copied out of the
    // document: the copy of a long script holds the window for a third of a second. Shared, its
    // pieces are joined where the time does not count, on a worker thread.
    TextPieces SharePlainText();
    QString PlainText() { return SharePlainText().Joined(); }
    // Whether PlainText() gives the text without copying it out of the document.
    bool FollowsPlainText() const { return m_plainInStep; }

    // Shows a new empty document in place of the text, to be filled while the text waits as it was
    // (caret, place, underlines, undo). Only one text waits at a time.
    void SetTextAside();
    bool HasTextAside() const { return m_aside != nullptr; }
    // Shows the text set aside again as it was, dropping the document shown meanwhile.
    void BringTextBack();
    // Keeps the document shown and drops the text set aside. `plain` is the text the document was
    // filled with, as PlainTextOfInserted gives it.
    void KeepNewText(TextPieces plain);

    // Underlines `findings` in place of the last ones.
    void ShowFindings(const std::vector<tool::DescribedFinding>& findings);
    const std::vector<tool::DescribedFinding>& GetFindings() const { return m_findings; }
    // The wavy underlines of the findings, among the text's extra selections.
    const QList<QTextEdit::ExtraSelection>& GetUnderlines() const { return m_underlines; }

    // Puts the caret at the start of a finding and shows it.
    void GoToFinding(const tool::DescribedFinding& finding);

    // The finding that starts after the caret (before it, with `forward` false), going round the
    // end of the text; none when there are no findings.
    const tool::DescribedFinding* NextFinding(bool forward) const;

    const ScriptHighlighter* GetHighlighter() const { return m_highlighter; }

    // Takes the tag pairs of the text as last checked; the pair that has a tag at the caret is
    // marked, until the text changes.
    void ShowTagPairs(std::vector<TagPair> pairs);
    // The marks of the two tags of that pair; none when the caret is at no paired tag.
    const QList<QTextEdit::ExtraSelection>& GetPairMarks() const { return m_pairMarks; }

    // Puts the caret at the start of `line` (1-based, kept within the text).
    void GoToLine(int line);

    // Offers the keywords and value words that start with the word before the caret (Ctrl+Space).
    void Complete();
    QCompleter* GetCompleter() const { return m_completer; }

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent* event);

signals:
    // NUL characters on their way into the text, which no script can hold (a packed test ends a
    // string at one). Typed, pasted or dropped, they are kept out; put in any other way, they are
    // taken out after the edit; brought back by undo or redo, they stay (`keptOut` false).
    void NulsMet(int count, bool keptOut);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A document with the edit's layout, options and colouring, owned by the edit.
    QTextDocument* NewDocument();
    // Shows `document` and follows its edits.
    void Show(QTextDocument* document);
    void FollowEdit(int position, int removed, int added);
    // Takes the NUL characters out of the ranges that brought them in, after the edit.
    void TakeOutNuls();
    // `text` to come in without its NUL characters.
    QString KeepOutNuls(QString text);
    void UpdateLineNumberArea(const QRect& rect, int dy);
    void InsertCompletion(const QString& word);
    void MarkPairAtCaret();
    void ShowExtraSelections();
    QString WordBeforeCaret() const;

    QWidget* m_lineNumbers;
    ScriptHighlighter* m_highlighter = nullptr;
    QCompleter* m_completer;
    std::vector<tool::DescribedFinding> m_findings;
    std::vector<QTextCursor> m_ranges; // of m_findings, one each, kept in step with the edits
    QList<QTextEdit::ExtraSelection> m_underlines;
    std::vector<TagPair> m_tagPairs;
    QList<QTextEdit::ExtraSelection> m_pairMarks;
    TextPieces m_plain;                   // the text as toPlainText gives it, while m_plainInStep
    bool m_plainInStep = false;           // else the next PlainText() copies it out of the document
    QMetaObject::Connection m_followed;   // of the document shown
    std::vector<QTextCursor> m_nulRanges; // edits that brought NUL characters in, until taken out
    struct Aside;
    std::unique_ptr<Aside> m_aside;
};

} // namespace tirvald::editor
