// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptInput.h"

#include "Cp1251Codec.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"

namespace tirvald::tool {

ScriptInput::ScriptInput()
    : m_plain(QStringLiteral("plain"),
              QStringLiteral("Read a readable script, as pack takes it, not a scrambled file."))
    , m_encoding(EncodingOption(QStringLiteral("The encoding of a readable script")))
    , m_raw(QStringLiteral("raw"), QStringLiteral("Keep CR LF line ends of a readable script as they are.")) {}

void ScriptInput::AddOptions(QCommandLineParser& parser) const {
    parser.addOption(m_plain);
    parser.addOption(m_encoding);
    parser.addOption(m_raw);
}

PackedStrings ScriptInput::ReadChunks(const QCommandLineParser& parser, const QString& command,
                                      const QString& path) const {
    const TextEncoding encoding = EncodingFromOption(parser, m_encoding, command);
    if (!parser.isSet(m_plain)) {
        if (parser.isSet(m_encoding) || parser.isSet(m_raw)) {
            FailUsage(command, QStringLiteral("--encoding and --raw apply to a readable script: add --plain"));
        }
        return ReadScrambledInput(path);
    }
    ReadableScriptOptions options;
    options.encoding = encoding;
    options.keepLineEnds = parser.isSet(m_raw);
    return PackedStrings(ReadReadableScript(path, options));
}

std::optional<LoadedScript> LoadScriptOfCommand(const CommandSyntax& syntax, const QStringList& arguments,
                                                LoadDetail detail) {
    QCommandLineParser parser;
    const ScriptInput input;
    input.AddOptions(parser);
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 QStringLiteral("The scrambled script file (with --plain: the readable script)."));
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return std::nullopt;
    }
    LoadedScript script;
    script.path = parser.positionalArguments().at(0);
    script.chunks = input.ReadChunks(parser, syntax.name, script.path);
    script.outcome = LoadTestWithDiagnostics(script.chunks, detail);
    if (!script.outcome.test) {
        throw ToolFailure(kExitInvalidInput, DescribeRejection(script.path, script.chunks, script.outcome));
    }
    return script;
}

PackedStrings ReadScrambledInput(const QString& path) {
    ScrambledFileContents contents = ReadScrambledFile(FileSystemPath(path));
    if (contents.problem) {
        FailOnRead(path, *contents.problem);
    }
    return std::move(contents.strings);
}

QString DescribeDiagnostic(const QString& path, const PackedStrings& chunks, const ScriptDiagnostic& diagnostic,
                           const QString& kind) {
    return FormatDiagnostic(path, PositionInChunks(chunks, diagnostic.position), kind,
                            DecodeCp1251(diagnostic.message));
}

QString DescribeRejection(const QString& path, const PackedStrings& chunks, const LoadOutcome& outcome) {
    const QString kind = QStringLiteral("error");
    return outcome.error ? DescribeDiagnostic(path, chunks, *outcome.error, kind)
                         : FormatDiagnostic(path, {}, kind, QStringLiteral("the program rejects this script"));
}

} // namespace tirvald::tool
