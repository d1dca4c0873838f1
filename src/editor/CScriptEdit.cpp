// SPDX-License-Identifier: GPL-3.0-or-later
#include "CScriptEdit.h"

#include "Cp1251Codec.h"
#include "ScriptHighlighter.h"

#include "files/ScriptKeywords.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace tirvald::editor {

namespace {

// The width and painting both come from the edit; resizeEvent places this area in the left
// viewport margin that the edit keeps free for it.
class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CScriptEdit* edit)
        : QWidget(edit)
        , m_edit(edit) {}

    QSize sizeHint() const override { return {m_edit->LineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_edit->PaintLineNumbers(event); }

private:
    CScriptEdit* m_edit;
};

// Warning, like any label not listed, falls through to the orange colour after the switch.
QColor UnderlineColour(FindingLabel label) {
    switch (label) {
    case FindingLabel::Error:
        return Qt::red;
    case FindingLabel::Note:
        return Qt::darkCyan;
    case FindingLabel::Warning:
        break;
    }
    return {0xE0, 0x90, 0x00};
}

// Each character as QTextDocument::toPlainText gives it back.
void MapAsPlainText(QString& text) {
    // Each character is replaced by exactly one character, so the length stays the same and
    // offsets in the mapped text still match offsets in the document.
    for (QChar& character : text) {
        switch (character.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // the start and end of a frame, which a plain text has none of
        case 0xFDD1:
            character = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            character = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
}

} // namespace

QString PlainTextOfInserted(QString text) {
    // A document takes CR LF, and a CR alone, as the end of a paragraph.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    MapAsPlainText(text);
    return text;
}

// Line and column are 1-based. A line past the end falls back to the last line, and the column and
// token length are clamped to the line. A range that comes out empty covers one character,
// stepping back from the line's end. With line "abc", column 5 and a token of 1: start 3 and
// length 0 become start 2 and length 1, which selects the "c". An empty line gives an empty range
// at its start.
QTextCursor FindingRange(QTextDocument* document, const tool::DescribedFinding& finding) {
    QTextBlock block = document->findBlockByNumber(static_cast<int>(finding.position.line - 1));
    if (!block.isValid()) {
        block = document->lastBlock();
    }
    const int textLength = block.length() - 1; // without the paragraph's end
    int start = std::min(static_cast<int>(finding.position.column - 1), textLength);
    int length = std::min(static_cast<int>(finding.token.size()), textLength - start);
    if (length <= 0) {
        if (start == textLength && start > 0) {
            --start;
        }
        length = std::min(1, textLength - start);
    }
    QTextCursor cursor(document);
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
    return cursor;
}

CScriptEdit::CScriptEdit(QWidget* parent)
    : QPlainTextEdit(parent)
    , m_lineNumbers(new LineNumberArea(this))
    , m_completer(new QCompleter(this)) {
    setObjectName(QStringLiteral("scriptEdit"));
    setAccessibleName(tr("Script text"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A document of the edit's own: the one the edit starts with goes when another is shown.
    Show(NewDocument());
    // The new document is empty, like the default plain copy, so the two start in step.
    m_plainInStep = true;
    // The margin follows the digit count: going from 99 to 100 lines adds a digit.
    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CScriptEdit::UpdateLineNumberArea);
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);

    // The words of the language from the walker's own table: its keywords and the value words.
    QStringList words;
    for (const std::string_view word : kKeywordTexts) {
        if (word.size() > 1) { // not "<", ">" or "="
            // The words are kept in the script's single-byte encoding, so they are decoded for
            // display.
            words << tool::DecodeCp1251(word);
        }
    }
    for (const auto& [word, meaning] : kTypeWords) {
        words << tool::DecodeCp1251(word);
    }
    for (const auto& [word, meaning] : kReportWords) {
        words << tool::DecodeCp1251(word);
    }
    words.sort();
    m_completer->setModel(new QStringListModel(words, m_completer));
    // This tells the completer that the model is already sorted case-sensitively, which must match
    // the sort() above and the case-sensitive matching.
    m_completer->setModelSorting(QCompleter::CaseSensitivelySortedModel);
    m_completer->setCaseSensitivity(Qt::CaseSensitive);
    m_completer->setWidget(this);
    m_completer->popup()->setAccessibleName(tr("Completions"));
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &CScriptEdit::InsertCompletion);

    // The pair marks follow the caret, so they are recomputed on every move.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CScriptEdit::MarkPairAtCaret);
}

CScriptEdit::~CScriptEdit() = default;

// The text set aside while another document fills, with all that is drawn on it.
struct CScriptEdit::Aside {
    // Owned here while aside: BringTextBack shows it again, and KeepNewText deletes it.
    QTextDocument* document;
    QTextCursor caret;
    // The scroll bar values, restored with the caret.
    int top;
    int left;
    TextPieces plain;
    bool plainInStep;
    std::vector<tool::DescribedFinding> findings;
    std::vector<QTextCursor> ranges;
    QList<QTextEdit::ExtraSelection> underlines;
    std::vector<TagPair> tagPairs;
};

QTextDocument* CScriptEdit::NewDocument() {
    // The new document copies the current one's font, text option and margin, so swapping
    // documents does not change how the text looks.
    const QTextDocument* current = document();
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(current->defaultFont());
    fresh->setDefaultTextOption(current->defaultTextOption());
    fresh->setDocumentMargin(current->documentMargin());
    // A child of the document, so it lives and dies with it; Show finds it again with findChild.
    new ScriptHighlighter(fresh); // the document's own
    return fresh;
}

void CScriptEdit::Show(QTextDocument* shown) {
    // The old document's change connection is dropped first, so edits to a document set aside do
    // not reach FollowEdit.
    disconnect(m_followed);
    // Zoomed meanwhile: a document set aside takes the size of the text now.
    if (shown->defaultFont() != font()) {
        shown->setDefaultFont(font());
    }
    setDocument(shown);
    m_highlighter = shown->findChild<ScriptHighlighter*>();
    m_followed = connect(shown, &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        FollowEdit(position, removed, added);
        // The pairs hold places in the text as it was checked: an edit makes them stale until the next check.
        if (removed + added > 0 && !m_tagPairs.empty()) {
            m_tagPairs.clear();
            MarkPairAtCaret();
        }
    });
}

// The method keeps m_plain, the text as toPlainText would give it, in step by applying each change
// instead of reading the whole text again. Any doubt marks it out of step, and SharePlainText then
// rebuilds it.
void CScriptEdit::FollowEdit(int position, int removed, int added) {
    if (m_aside) {
        return; // a file being filled in, as read: KeepNewText tells what it holds
    }
    // A change of the whole text counts the document's closing paragraph mark too, which no text
    // holds; a document being cleared tells of that mark as added.
    const int length = document()->characterCount() - 1;
    if (length == 0) {
        m_plain = TextPieces();
        m_plainInStep = true;
        return;
    }
    // This drops the closing paragraph mark counted past the end. For example, a 10-character text
    // replaced whole may be reported as 11 added, and it is clamped to 10.
    added = std::min(added, length - position);
    QString text;
    if (position >= 0 && added > 0) {
        QTextCursor changed(document());
        changed.setPosition(position);
        changed.setPosition(position + added, QTextCursor::KeepAnchor);
        text = changed.selectedText();
        // Put in a way that the key, input method and paste handlers do not see, such as the
        // accessibility interface. Taken out later: a change made while the document tells of one
        // is told to nobody.
        if (text.contains(QChar::Null)) {
            // Only one queued call for each batch: the list is empty only before the first NUL
            // since the last TakeOutNuls, which empties it.
            if (m_nulRanges.empty()) {
                QMetaObject::invokeMethod(this, &CScriptEdit::TakeOutNuls, Qt::QueuedConnection);
            }
            m_nulRanges.push_back(changed);
        }
    }
    // Once out of step, the text is no longer patched; only SharePlainText brings it back.
    if (!m_plainInStep) {
        return;
    }
    // Clamped for the same closing mark on the removed side.
    removed = std::min(removed, static_cast<int>(m_plain.Size()) - position);
    if (position < 0 || removed < 0 || added < 0) {
        m_plainInStep = false;
        return;
    }
    MapAsPlainText(text);
    m_plain.Replace(position, removed, text);
    // Any mismatch with the document's length leaves the copy out of step, so it is never shared
    // wrong.
    m_plainInStep = m_plain.Size() == length;
}

void CScriptEdit::TakeOutNuls() {
    // The ranges are cursors, so the document has moved them with every edit made since and they
    // still cover the inserted text.
    const std::vector<QTextCursor> ranges = std::exchange(m_nulRanges, {});
    // Back through undo or redo, they stay: taking them out again would be a new edit, which would
    // end the redo and bring them back at the next undo, for ever. Saving refuses them meanwhile.
    const bool taken = !document()->isRedoAvailable();
    QTextCursor taking(document());
    // With the edit that brought them in, where it was a step of its own (a single insert is not,
    // and then undo brings them back first).
    taking.joinPreviousEditBlock();
    int count = 0;
    for (const QTextCursor& range : ranges) {
        if (range.document() != document()) {
            continue; // its document is no longer shown
        }
        const QString text = range.selectedText();
        // Each range is walked from its last NUL backwards, so a deletion does not shift the
        // offsets still to come. With NULs at 2 and 5 of a range starting at 10, position 15 is
        // deleted before position 12.
        for (qsizetype at = text.lastIndexOf(QChar::Null); at >= 0;
             at = at > 0 ? text.lastIndexOf(QChar::Null, at - 1) : -1) {
            if (taken) {
                taking.setPosition(range.selectionStart() + static_cast<int>(at));
                taking.deleteChar();
            }
            // Counted even when the NULs stay, so that NulsMet can tell how many were met and,
            // through `taken`, whether they went.
            ++count;
        }
    }
    taking.endEditBlock();
    if (count > 0) {
        emit NulsMet(count, taken);
    }
}

TextPieces CScriptEdit::SharePlainText() {
    // The length check catches any change the patching missed; on a mismatch the whole text is
    // read once.
    if (!m_plainInStep || m_plain.Size() != document()->characterCount() - 1) {
        m_plain = TextPieces(toPlainText());
        m_plainInStep = true;
    }
    return m_plain;
}

// The current document moves into Aside, with its caret, scroll, plain text, findings and marks,
// and an empty document is shown for a file to fill. A second call does nothing while one is
// aside.
void CScriptEdit::SetTextAside() {
    if (m_aside) {
        return;
    }
    m_aside.reset(new Aside{document(), textCursor(), verticalScrollBar()->value(), horizontalScrollBar()->value(),
                            std::exchange(m_plain, {}), m_plainInStep, std::exchange(m_findings, {}),
                            std::exchange(m_ranges, {}), std::exchange(m_underlines, {}),
                            std::exchange(m_tagPairs, {})});
    // The marks point into the document set aside, so they are cleared with it.
    m_pairMarks.clear();
    Show(NewDocument());
    // Not followed while it fills: KeepNewText tells what it holds.
    m_plainInStep = false;
    // Draws the emptied lists, which takes the old underlines and marks off the view.
    ShowExtraSelections();
}

// The filled document is dropped, and the one set aside comes back with everything that was drawn
// on it.
void CScriptEdit::BringTextBack() {
    if (!m_aside) {
        return;
    }
    const std::unique_ptr<Aside> aside = std::move(m_aside);
    QTextDocument* filled = document();
    Show(aside->document);
    // Deleted only after Show, so the edit never holds a deleted document.
    delete filled;
    m_plain = aside->plain;
    m_plainInStep = aside->plainInStep;
    m_findings = aside->findings;
    m_ranges = aside->ranges;
    m_underlines = aside->underlines;
    m_tagPairs = aside->tagPairs;
    setTextCursor(aside->caret);
    verticalScrollBar()->setValue(aside->top);
    horizontalScrollBar()->setValue(aside->left);
    ShowExtraSelections();
    MarkPairAtCaret();
}

// The opposite of BringTextBack: the filled document stays, and the one set aside is deleted.
// `plain` is the text as read, in step only if its length matches what the document holds.
void CScriptEdit::KeepNewText(TextPieces plain) {
    if (!m_aside) {
        return;
    }
    delete m_aside->document;
    m_aside.reset();
    m_plain = std::move(plain);
    m_plainInStep = m_plain.Size() == document()->characterCount() - 1;
}

void CScriptEdit::ShowTagPairs(std::vector<TagPair> pairs) {
    m_tagPairs = std::move(pairs);
    MarkPairAtCaret();
}

void CScriptEdit::MarkPairAtCaret() {
    const QTextCursor caret = textCursor();
    // PairAt is given 0-based line and column.
    const TagPair* pair = PairAt(m_tagPairs, {caret.blockNumber(), caret.positionInBlock()});
    // Nothing to mark and nothing marked, so the selections are not set again on every caret move.
    if (pair == nullptr && m_pairMarks.isEmpty()) {
        return;
    }
    m_pairMarks.clear();
    if (pair != nullptr) {
        const auto position = [this](LineColumn place) {
            const QTextBlock block = document()->findBlockByNumber(place.line);
            // The column is clamped to the line's text, without its paragraph mark.
            return block.position() + std::min(place.column, block.length() - 1);
        };
        QColor background = palette().color(QPalette::Highlight);
        // A faint tint of the highlight colour, so the tags underneath stay readable.
        background.setAlpha(60);
        for (const TagSpan& span : {pair->opening, pair->closing}) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document());
            mark.cursor.setPosition(position(span.start));
            mark.cursor.setPosition(position(span.end), QTextCursor::KeepAnchor);
            mark.format.setBackground(background);
            m_pairMarks << mark;
        }
    }
    ShowExtraSelections();
}

void CScriptEdit::ShowExtraSelections() {
    // The underlines and the pair marks are kept apart and joined each time, so either can change
    // without rebuilding the other.
    setExtraSelections(m_underlines + m_pairMarks);
}

// The method takes the letters and slashes just before the caret. With "x </ab" before the caret
// it returns "/ab", and the "<" stops the scan.
QString CScriptEdit::WordBeforeCaret() const {
    QTextCursor cursor = textCursor();
    const QString line = cursor.block().text().left(cursor.positionInBlock());
    qsizetype start = line.size();
    while (start > 0 && (line[start - 1].isLetter() || line[start - 1] == QLatin1Char('/'))) {
        --start;
    }
    return line.mid(start);
}

void CScriptEdit::Complete() {
    if (isReadOnly()) {
        return; // the word would be put into a text the author may not change
    }
    m_completer->setCompletionPrefix(WordBeforeCaret());
    // The first word that fits is chosen: Enter takes it.
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    QRect place = cursorRect();
    // Wide enough for the longest word plus a vertical scroll bar.
    place.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                   m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(place);
}

void CScriptEdit::InsertCompletion(const QString& word) {
    QTextCursor cursor = textCursor();
    // The prefix typed so far is selected back from the caret and replaced by the whole chosen
    // word.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(WordBeforeCaret().size()));
    cursor.insertText(word);
    setTextCursor(cursor);
}

void CScriptEdit::keyPressEvent(QKeyEvent* event) {
    if (m_completer->popup()->isVisible()) {
        // The list takes the keys that choose from it.
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
            // Ignored, so that the completer's popup acts on them instead of the text.
            event->ignore();
            return;
        default:
            break;
        }
    }
    // Ctrl+Space opens the completions for the word before the caret.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::ControlModifier) {
        Complete();
        return;
    }
    if (event->text().contains(QChar::Null)) {
        // A copy of the event without the NULs goes to the base class, and its acceptance is
        // carried back to the original.
        QKeyEvent without(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                          event->nativeVirtualKey(), event->nativeModifiers(), KeepOutNuls(event->text()),
                          event->isAutoRepeat(), event->count());
        QPlainTextEdit::keyPressEvent(&without);
        event->setAccepted(without.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QString CScriptEdit::KeepOutNuls(QString text) {
    if (const int count = static_cast<int>(text.count(QChar::Null)); count > 0) {
        text.remove(QChar::Null);
        // `true`: these NULs never reach the text.
        emit NulsMet(count, true);
    }
    return text;
}

void CScriptEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().contains(QChar::Null)) {
        // Same as for keys: the preedit and attributes are kept, and only the commit string loses
        // its NULs.
        QInputMethodEvent without(event->preeditString(), event->attributes());
        without.setCommitString(KeepOutNuls(event->commitString()), event->replacementStart(),
                                event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&without);
        event->setAccepted(without.isAccepted());
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void CScriptEdit::insertFromMimeData(const QMimeData* source) {
    // Data without text passes unchanged.
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The text is asked for once: from another program's clipboard each ask is a transfer, which
    // the owner may serve only once.
    QMimeData plain;
    plain.setText(KeepOutNuls(source->text()));
    QPlainTextEdit::insertFromMimeData(&plain);
}

// m_ranges is filled in the same order as m_findings, one cursor for each finding; NextFinding and
// the tooltip rely on matching indexes. As cursors, the ranges follow later edits until the next
// check.
void CScriptEdit::ShowFindings(const std::vector<tool::DescribedFinding>& findings) {
    m_findings = findings;
    m_ranges.clear();
    m_underlines.clear();
    for (const tool::DescribedFinding& finding : m_findings) {
        QTextEdit::ExtraSelection underline;
        underline.cursor = FindingRange(document(), finding);
        underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underline.format.setUnderlineColor(UnderlineColour(finding.label));
        m_ranges.push_back(underline.cursor);
        m_underlines << underline;
    }
    ShowExtraSelections();
}

void CScriptEdit::GoToFinding(const tool::DescribedFinding& finding) {
    QTextCursor cursor = FindingRange(document(), finding);
    // Collapsed to the start of the range, so the caret sits on the finding without selecting it.
    cursor.setPosition(cursor.selectionStart());
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus();
}

// Finds the nearest finding strictly past the caret; one exactly at the caret is skipped, so
// repeated calls move on. With findings at 10, 40 and 70, forward from 40 gives 70; forward from
// 80 finds none ahead and wraps to 10; backward from 5 wraps to 70.
const tool::DescribedFinding* CScriptEdit::NextFinding(bool forward) const {
    if (m_findings.empty()) {
        return nullptr;
    }
    const int caret = textCursor().position();
    const tool::DescribedFinding* best = nullptr;
    const tool::DescribedFinding* wrap = nullptr;
    int bestAt = 0;
    int wrapAt = 0;
    for (std::size_t index = 0; index < m_findings.size(); ++index) {
        const int at = m_ranges[index].selectionStart();
        const bool ahead = forward ? at > caret : at < caret;
        const bool closer = forward ? at < bestAt : at > bestAt;
        if (ahead && (best == nullptr || closer)) {
            best = &m_findings[index];
            bestAt = at;
        }
        // Round the end: the first one from the other end.
        const bool further = forward ? at < wrapAt : at > wrapAt;
        if (wrap == nullptr || further) {
            wrap = &m_findings[index];
            wrapAt = at;
        }
    }
    return best != nullptr ? best : wrap;
}

void CScriptEdit::GoToLine(int line) {
    const int index = std::clamp(line, 1, blockCount()) - 1;
    setTextCursor(QTextCursor(document()->findBlockByNumber(index)));
    ensureCursorVisible();
    setFocus();
}

int CScriptEdit::LineNumberAreaWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
    // 8 pixels of padding plus one digit width for each digit of the line count: 1000 lines take
    // four.
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void CScriptEdit::PaintLineNumbers(QPaintEvent* event) {
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    // Walks from the first visible line down to the bottom of the area to repaint, drawing only
    // the lines that reach into it.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            painter.drawText(0, top, m_lineNumbers->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        top += height;
        block = block.next();
    }
}

void CScriptEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect contents = contentsRect();
    // Placed over the left margin set by setViewportMargins, as tall as the contents.
    m_lineNumbers->setGeometry(contents.left(), contents.top(), LineNumberAreaWidth(), contents.height());
}

bool CScriptEdit::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int at = cursorForPosition(help->pos()).position();
        QStringList messages;
        for (std::size_t index = 0; index < m_findings.size(); ++index) {
            // Both ends are included, so a position just after a range still shows that finding's
            // message. Overlapping findings are all listed.
            if (at >= m_ranges[index].selectionStart() && at <= m_ranges[index].selectionEnd()) {
                messages << m_findings[index].message;
            }
        }
        if (messages.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), messages.join(QLatin1Char('\n')), viewport());
        }
        // Handled here in every case, so the base class shows no tooltip of its own.
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

void CScriptEdit::UpdateLineNumberArea(const QRect& rect, int dy) {
    if (dy != 0) {
        // Scrolled together with the text; otherwise only the band that changed is painted again.
        m_lineNumbers->scroll(0, dy);
    } else {
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
    }
}

} // namespace tirvald::editor
