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
#include <tuple>

namespace tirvald::tool {

// Builds the three options once, so that AddOptions and the isSet checks refer to the same
// objects; --encoding comes from the shared EncodingOption helper.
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
    // --encoding or --raw without --plain is a usage error rather than being silently ignored.
    if (!plain && (parser.isSet(m_encoding) || parser.isSet(m_raw))) {
        FailUsage(command, QStringLiteral("--encoding and --raw apply to a readable script: add --plain"));
    }
    return plain;
}

// The encoding is parsed before IsPlain, so a bad --encoding value is reported even when --plain
// is missing.
PackedStrings ScriptInput::ReadChunks(const QCommandLineParser& parser, const QString& command,
                                      const QString& path) const {
    const TextEncoding encoding = EncodingFromOption(parser, m_encoding, command);
    const bool plain = IsPlain(parser, command);
    if (!plain) {
        // For a scrambled file, chunks that come back empty are the only case that is checked
        // further.
        PackedStrings chunks = ReadScrambledInput(path);
        // Only a file that holds no script is read again, to name what it is instead.
        if (chunks.empty()) {
            // With `plain` false, RefuseMixUp ends the command only when these bytes look like a
            // readable script; any other kind returns the empty chunks.
            RefuseMixUp(path, ReadWholeFile(path, kReadableScriptLimit, FileKind::TestScript), plain);
        }
        return chunks;
    }
    // Readable script: the callback checks the raw bytes with `plain` true, so a packed test file
    // given with --plain is refused.
    ReadableScriptOptions options;
    options.encoding = encoding;
    options.keepLineEnds = parser.isSet(m_raw);
    return StringsOfPayload(
        ReadReadableScriptFile(path, options, [&](const QByteArray& bytes) { RefuseMixUp(path, bytes, plain); }));
}

// Any read problem ends the command through FailOnRead; otherwise the decoded strings are moved
// out.
PackedStrings ReadScrambledInput(const QString& path) {
    ScrambledFileContents contents = ReadScrambledFile(FileSystemPath(path));
    if (contents.problem) {
        FailOnRead(path, *contents.problem);
    }
    return std::move(contents.strings);
}

namespace {

// Where the places that a review names fall in its script's lines, counted as the script's strings
// go by once, in order: a place counted by itself costs a pass over every string before it, and a
// script with many findings then took minutes.
class FindingPlacesCounter {
public:
    // Gathers the loader's error position, when there is one, and each finding's position, each
    // with a TextPosition still unset, then sorts them by chunk and offset so that one forward
    // walk over the strings fills them all.
    explicit FindingPlacesCounter(const ScriptReview& review) {
        if (review.outcome.error) {
            m_places.push_back({review.outcome.error->position, {}});
        }
        for (const LintFinding& finding : review.findings) {
            m_places.push_back({finding.diagnostic.position, {}});
        }
        std::sort(m_places.begin(), m_places.end(), Before);
    }

    // Whether a later string can still hold a place.
    bool Counting() const { return m_next != m_places.size(); }

    // The next string of the script.
    void Take(std::string_view string) {
        // Each place in the current string starts from m_counted, where this string begins, and
        // advances by its offset. For example, 4 bytes without a line feed add 4 to the column.
        // substr clamps an offset past the string's end to the whole string.
        for (; m_next != m_places.size() && m_places[m_next].first.chunk == m_chunk; ++m_next) {
            TextPosition& place = m_places[m_next].second;
            place = m_counted;
            AdvanceTextPosition(place, string.substr(0, m_places[m_next].first.offset));
        }
        // The whole string is counted so that the next string starts after it; m_chunk stays equal
        // to the index of the string being taken.
        AdvanceTextPosition(m_counted, string);
        ++m_chunk;
    }

    // Callable once, on an rvalue; places no string reached get the end of the text. The returned
    // function owns the sorted places and finds one by binary search; a position that is not among
    // them yields a default TextPosition.
    FindingPlaces Finish() && {
        // Past the last string: at the end of the text.
        for (; m_next != m_places.size(); ++m_next) {
            m_places[m_next].second = m_counted;
        }
        return [places = std::move(m_places)](ScriptPosition position) {
            const auto found =
                std::lower_bound(places.begin(), places.end(), std::pair(position, TextPosition{}), Before);
            return found != places.end() && found->first == position ? found->second : TextPosition{};
        };
    }

private:
    using Place = std::pair<ScriptPosition, TextPosition>;
    static bool Before(const Place& one, const Place& other) {
        // Compares chunk and then offset only, the same order used for sorting and for
        // lower_bound.
        return std::pair(one.first.chunk, one.first.offset) < std::pair(other.first.chunk, other.first.offset);
    }

    std::vector<Place> m_places;
    // Index of the first place not yet filled; every place before it has its TextPosition.
    std::size_t m_next = 0;
    // Where the next string taken begins in the author's text.
    TextPosition m_counted;
    std::size_t m_chunk = 0;
};

} // namespace

FindingPlaces PlacesIn(const PackedStrings& chunks, const ScriptReview& review) {
    FindingPlacesCounter counter(review);
    // The walk stops once every place is filled, so strings after the last place are never
    // counted.
    for (auto chunk = chunks.begin(); chunk != chunks.end() && counter.Counting(); ++chunk) {
        counter.Take(*chunk);
    }
    return std::move(counter).Finish();
}

std::vector<DescribedFinding> ListFindings(const FindingPlaces& places, const ScriptReview& review,
                                           FindingLabel misscored) {
    std::vector<DescribedFinding> listed;
    // The message gets the optional remark appended, and the offending token is decoded from
    // Windows-1251.
    const auto describe = [&places](const ScriptDiagnostic& diagnostic, FindingLabel label, const QString& remark) {
        return DescribedFinding{places(diagnostic.position), label, FindingText(diagnostic) + remark,
                                DecodeCp1251(diagnostic.token)};
    };
    // A rejected script is listed first: with the loader's error, extended by errorFollowing, or,
    // when no error was given, with a generic line at a default position.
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
    // True as soon as one finding has Misscored severity; an empty list gives false.
    return std::any_of(review.findings.begin(), review.findings.end(),
                       [](const LintFinding& finding) { return finding.severity == LintSeverity::Misscored; });
}

ReviewOptions ReviewOptionsFor(const QString& path) {
    // Only the file name is used, without its folder, encoded to Windows-1251 bytes.
    return ReviewOptions{{EncodeCp1251(QFileInfo(path).fileName()).bytes}};
}

namespace {

// Ends the command with the error line of a rejected script and the findings that lead to it.
void RequireAccepted(const QString& path, const FindingPlaces& places, const ScriptReview& review) {
    if (!review.outcome.test) {
        // Misscoring findings are labelled Warning here, and every line goes into one ToolFailure
        // with kExitInvalidInput.
        throw ToolFailure(kExitInvalidInput,
                          DescribeFindings(path, places, review, FindingLabel::Warning).join(QLatin1Char('\n')));
    }
}

// Where the places that `review` names fall in the scrambled file at `path`, from one more read of
// it, only when there are any.
FindingPlaces PlacesInScrambledFile(const QString& path, const ScriptReview& review) {
    // The counter is built first, so the file is read a second time only when the review names at
    // least one place.
    FindingPlacesCounter counter(review);
    if (counter.Counting()) {
        const auto problem = StreamScrambledFile(FileSystemPath(path), nullptr, [&](std::string_view strings) {
            // Each block's strings are taken in order, keeping the counter's string index in step
            // with the file.
            for (const std::string_view string : PackedStrings(strings, nullptr)) {
                counter.Take(string);
            }
            return nullptr;
        });
        if (problem) {
            FailOnRead(path, *problem);
        }
    }
    return std::move(counter).Finish();
}

} // namespace

// Places are counted only for a rejected script, which needs them for its error lines; an accepted
// one skips that pass.
ScriptReview ReviewAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail) {
    ScriptReview review = ReviewScript(chunks, detail, ReviewOptionsFor(path));
    if (!review.outcome.test) {
        RequireAccepted(path, PlacesIn(chunks, review), review);
    }
    return review;
}

// Read problem first, then the empty-file check, then places, then acceptance, so a failure ends
// the command before later steps run.
std::pair<ScriptReview, FindingPlaces> ReviewAcceptedScrambledFile(const QString& path, LoadDetail detail) {
    ScriptFileReview file = ReviewScrambledFile(FileSystemPath(path), detail, ReviewOptionsFor(path));
    if (file.problem) {
        FailOnRead(path, *file.problem);
    }
    // Only a file that holds no script is read again, to name what it is instead.
    if (file.chunks == 0) {
        // With `plain` false, only a readable script here ends the command; other kinds go on to
        // be judged by the review.
        RefuseMixUp(path, ReadWholeFile(path, kReadableScriptLimit, FileKind::TestScript), false);
    }
    FindingPlaces places = PlacesInScrambledFile(path, file.review);
    RequireAccepted(path, places, file.review);
    return {std::move(file.review), std::move(places)};
}

LoadOutcome LoadAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail) {
    // The outcome is moved out of the temporary review, and the findings are dropped.
    return std::move(ReviewAcceptedScript(path, chunks, detail).outcome);
}

// Only the two mixed-up cases end the command; every other kind, matching or unknown, returns.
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

// Sets up its own parser with the ScriptInput options and one INPUT argument; only the first
// positional argument is used.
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
    // A scrambled script is reviewed as it is streamed, and its places are found by a second read
    // only when needed.
    if (!input.IsPlain(parser, syntax.name)) {
        std::tie(script.review, script.places) = ReviewAcceptedScrambledFile(script.path, detail);
        return script;
    }
    // ReadChunks checks --plain again and refuses a packed file before anything is reviewed.
    const PackedStrings chunks = input.ReadChunks(parser, syntax.name, script.path);
    script.review = ReviewScript(chunks, detail, ReviewOptionsFor(script.path));
    // Unlike ReviewAcceptedScript, places are counted for an accepted script too, since
    // LoadedScript carries them.
    script.places = PlacesIn(chunks, script.review);
    RequireAccepted(script.path, script.places, script.review);
    return script;
}

} // namespace tirvald::tool
