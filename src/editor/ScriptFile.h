// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptSource.h"

#include <QString>

// A readable script as a file holds it and as the editor shows it: the text with line feeds alone,
// and how the file wrote it, so that saving gives the author's own bytes back for what was not
// changed.

namespace tirvald::editor {

enum class LineEnd { Lf, CrLf };

// The NUL characters of a file, which no script can hold (a packed test ends a string at one),
// taken out of its text as it is read.
struct NulsTakenOut {
    qsizetype count = 0;
    tool::TextPosition first; // where the first stood
};

struct ScriptFile {
    QString text; // lines end in LF alone
    tool::TextEncoding encoding = tool::TextEncoding::Utf8;
    LineEnd lineEnd = LineEnd::Lf;
    bool byteOrderMark = false; // a UTF-8 file that started with one
    bool packed = false;        // read from a packed test: there is no readable source to save over
    NulsTakenOut nuls;          // of the file read, no longer in `text`
};

/// The script in `bytes`: UTF-8 when they are valid UTF-8, else Windows-1251; CR LF when the
/// first line ends so; its NUL characters taken out. A packed test gives its text. Throws tool::ToolFailure for bytes
/// that are neither.
ScriptFile ScriptFromBytes(const QString& path, const QByteArray& bytes);

/// ScriptFromBytes for the file at `path`; throws tool::ToolFailure for a file that is not read.
ScriptFile ReadScriptFile(const QString& path);

/// The bytes of `script` as its file at `path` keeps them. Throws tool::ToolFailure naming the
/// first NUL character, or the characters that a Windows-1251 file cannot hold.
QByteArray ScriptBytes(const QString& path, const ScriptFile& script);

/// Replaces the file at `path` with `script` whole (a temporary file, synced, renamed over it;
/// never written through a link). Throws tool::ToolFailure.
void WriteScriptFile(const QString& path, const ScriptFile& script);

} // namespace tirvald::editor
