// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptSource.h"

#include "Cp1251Codec.h"
#include "LineEnds.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScriptLint.h"
#include "i18n/ScriptFindingWords.h"

#include <QCoreApplication>

#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace tirvald::tool {

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("ScriptSource", text);
}

[[noreturn]] void RejectText(const QString& path, TextPosition position, const QString& message) {
    throw ToolFailure(kExitInvalidInput,
                      FormatDiagnostic(path, position, FindingLabelText(FindingLabel::Error), message));
}

QString DecodeUtf8Script(const QString& path, const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the file is an error, not silently held back.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        RejectText(path, PositionInText(text, text.indexOf(QChar::ReplacementCharacter)),
                   Translated(QT_TRANSLATE_NOOP(
                       "ScriptSource", "this is not UTF-8 text; for a Windows-1251 file give --encoding cp1251")));
    }
    return text;
}

// More lines than an author reads through before fixing the first ones.
constexpr int kListedCharacters = 100;

std::string EncodeScript(const QString& path, const QString& text) {
    Cp1251Encoding encoding = EncodeCp1251(text);
    if (encoding.complete) {
        return std::move(encoding.bytes);
    }
    // Every character without a form is named in this one run, not one per run.
    QStringList lines;
    int unlisted = 0;
    for (qsizetype at = 0; !encoding.complete;) {
        const qsizetype failedAt = at + encoding.failedAt;
        if (lines.size() < kListedCharacters) {
            lines << FormatDiagnostic(path, PositionInText(text, failedAt), FindingLabelText(FindingLabel::Error),
                                      NoWindows1251Form(encoding.failedCharacter));
        } else {
            ++unlisted;
        }
        at = failedAt + (QChar::requiresSurrogates(encoding.failedCharacter) ? 2 : 1);
        encoding = EncodeCp1251(QStringView(text).sliced(at));
    }
    if (unlisted != 0) {
        lines << FormatDiagnostic(
            path, {}, FindingLabelText(FindingLabel::Error),
            Translated(
                QT_TRANSLATE_NOOP("ScriptSource", "%1 more characters without a Windows-1251 form are not listed"))
                .arg(unlisted));
    }
    throw ToolFailure(kExitInvalidInput, lines.join(QLatin1Char('\n')));
}

} // namespace

// What to write instead of a character that Windows-1251 lacks, where one way is usual and means
// the same ("≤" has none: "не больше" reads otherwise in a formula).
QString SubstituteFor(char32_t character) {
    static const std::map<char32_t, QString> substitutes{
        {U'²', QStringLiteral("^2")},   {U'³', QStringLiteral("^3")},  {U'√', QStringLiteral("sqrt")},
        {U'−', QStringLiteral("-")},    {U'‑', QStringLiteral("-")},   {U'∙', QStringLiteral("·")},
        {U'½', QStringLiteral("1/2")},  {U'¼', QStringLiteral("1/4")}, {U'¾', QStringLiteral("3/4")},
        {U'ρ', QStringLiteral("ро")},   {U'π', QStringLiteral("пи")},  {U'α', QStringLiteral("альфа")},
        {U'β', QStringLiteral("бета")},
    };
    const auto found = substitutes.find(character);
    return found == substitutes.end() ? QString() : found->second;
}

QString NoWindows1251Form(char32_t character) {
    const QString form =
        Translated(QT_TRANSLATE_NOOP("ScriptSource", "the character '%1' (U+%2) has no Windows-1251 form"))
            .arg(QString::fromUcs4(&character, 1),
                 QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    const QString substitute = SubstituteFor(character);
    return substitute.isEmpty()
               ? form
               : form + Translated(QT_TRANSLATE_NOOP("ScriptSource", "; write %1 instead")).arg(substitute);
}

std::optional<TextEncoding> ParseEncodingName(const QString& name) {
    const QString folded = name.toLower();
    if (folded == QLatin1String("utf-8") || folded == QLatin1String("utf8")) {
        return TextEncoding::Utf8;
    }
    if (folded == QLatin1String("cp1251") || folded == QLatin1String("windows-1251")) {
        return TextEncoding::Cp1251;
    }
    return std::nullopt;
}

std::vector<std::string> ReadReadableScript(const QString& path, const ReadableScriptOptions& options) {
    return ReadableScriptChunks(path, ReadWholeFile(path, kReadableScriptLimit, "a test script"), options);
}

std::vector<std::string> ReadableScriptChunks(const QString& path, const QByteArray& bytes,
                                              const ReadableScriptOptions& options) {
    if (options.encoding == TextEncoding::Cp1251 &&
        LooksLikeUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        WriteLineToStderr(FormatDiagnostic(
            path, {}, FindingLabelText(FindingLabel::Warning),
            Translated(QT_TRANSLATE_NOOP("ScriptSource", "this looks like UTF-8; leave out --encoding"))));
    }
    std::string text = options.encoding == TextEncoding::Utf8 ? EncodeScript(path, DecodeUtf8Script(path, bytes))
                                                              : bytes.toStdString();
    if (!options.keepLineEnds) {
        text = CrLfToLf(text);
    }
    // A NUL ends a string of the scrambled file, so it would silently cut the script.
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        RejectText(path, PositionInChunks(PackedStrings({text}), {0, nul}),
                   Translated(QT_TRANSLATE_NOOP("ScriptSource", "a NUL character cannot be stored in a script file")));
    }
    return SplitIntoChunks(text, options.wholeText);
}

std::vector<std::string> SplitIntoChunks(const std::string& text, bool wholeText) {
    if (wholeText) {
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    }
    std::vector<std::string> chunks;
    for (std::size_t start = 0; start < text.size();) {
        const auto lineFeed = text.find('\n', start);
        const auto end = lineFeed == std::string::npos ? text.size() : lineFeed + 1;
        chunks.push_back(text.substr(start, end - start));
        start = end;
    }
    return chunks;
}

TextPosition PositionInChunks(const PackedStrings& chunks, ScriptPosition position) {
    // Windows-1251 has one byte per character, so byte offsets are columns.
    TextPosition result;
    std::size_t chunk = 0;
    for (auto text = chunks.begin(); text != chunks.end() && chunk <= position.chunk; ++text, ++chunk) {
        const auto end = chunk == position.chunk ? std::min(position.offset, text->size()) : text->size();
        for (std::size_t at = 0; at < end; ++at) {
            if ((*text)[at] == '\n') {
                ++result.line;
                result.column = 1;
            } else {
                ++result.column;
            }
        }
    }
    return result;
}

TextPosition PositionInText(QStringView text, qsizetype index) {
    TextPosition result;
    const qsizetype end = std::clamp<qsizetype>(index, 0, text.size());
    for (qsizetype at = 0; at < end; ++at) {
        if (text[at] == QLatin1Char('\n')) {
            ++result.line;
            result.column = 1;
        } else if (!(text[at].isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())) {
            ++result.column;
        }
    }
    return result;
}

QString FormatDiagnostic(const QString& file, TextPosition position, const QString& kind, const QString& message) {
    return QStringLiteral("%1:%2:%3: %4: %5").arg(file).arg(position.line).arg(position.column).arg(kind, message);
}

QString FormatDiagnostic(const QString& file, const QString& kind, const QString& message) {
    return QStringLiteral("%1: %2: %3").arg(file, kind, message);
}

} // namespace tirvald::tool
