// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptFile.h"

#include "Cp1251Codec.h"
#include "ScriptInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScriptFileKind.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace tirvald::editor {

namespace {

// The decoder drops a leading mark of this kind, so ScriptBytes puts these bytes back by hand when
// the read file had them.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The chunks are joined with nothing between them and decoded as Windows-1251 in one pass.
QString JoinChunks(const PackedStrings& chunks) {
    std::string text;
    for (const std::string_view chunk : chunks) {
        text += chunk;
    }
    return tool::DecodeCp1251(text);
}

} // namespace

ScriptFile ScriptFromBytes(const QString& path, const QByteArray& bytes) {
    ScriptFile script;
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A packed test is read again through `path`, not from `bytes`. Its encoding stays UTF-8, so
    // ScriptBytes would write any save of it as UTF-8.
    if (ClassifyScriptBytes(view) == ScriptFileKind::Packed) {
        script.packed = true;
        script.encoding = tool::TextEncoding::Utf8;
        script.text = JoinChunks(tool::ReadScrambledInput(path));
    } else {
        // A stateless decoder over the whole buffer: one invalid sequence anywhere sets hasError.
        // The whole file is then decoded again from the raw bytes as Windows-1251.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString decoded = utf8.decode(bytes);
        if (utf8.hasError()) {
            script.encoding = tool::TextEncoding::Cp1251;
            script.text = tool::DecodeCp1251(view);
        } else {
            script.text = decoded;
            script.byteOrderMark = bytes.startsWith(kByteOrderMark);
        }
    }
    // Only the first line feed decides the line end: "a\r\nb\nc" gives CrLf. A text starting with
    // "\n" or holding no line feed (index -1) gives Lf; the `> 0` test keeps index -1 from being
    // read.
    const qsizetype firstLineFeed = script.text.indexOf(QLatin1Char('\n'));
    script.lineEnd =
        firstLineFeed > 0 && script.text[firstLineFeed - 1] == QLatin1Char('\r') ? LineEnd::CrLf : LineEnd::Lf;
    // Only CR LF pairs are folded, so a lone CR stays in the text. On save, each LF becomes CR LF
    // again when lineEnd is CrLf.
    script.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The first NUL's place is taken on the folded text before any NUL is removed, so it is where
    // it stood in the lines as shown.
    if (const qsizetype first = script.text.indexOf(QChar::Null); first >= 0) {
        script.nuls.first = tool::PositionInText(script.text, first);
        script.nuls.count = script.text.count(QChar::Null);
        script.text.remove(QChar::Null);
    }
    return script;
}

ScriptFile ReadScriptFile(const QString& path) {
    return ScriptFromBytes(path, tool::ReadWholeFile(path, kReadableScriptLimit, FileKind::TestScript));
}

QByteArray ScriptBytes(const QString& path, const ScriptFile& script) {
    // The edit keeps them out as they come in; undo can bring one back.
    if (const qsizetype nul = script.text.indexOf(QChar::Null); nul >= 0) {
        throw tool::ToolFailure(
            tool::kExitInvalidInput,
            tool::FormatDiagnostic(
                path, tool::PositionInText(script.text, nul), FindingLabelText(FindingLabel::Error),
                QCoreApplication::translate("ScriptFile", "a NUL character cannot be kept in a script")));
    }
    // The copy is expanded, not script.text: the finding positions below are taken on the LF-only
    // text, as the editor shows it.
    QString text = script.text;
    if (script.lineEnd == LineEnd::CrLf) {
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    }
    if (script.encoding == tool::TextEncoding::Utf8) {
        return (script.byteOrderMark ? QByteArray(kByteOrderMark) : QByteArray()) + text.toUtf8();
    }
    const tool::Cp1251Encoding encoding = tool::EncodeCp1251(text);
    // Every character without a form gets its own line in one error, not only the first.
    if (!encoding.complete) {
        QStringList lines;
        for (const tool::DescribedFinding& finding : tool::CharactersWithoutForm(script.text)) {
            lines << tool::FormatDiagnostic(path, finding.position, FindingLabelText(finding.label), finding.message);
        }
        throw tool::ToolFailure(tool::kExitInvalidInput, lines.join(QLatin1Char('\n')));
    }
    return QByteArray(encoding.bytes.data(), static_cast<qsizetype>(encoding.bytes.size()));
}

// ScriptBytes runs before any writing, so a NUL or unencodable character throws with the file on
// disk untouched.
void WriteScriptFile(const QString& path, const ScriptFile& script) {
    tool::WriteOutput(path, ScriptBytes(path, script), {});
}

} // namespace tirvald::editor
