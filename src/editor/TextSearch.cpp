// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextSearch.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace tirvald::editor {

QTextCursor FindAround(QTextDocument* document, const QString& searched, const QTextCursor& from, bool forward) {
    if (searched.isEmpty()) {
        return {};
    }
    const QTextDocument::FindFlags flags = forward ? QTextDocument::FindFlags() : QTextDocument::FindBackward;
    const QTextCursor found = document->find(searched, from, flags);
    if (!found.isNull()) {
        return found;
    }
    QTextCursor end(document);
    if (!forward) {
        end.movePosition(QTextCursor::End);
    }
    return document->find(searched, end, flags);
}

bool ReplaceSelected(QPlainTextEdit& edit, const QString& searched, const QString& replacement) {
    QTextCursor cursor = edit.textCursor();
    // The same comparison as the find's: letters of either case.
    if (searched.isEmpty() || cursor.selectedText().compare(searched, Qt::CaseInsensitive) != 0) {
        return false;
    }
    cursor.insertText(replacement);
    edit.setTextCursor(cursor);
    return true;
}

int ReplaceEvery(QTextDocument* document, const QString& searched, const QString& replacement) {
    if (searched.isEmpty()) {
        return 0;
    }
    int replaced = 0;
    QTextCursor step(document);
    step.beginEditBlock();
    // Each search starts after the text just put in, so a replacement that holds the searched
    // text is not replaced again.
    for (QTextCursor found = document->find(searched, 0); !found.isNull(); found = document->find(searched, found)) {
        found.insertText(replacement);
        ++replaced;
    }
    step.endEditBlock();
    return replaced;
}

} // namespace tirvald::editor
