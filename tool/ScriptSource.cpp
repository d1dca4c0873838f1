// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptSource.h"

#include "Cp1251Codec.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/FileInput.h"
#include "files/ScrambledStringFile.h"
#include "files/ScriptLint.h"
#include "i18n/ScriptFindingWords.h"

#include <QCoreApplication>

#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <new>

namespace tirvald::tool {

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("ScriptSource", text);
}

QString NulRefusal() {
    return Translated(QT_TRANSLATE_NOOP("ScriptSource", "a NUL character cannot be stored in a script file"));
}

[[noreturn]] void RejectText(const QString& path, TextPosition position, const QString& message) {
    throw ToolFailure(kExitInvalidInput,
                      FormatDiagnostic(path, position, FindingLabelText(FindingLabel::Error), message));
}

// A UTF-8 decoder for text from a given place on: a byte order mark is dropped only at the start
// of the file, and is a character (one without a Windows-1251 form) anywhere else. Stateless: a
// sequence cut off at the end is an error, not silently held back.
QStringDecoder Utf8DecoderFrom(qsizetype offset) {
    return QStringDecoder(QStringConverter::Utf8,
                          offset == 0 ? QStringConverter::Flag::Stateless
                                      : QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

// More lines than an author reads through before fixing the first ones.
constexpr std::size_t kListedCharacters = 100;

std::string EncodeScript(const QString& path, const QString& text) {
    Cp1251Encoding encoding = EncodeCp1251(text);
    if (encoding.complete) {
        return std::move(encoding.bytes);
    }
    QStringList lines;
    for (const DescribedFinding& finding : CharactersWithoutForm(text)) {
        lines << FormatDiagnostic(path, finding.position, FindingLabelText(finding.label), finding.message);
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

std::optional<DescribedFinding> NulCharacterIn(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul < 0) {
        return std::nullopt;
    }
    return DescribedFinding{PositionInText(text, nul), FindingLabel::Error, NulRefusal(), QString()};
}

std::vector<DescribedFinding> CharactersWithoutForm(const QString& text) {
    // Every character without a form is named in this one run, not one per run.
    std::vector<DescribedFinding> findings;
    int unlisted = 0;
    for (qsizetype at = 0;;) {
        const Cp1251Encoding encoding = EncodeCp1251(QStringView(text).sliced(at));
        if (encoding.complete) {
            break;
        }
        const qsizetype failedAt = at + encoding.failedAt;
        const qsizetype length = QChar::requiresSurrogates(encoding.failedCharacter) ? 2 : 1;
        if (findings.size() < kListedCharacters) {
            findings.push_back({PositionInText(text, failedAt), FindingLabel::Error,
                                NoWindows1251Form(encoding.failedCharacter), text.sliced(failedAt, length)});
        } else {
            ++unlisted;
        }
        at = failedAt + length;
    }
    if (unlisted != 0) {
        findings.push_back(
            {{},
             FindingLabel::Error,
             Translated(
                 QT_TRANSLATE_NOOP("ScriptSource", "%1 more characters without a Windows-1251 form are not listed"))
                 .arg(unlisted),
             QString()});
    }
    return findings;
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
    return StringsOfPayload(ReadReadableScriptFile(path, options, [](const QByteArray&) {})).ToStrings();
}

std::vector<std::string> ReadableScriptChunks(const QString& path, const QByteArray& bytes,
                                              const ReadableScriptOptions& options) {
    return ReadableScriptStrings(path, bytes, options).ToStrings();
}

namespace {

// Bytes of UTF-8 decoded at a time: the text is turned into Windows-1251 a block at a time as it
// is read, so that no whole copy of a script in another form is ever held beside it.
constexpr qsizetype kDecodedBlock = qsizetype{64} << 10;

// The script's bytes from `from` on, at most `count` of them: from the file as it is read, or
// from the bytes already read (then without a copy). Fewer only when the script ends sooner.
using ScriptBytesAt = std::function<QByteArray(qsizetype from, qsizetype count)>;

[[noreturn]] void FailChangedWhileRead(const QString& path) {
    FailOnRead(path, ReadProblem{.kind = ReadProblemKind::ChangedWhileRead});
}

// Rejects the UTF-8 script whose text before byte `from` is `converted` (already Windows-1251,
// all of which has a form) and whose bytes from `from` on are `rest`, as read: the first place
// that is not UTF-8, or else every character without a Windows-1251 form.
[[noreturn]] void RejectUtf8Script(const QString& path, QByteArrayView converted, QByteArrayView rest, qsizetype from) {
    QStringDecoder decoder = Utf8DecoderFrom(from);
    const QString text = DecodeCp1251(std::string_view(converted.data(), static_cast<std::size_t>(converted.size()))) +
                         decoder.decode(rest);
    if (decoder.hasError()) {
        RejectText(path, PositionInText(text, text.indexOf(QChar::ReplacementCharacter)),
                   Translated(QT_TRANSLATE_NOOP(
                       "ScriptSource", "this is not UTF-8 text; for a Windows-1251 file give --encoding cp1251")));
    }
    EncodeScript(path, text);
    // A block failed that converts when read again: the file changed under the reader.
    FailChangedWhileRead(path);
}

// Turns the UTF-8 script of `size` bytes that `bytesAt` gives into Windows-1251 in `converted`,
// which holds `size` bytes and is cut to the text's length. `converted` may be the very bytes
// read: no character takes more bytes in Windows-1251 than in UTF-8, so what is written never
// overtakes what is still to be read.
void ConvertUtf8(const QString& path, qsizetype size, const ScriptBytesAt& bytesAt, QByteArray& converted) {
    qsizetype written = 0;
    for (qsizetype from = 0; from < size;) {
        // Three bytes past the block show whether it ends inside a character.
        const qsizetype wanted = std::min(size - from, kDecodedBlock + 3);
        const QByteArray read = bytesAt(from, wanted);
        if (read.size() != wanted) {
            FailChangedWhileRead(path);
        }
        qsizetype length = std::min(wanted, kDecodedBlock);
        // The block ends before the lead byte of a character rather than inside it.
        for (int back = 0; back < 3 && length < wanted && (static_cast<unsigned char>(read[length]) & 0xC0) == 0x80;
             ++back) {
            --length;
        }
        QStringDecoder decoder = Utf8DecoderFrom(from);
        const QString block = decoder.decode(QByteArrayView(read).first(length));
        const Cp1251Encoding encoding = EncodeCp1251(block);
        if (decoder.hasError() || !encoding.complete) {
            RejectUtf8Script(path, QByteArrayView(converted).first(written), bytesAt(from, size - from), from);
        }
        std::memcpy(converted.data() + written, encoding.bytes.data(), encoding.bytes.size());
        written += static_cast<qsizetype>(encoding.bytes.size());
        from += length;
    }
    converted.truncate(written);
    // Cyrillic takes half the bytes it took: the rest of the memory goes back at once.
    converted.squeeze();
}

// Drops the CR of every CR LF of `bytes` in place.
void CrLfToLfInPlace(QByteArray& bytes) {
    char* const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype written = 0;
    for (qsizetype at = 0; at < size; ++at) {
        if (!(data[at] == '\r' && at + 1 < size && data[at + 1] == '\n')) {
            data[written++] = data[at];
        }
    }
    bytes.truncate(written);
}

// Ends every line of `bytes` (or, for the whole text as one string, the text) with the NUL that
// ends a string of the scrambled file, in place: the lines move back from the end, each by the
// NULs still to come before it.
void TerminateStringsInPlace(QByteArray& bytes, bool wholeText) {
    const qsizetype size = bytes.size();
    if (size == 0) {
        return;
    }
    const bool lastUnterminated = wholeText || bytes.back() != '\n';
    const qsizetype terminators =
        (wholeText ? 0 : static_cast<qsizetype>(std::count(bytes.cbegin(), bytes.cend(), '\n'))) +
        (lastUnterminated ? 1 : 0);
    bytes.resize(size + terminators);
    char* const data = bytes.data();
    qsizetype written = bytes.size();
    if (lastUnterminated) {
        data[--written] = '\0';
    }
    // Until every NUL is placed: the bytes before the last one to place stay where they are.
    for (qsizetype end = size; written != end;) {
        if (data[end - 1] == '\n') {
            data[--written] = '\0';
        }
        qsizetype start = end - 1;
        while (start > 0 && data[start - 1] != '\n') {
            --start;
        }
        written -= end - start;
        std::memmove(data + written, data + start, static_cast<std::size_t>(end - start));
        end = start;
    }
}

} // namespace

namespace {

// The payload of a script's Windows-1251 text `bytes`: its line ends made LF unless kept, and its
// strings each ended with a NUL.
QByteArray PayloadOfText(const QString& path, QByteArray bytes, const ReadableScriptOptions& options) {
    if (!options.keepLineEnds) {
        CrLfToLfInPlace(bytes);
    }
    // A NUL ends a string of the scrambled file, so it would silently cut the script.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0) {
        TextPosition position;
        AdvanceTextPosition(position, std::string_view(bytes.constData(), static_cast<std::size_t>(nul)));
        RejectText(path, position, NulRefusal());
    }
    TerminateStringsInPlace(bytes, options.wholeText);
    return bytes;
}

} // namespace

QByteArray ReadableScriptPayload(const QString& path, QByteArray bytes, const ReadableScriptOptions& options) {
    if (options.encoding == TextEncoding::Cp1251 &&
        LooksLikeUtf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        WriteLineToStderr(FormatDiagnostic(
            path, {}, FindingLabelText(FindingLabel::Warning),
            Translated(QT_TRANSLATE_NOOP("ScriptSource", "this looks like UTF-8; leave out --encoding"))));
    }
    if (options.encoding == TextEncoding::Utf8) {
        const ScriptBytesAt inPlace = [&bytes](qsizetype from, qsizetype count) {
            return QByteArray::fromRawData(bytes.constData() + from, std::min(count, bytes.size() - from));
        };
        ConvertUtf8(path, bytes.size(), inPlace, bytes);
    }
    return PayloadOfText(path, std::move(bytes), options);
}

QByteArray ReadReadableScriptFile(const QString& path, const ReadableScriptOptions& options,
                                  const std::function<void(const QByteArray&)>& refusePacked) {
    InputFile file(PathOfName(path), kReadableScriptLimit, FileKind::TestScript);
    const auto failOnProblem = [&] {
        if (file.GetProblem()) {
            FailOnRead(path, *file.GetProblem());
        }
    };
    const ScriptBytesAt fromFile = [&](qsizetype from, qsizetype count) {
        QByteArray read(count, Qt::Uninitialized);
        read.truncate(static_cast<qsizetype>(
            file.ReadAt(static_cast<std::uint64_t>(from), read.data(), static_cast<std::size_t>(count))));
        failOnProblem();
        return read;
    };
    try {
        failOnProblem();
        const auto size = static_cast<qsizetype>(file.GetSize());
        // A Windows-1251 script is its own text, read whole; so is a file whose start may be the
        // header of a packed test, which is looked at as one first.
        if (options.encoding == TextEncoding::Cp1251 ||
            ScrambledHeaderFits(fromFile(0, 8).toStdString(), file.GetSize())) {
            QByteArray bytes = fromFile(0, size);
            refusePacked(bytes);
            return ReadableScriptPayload(path, std::move(bytes), options);
        }
        QByteArray converted(size, Qt::Uninitialized);
        ConvertUtf8(path, size, fromFile, converted);
        return PayloadOfText(path, std::move(converted), options);
    } catch (const std::bad_alloc&) {
        FailOnRead(path, OutOfMemoryProblem());
    }
}

PackedStrings StringsOfPayload(QByteArray payload) {
    const auto owner = std::make_shared<const QByteArray>(std::move(payload));
    return PackedStrings(std::string_view(owner->constData(), static_cast<std::size_t>(owner->size())), owner);
}

PackedStrings ReadableScriptStrings(const QString& path, QByteArray bytes, const ReadableScriptOptions& options) {
    return StringsOfPayload(ReadableScriptPayload(path, std::move(bytes), options));
}

std::optional<PackedStrings> ChunksOfText(QStringView text) {
    // Each line encoded where its string lies and ended there: the editor makes these after every
    // key, and a copy of the encoded text, moved to make room for the NULs, cost a tenth of it.
    const qsizetype lineFeeds = text.count(u'\n');
    const bool lastUnterminated = !text.isEmpty() && !text.endsWith(u'\n');
    QByteArray bytes(text.size() + lineFeeds + (lastUnterminated ? 1 : 0), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype lineFeed = text.indexOf(u'\n', from);
        const qsizetype end = lineFeed < 0 ? text.size() : lineFeed + 1;
        const Windows1251Written written = EncodeWindows1251To(text.sliced(from, end - from), out);
        if (!written.complete) {
            return std::nullopt;
        }
        out += written.bytes;
        *out++ = '\0';
        from = end;
    }
    bytes.truncate(out - bytes.constData()); // a surrogate pair takes two units and one byte
    return StringsOfPayload(std::move(bytes));
}

void AdvanceTextPosition(TextPosition& position, std::string_view bytes) {
    // Windows-1251 has one byte per character, so byte offsets are columns.
    for (const char byte : bytes) {
        if (byte == '\n') {
            ++position.line;
            position.column = 1;
        } else {
            ++position.column;
        }
    }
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
