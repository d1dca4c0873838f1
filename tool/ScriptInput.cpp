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
#include <memory>
#include <tuple>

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

bool ScriptInput::IsPlain(const QCommandLineParser& parser, const QString& command) const {
    const bool plain = parser.isSet(m_plain);
    if (!plain && (parser.isSet(m_encoding) || parser.isSet(m_raw))) {
        FailUsage(command, QStringLiteral("--encoding and --raw apply to a readable script: add --plain"));
    }
    return plain;
}

PackedStrings ScriptInput::ReadChunks(const QCommandLineParser& parser, const QString& command,
                                      const QString& path) const {
    const TextEncoding encoding = EncodingFromOption(parser, m_encoding, command);
    const bool plain = IsPlain(parser, command);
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
    if (!input.IsPlain(parser, syntax.name)) {
        std::tie(script.review, script.places) = ReviewAcceptedScrambledFile(script.path, detail);
        return script;
    }
    auto chunks = std::make_shared<const PackedStrings>(input.ReadChunks(parser, syntax.name, script.path));
    script.review = ReviewAcceptedScript(script.path, *chunks, detail);
    script.places = [chunks](ScriptPosition position) { return PositionInChunks(*chunks, position); };
    return script;
}

PackedStrings ReadScrambledInput(const QString& path) {
    ScrambledFileContents contents = ReadScrambledFile(FileSystemPath(path));
    if (contents.problem) {
        FailOnRead(path, *contents.problem);
    }
    return std::move(contents.strings);
}

FindingPlaces PlacesIn(const PackedStrings& chunks) {
    return [&chunks](ScriptPosition position) { return PositionInChunks(chunks, position); };
}

std::vector<DescribedFinding> ListFindings(const FindingPlaces& places, const ScriptReview& review,
                                           FindingLabel misscored) {
    std::vector<DescribedFinding> listed;
    const auto describe = [&places](const ScriptDiagnostic& diagnostic, FindingLabel label, const QString& remark) {
        return DescribedFinding{places(diagnostic.position), label, FindingText(diagnostic) + remark,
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

QStringList DescribeFindings(const QString& path, const FindingPlaces& places, const ScriptReview& review,
                             FindingLabel misscored) {
    QStringList lines;
    for (const DescribedFinding& finding : ListFindings(places, review, misscored)) {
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

namespace {

// Ends the command with the error line of a rejected script and the findings that lead to it.
void RequireAccepted(const QString& path, const FindingPlaces& places, const ScriptReview& review) {
    if (!review.outcome.test) {
        throw ToolFailure(kExitInvalidInput,
                          DescribeFindings(path, places, review, FindingLabel::Warning).join(QLatin1Char('\n')));
    }
}

// Where the places that `review` names fall in the scrambled file at `path`, from one more read of
// it: every one of them, counted in order as the strings go by.
FindingPlaces PlacesInScrambledFile(const QString& path, const ScriptReview& review) {
    std::vector<std::pair<ScriptPosition, TextPosition>> places;
    if (review.outcome.error) {
        places.push_back({review.outcome.error->position, {}});
    }
    for (const LintFinding& finding : review.findings) {
        places.push_back({finding.diagnostic.position, {}});
    }
    const auto before = [](const auto& one, const auto& other) {
        return std::pair(one.first.chunk, one.first.offset) < std::pair(other.first.chunk, other.first.offset);
    };
    std::sort(places.begin(), places.end(), before);
    if (!places.empty()) {
        TextPosition counted;
        std::size_t chunk = 0;
        auto next = places.begin();
        const auto problem = StreamScrambledFile(FileSystemPath(path), nullptr, [&](std::string_view strings) {
            for (const std::string_view text : PackedStrings(strings, nullptr)) {
                for (; next != places.end() && next->first.chunk == chunk; ++next) {
                    next->second = counted;
                    AdvanceTextPosition(next->second, text.substr(0, next->first.offset));
                }
                AdvanceTextPosition(counted, text);
                ++chunk;
            }
            return nullptr;
        });
        if (problem) {
            FailOnRead(path, *problem);
        }
        for (; next != places.end(); ++next) {
            next->second = counted; // past the end: at the end, as PositionInChunks places it
        }
    }
    return [places = std::move(places), before](ScriptPosition position) {
        const auto found = std::lower_bound(places.begin(), places.end(), std::pair(position, TextPosition{}), before);
        return found != places.end() && found->first == position ? found->second : TextPosition{};
    };
}

} // namespace

ScriptReview ReviewAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail) {
    ScriptReview review = ReviewScript(chunks, detail, ReviewOptionsFor(path));
    RequireAccepted(path, PlacesIn(chunks), review);
    return review;
}

std::pair<ScriptReview, FindingPlaces> ReviewAcceptedScrambledFile(const QString& path, LoadDetail detail) {
    ScriptFileReview file = ReviewScrambledFile(FileSystemPath(path), detail, ReviewOptionsFor(path));
    if (file.problem) {
        FailOnRead(path, *file.problem);
    }
    // Only a file that holds no script is read again, to name what it is instead.
    if (file.chunks == 0) {
        RefuseMixUp(path, ReadWholeFile(path, kReadableScriptLimit, FileKind::TestScript), false);
    }
    FindingPlaces places = PlacesInScrambledFile(path, file.review);
    RequireAccepted(path, places, file.review);
    return {std::move(file.review), std::move(places)};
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
