// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"
#include "i18n/ScriptFindingWords.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Readable scripts (UTF-8 or Windows-1251 text files) turned into the chunks the program's
// scrambled script files hold, and places in chunks turned back into lines and columns.

namespace tirvald::tool {

enum class TextEncoding { Utf8, Cp1251 };

struct ReadableScriptOptions {
    TextEncoding encoding = TextEncoding::Utf8;
    bool keepLineEnds = false; // keep CR LF as it is instead of making it LF
    bool wholeText = false;    // one chunk instead of one per line
};

// 1-based, the column counted in characters.
struct TextPosition {
    qsizetype line = 1;
    qsizetype column = 1;
};

// Something found in a script, in the author's terms: where it stands, its label and its words.
struct DescribedFinding {
    TextPosition position;
    FindingLabel label = FindingLabel::Error;
    QString message;
    QString token; // the token it concerns, empty when none
};

// The encoding named on a command line ("utf-8", "cp1251" and their usual spellings).
std::optional<TextEncoding> ParseEncodingName(const QString& name);

/// The Windows-1251 chunks of the readable script at `path`. Each line becomes a chunk that keeps
/// its line feed, so the chunks joined are the text. Throws ToolFailure naming line and column
/// for text that is not valid in its encoding or has no Windows-1251 form.
std::vector<std::string> ReadReadableScript(const QString& path, const ReadableScriptOptions& options);

/// The same for the `bytes` already read from `path`.
std::vector<std::string> ReadableScriptChunks(const QString& path, const QByteArray& bytes,
                                              const ReadableScriptOptions& options);

/// The chunks of a script's `text` as ReadReadableScript makes them (one a line, as given), encoded
/// straight into them; none when a character has no Windows-1251 form (CharactersWithoutForm
/// names those).
std::optional<PackedStrings> ChunksOfText(QStringView text);

/// The same chunks made where `bytes` lie, with no copy of the script held beside them: the way for
/// a large script.
PackedStrings ReadableScriptStrings(const QString& path, QByteArray bytes, const ReadableScriptOptions& options);
/// The bytes those strings lie in, one after another, each ending in NUL (a PackedStrings payload).
QByteArray ReadableScriptPayload(const QString& path, QByteArray bytes, const ReadableScriptOptions& options);
/// The same for the readable script file at `path`, read a block at a time: a UTF-8 script is
/// turned into Windows-1251 as it is read, so that its bytes are never held whole beside their
/// text. A file that may be a packed test is read whole and handed to `refusePacked` first, to end
/// the command when it is one. Ends the command when the file cannot be read.
QByteArray ReadReadableScriptFile(const QString& path, const ReadableScriptOptions& options,
                                  const std::function<void(const QByteArray&)>& refusePacked);
/// The strings of a payload that ReadableScriptPayload or ReadReadableScriptFile gives.
PackedStrings StringsOfPayload(QByteArray payload);

/// Moves `position` on over `bytes` of a script's joined text.
void AdvanceTextPosition(TextPosition& position, std::string_view bytes);

/// Where the character at UTF-16 index `index` of `text` falls.
TextPosition PositionInText(QStringView text, qsizetype index);

/// An error for every character of `text` that has no Windows-1251 form, the first hundred of
/// them and a line for the rest; none when the whole text has one.
std::vector<DescribedFinding> CharactersWithoutForm(const QString& text);

/// The first NUL character of a script's `text`, which no script file can store, as pack refuses
/// it; none when there is none.
std::optional<DescribedFinding> NulCharacterIn(const QString& text);

/// Why a character cannot stand in a script.
QString NoWindows1251Form(char32_t character);

/// What is written instead of a character that Windows-1251 lacks, where one way is usual and
/// means the same; empty where there is none.
QString SubstituteFor(char32_t character);

/// A message about a place in a file, as compilers write them: "FILE:LINE:COLUMN: KIND: MESSAGE".
QString FormatDiagnostic(const QString& file, TextPosition position, const QString& kind, const QString& message);

/// The same about a whole file: "FILE: KIND: MESSAGE".
QString FormatDiagnostic(const QString& file, const QString& kind, const QString& message);

} // namespace tirvald::tool
