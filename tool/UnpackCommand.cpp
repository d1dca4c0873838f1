// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ScriptInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace tirvald::tool {

namespace {

const QString kCommand = QStringLiteral("unpack");

// Each chunk, decoded from Windows-1251, becomes one JSON string of an indented array; the JSON is
// UTF-8 whatever the encoding option says.
QByteArray ChunksAsJson(const PackedStrings& chunks) {
    QJsonArray array;
    for (const std::string_view chunk : chunks) {
        array.append(DecodeCp1251(chunk));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

// The chunks are joined with nothing between them first; for UTF-8 the whole is decoded from
// Windows-1251 and re-encoded, otherwise the joined bytes are written as they are.
QByteArray JoinedText(const PackedStrings& chunks, TextEncoding encoding) {
    std::string joined;
    for (const std::string_view chunk : chunks) {
        joined += chunk;
    }
    return encoding == TextEncoding::Utf8 ? DecodeCp1251(joined).toUtf8()
                                          : QByteArray(joined.data(), static_cast<qsizetype>(joined.size()));
}

} // namespace

int RunUnpack(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption encoding =
        EncodingOption(QCoreApplication::translate("UnpackCommand", "The encoding of the text written"));
    const QCommandLineOption chunksOption(
        QStringLiteral("chunks"),
        QCoreApplication::translate("UnpackCommand", "Print the strings as a JSON array (UTF-8) instead."));
    parser.addOptions({encoding, chunksOption});
    parser.addPositionalArgument(
        QStringLiteral("INPUT"),
        QCoreApplication::translate("UnpackCommand", "A scrambled script or scrambled report."));
    parser.addPositionalArgument(
        QStringLiteral("OUTPUT"),
        QCoreApplication::translate("UnpackCommand", "The text file to write; stdout when absent or -."),
        QStringLiteral("[OUTPUT]"));
    const CommandSyntax syntax{
        kCommand, QStringLiteral("[options] INPUT [OUTPUT]"),
        QCoreApplication::translate("UnpackCommand",
                                    "Turns a scrambled string file (a script or a scrambled report) back "
                                    "into text: its strings joined with nothing between them."),
        1, 2};
    // A false return ends the command successfully with nothing written.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const TextEncoding textEncoding = EncodingFromOption(parser, encoding, kCommand);
    // Asking for --chunks together with any --encoding, even UTF-8, is a usage error.
    if (parser.isSet(chunksOption) && parser.isSet(encoding)) {
        FailUsage(kCommand,
                  QCoreApplication::translate("UnpackCommand", "--chunks prints JSON, which is always UTF-8"));
    }
    const QStringList positionals = parser.positionalArguments();
    const QString input = positionals.at(0);
    const PackedStrings chunks = ReadScrambledInput(input);
    // A file without strings is rejected as invalid input (exit 1) rather than written as an empty
    // output.
    if (chunks.empty()) {
        throw ToolFailure(kExitInvalidInput,
                          FormatDiagnostic(input, FindingLabelText(FindingLabel::Error),
                                           QCoreApplication::translate(
                                               "UnpackCommand", "no strings in it: not a scrambled string file")));
    }
    // value(1) gives an empty string when OUTPUT is absent, which means stdout; the input is
    // passed so the output cannot overwrite it.
    WriteOutput(positionals.value(1),
                parser.isSet(chunksOption) ? ChunksAsJson(chunks) : JoinedText(chunks, textEncoding), {input});
    return kExitSuccess;
}

} // namespace tirvald::tool
