// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextCursor>

class QPlainTextEdit;
class QTextDocument;

// Find and replace over the script's text. Every search here matches as the editor's find does,
// whatever the case of the letters, so replacing never touches what finding would not show.

namespace tirvald::editor {

/// The next occurrence of `searched` after `from` (before it, with `forward` false), going round
/// the end of the text; a null cursor when the text does not hold it.
QTextCursor FindAround(QTextDocument* document, const QString& searched, const QTextCursor& from, bool forward);

/// Puts `replacement` in place of the selection of `edit` when the selection is an occurrence of
/// `searched`; false (nothing changed) when it is not.
bool ReplaceSelected(QPlainTextEdit& edit, const QString& searched, const QString& replacement);

/// Puts `replacement` in place of every occurrence of `searched`, as one step of undo; how many
/// were replaced.
int ReplaceEvery(QTextDocument* document, const QString& searched, const QString& replacement);

} // namespace tirvald::editor
