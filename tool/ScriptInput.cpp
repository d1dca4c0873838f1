// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptInput.h"

#include "Cp1251Codec.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptFileKind.h"
#include "files/ScriptLint.h"
#include "i18n/ScriptFindingWords.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace tirvald::tool {

ScriptInput::ScriptInput()
    : m_plain(
          QStringLiteral("plain"),
          QCoreApplication::translate("ScriptInput", "Read a readable script, as pack takes it, not a scrambled file."))
    , m_encoding(EncodingOption(QCoreApplication::translate("ScriptInput", "The encoding of a readable script")))
    , m_raw(QStringLiteral("raw"),
            QCoreApplication::translate("ScriptInput", "Keep CR LF line ends of a readable script as they are.")) {}

void ScriptInput::AddOptions(QCommandLineParser& parser) const {
    parser.addOption(m_plain);
    parser.addOption(m_encoding);
    parser.addOption(m_raw);
}

PackedStrings ScriptInput::ReadChunks(const QCommandLineParser& parser, const QString& command,
                                      const QString& path) const {
    const TextEncoding encoding = EncodingFromOption(parser, m_encoding, command);
    const bool plain = parser.isSet(m_plain);
    if (!plain && (parser.isSet(m_encoding) || parser.isSet(m_raw))) {
        FailUsage(command, QStringLiteral("--encoding and --raw apply to a readable script: add --plain"));
    }
    if (!plain) {
        PackedStrings chunks = ReadScrambledInput(path);
        // Only a file that holds no script is read again, to name what it is instead.
        if (chunks.empty()) {
            RefuseMixUp(path, ReadWholeFile(path, kReadableScriptLimit, FileKind::TestScript), plain);
        }
        return chunks;
    }
    ReadableScriptOptions options;
    options.encoding = encoding;
    options.keepLineEnds = parser.isSet(m_raw);
    return StringsOfPayload(
        ReadReadableScriptFile(path, options, [&](const QByteArray& bytes) { RefuseMixUp(path, bytes, plain); }));
}

std::optional<LoadedScript> LoadScriptOfCommand(const CommandSyntax& syntax, const QStringList& arguments,
                                                LoadDetail detail) {
    QCommandLineParser parser;
    const ScriptInput input;
    input.AddOptions(parser);
    parser.addPositionalArgument(
        QStringLiteral("INPUT"),
        QCoreApplication::translate("ScriptInput", "The scrambled script file (with --plain: the readable script)."));
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return std::nullopt;
    }
    LoadedScript script;
    script.path = parser.positionalArguments().at(0);
    script.chunks = input.ReadChunks(parser, syntax.name, script.path);
    script.review = ReviewAcceptedScript(script.path, script.chunks, detail);
    return script;
}

PackedStrings ReadScrambledInput(const QString& path) {
    ScrambledFileContents contents = ReadScrambledFile(FileSystemPath(path));
    if (contents.problem) {
        FailOnRead(path, *contents.problem);
    }
    return std::move(contents.strings);
}

std::vector<DescribedFinding> ListFindings(const PackedStrings& chunks, const ScriptReview& review,
                                           FindingLabel misscored) {
    std::vector<DescribedFinding> listed;
    const auto describe = [&chunks](const ScriptDiagnostic& diagnostic, FindingLabel label, const QString& remark) {
        return DescribedFinding{PositionInChunks(chunks, diagnostic.position), label, FindingText(diagnostic) + remark,
                                DecodeCp1251(diagnostic.token)};
    };
    if (!review.outcome.test) {
        std::optional<ScriptDiagnostic> error = review.outcome.error;
        if (error) {
            error->following = review.errorFollowing;
        }
        listed.push_back(error
                             ? describe(*error, FindingLabel::Error, QString())
                             : DescribedFinding{{},
                                                FindingLabel::Error,
                                                QCoreApplication::translate("check", "the program rejects this script"),
                                                QString()});
    }
    for (const LintFinding& finding : review.findings) {
        // What the walk found after the error that stops the program is marked as such.
        listed.push_back(describe(finding.diagnostic, LabelOfFinding(finding.severity, misscored),
                                  finding.afterStop ? AfterStopRemark() : QString()));
    }
    return listed;
}

QStringList DescribeFindings(const QString& path, const PackedStrings& chunks, const ScriptReview& review,
                             FindingLabel misscored) {
    QStringList lines;
    for (const DescribedFinding& finding : ListFindings(chunks, review, misscored)) {
        lines << FormatDiagnostic(path, finding.position, FindingLabelText(finding.label), finding.message);
    }
    return lines;
}

bool FindsMisscoring(const ScriptReview& review) {
    return std::any_of(review.findings.begin(), review.findings.end(),
                       [](const LintFinding& finding) { return finding.severity == LintSeverity::Misscored; });
}

ReviewOptions ReviewOptionsFor(const QString& path) {
    return ReviewOptions{{EncodeCp1251(QFileInfo(path).fileName()).bytes}};
}

ScriptReview ReviewAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail) {
    ScriptReview review = ReviewScript(chunks, detail, ReviewOptionsFor(path));
    if (!review.outcome.test) {
        throw ToolFailure(kExitInvalidInput,
                          DescribeFindings(path, chunks, review, FindingLabel::Warning).join(QLatin1Char('\n')));
    }
    return review;
}

LoadOutcome LoadAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail) {
    return std::move(ReviewAcceptedScript(path, chunks, detail).outcome);
}

void RefuseMixUp(const QString& path, const QByteArray& bytes, bool plain) {
    const ScriptFileKind kind =
        ClassifyScriptBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!plain && kind == ScriptFileKind::Readable) {
        throw ToolFailure(kExitInvalidInput,
                          FormatDiagnostic(path, FindingLabelText(FindingLabel::Error),
                                           QCoreApplication::translate(
                                               "ScriptInput", "this looks like a readable script; add --plain or "
                                                              "pack it first")));
    }
    if (plain && kind == ScriptFileKind::Packed) {
        throw ToolFailure(kExitInvalidInput,
                          FormatDiagnostic(path, FindingLabelText(FindingLabel::Error),
                                           QCoreApplication::translate(
                                               "ScriptInput", "this is a packed test file; leave out --plain")));
    }
}

} // namespace tirvald::tool
