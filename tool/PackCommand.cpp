// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "PackScript.h"
#include "ScriptInput.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptFileKind.h"

#include <QCoreApplication>

#include <random>

namespace tirvald::tool {

namespace {

// Names the command in its syntax line and in the errors about its encoding option.
const QString kCommand = QStringLiteral("pack");

// Seeds a fresh engine from the system's random device on each call, then hands the scrambled
// bytes over as a QByteArray.
QByteArray Scramble(const std::vector<std::string>& chunks) {
    std::random_device seed;
    RandomEngine random(seed());
    const std::string bytes = ScrambleStrings(chunks, random);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// Findings are labelled as warnings under `force` and as errors otherwise. With `force`, they are
// only returned, and the caller prints them.
QStringList ReviewForPacking(const QString& input, const PackedStrings& packed, const QString& output, bool force) {
    // What is written is the strings, not the test: its questions need not be built to judge it.
    const ScriptReview review = ReviewScript(packed, LoadDetail::Settings, ReviewOptionsFor(input));
    const QStringList lines =
        DescribeFindings(input, PlacesIn(packed, review), review, force ? FindingLabel::Warning : FindingLabel::Error);
    // Refuses the script when the review built no test (the program would reject it) or when it
    // finds misscoring. The thrown text is the findings plus the "nothing written" line, joined by
    // newlines.
    if (!force && (!review.outcome.test || FindsMisscoring(review))) {
        const QString nothingWritten =
            QCoreApplication::translate("PackCommand", "%1: nothing written (--force writes it anyway)").arg(output);
        throw ToolFailure(kExitInvalidInput, (lines + QStringList{nothingWritten}).join(QLatin1Char('\n')));
    }
    return lines;
}

void WritePackedScript(const QString& output, const std::vector<std::string>& chunks, const QString& input) {
    WriteOutput(output, Scramble(chunks), {input});
}

int RunPack(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption encoding =
        EncodingOption(QCoreApplication::translate("PackCommand", "The encoding of INPUT"));
    const QCommandLineOption whole(
        QStringLiteral("whole"),
        QCoreApplication::translate("PackCommand", "Store the script as one chunk, not one per line."));
    const QCommandLineOption raw(QStringLiteral("raw"),
                                 QCoreApplication::translate("PackCommand", "Keep CR LF line ends as they are."));
    const QCommandLineOption force(
        QStringLiteral("force"),
        QCoreApplication::translate("PackCommand", "Write a script that the program rejects or that would score "
                                                   "participants wrongly."));
    parser.addOptions({encoding, whole, raw, force});
    parser.addPositionalArgument(QStringLiteral("INPUT"),
                                 QCoreApplication::translate("PackCommand", "The readable script."));
    parser.addPositionalArgument(QStringLiteral("OUTPUT"),
                                 QCoreApplication::translate("PackCommand", "The scrambled script file to write."));
    const CommandSyntax syntax{
        kCommand, QStringLiteral("[options] INPUT OUTPUT"),
        QCoreApplication::translate("PackCommand", "Packs a readable script into the scrambled script file that the "
                                                   "program opens. A script that the program would reject, or that "
                                                   "would score participants wrongly (more than 32 answers, a misspelt "
                                                   "keyword, an unknown question type), is not written."),
        2, 2};
    // A false result ends the command with success, so whatever stopped the parse is not treated
    // as a failure here.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QString input = parser.positionalArguments().at(0);
    const QString output = parser.positionalArguments().at(1);

    ReadableScriptOptions options;
    options.encoding = EncodingFromOption(parser, encoding, kCommand);
    options.keepLineEnds = parser.isSet(raw);
    options.wholeText = parser.isSet(whole);
    // Throws with the invalid-input exit code when the bytes read classify as an already packed
    // script, so a packed file is never packed again.
    const auto refusePacked = [&input](const QByteArray& bytes) {
        if (ClassifyScriptBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))) ==
            ScriptFileKind::Packed) {
            throw ToolFailure(
                kExitInvalidInput,
                FormatDiagnostic(input, FindingLabelText(FindingLabel::Error),
                                 QCoreApplication::translate("PackCommand", "this is a packed test file already")));
        }
    };
    // The strings are scrambled where they lie once judged and written out piece by piece as they
    // are: a large script is never held twice, nor beside its key.
    QByteArray payload = ReadReadableScriptFile(input, options, refusePacked);
    // `packed` views `payload` in place, so `payload` must stay alive and unmoved while `packed`
    // is used.
    const PackedStrings packed(std::string_view(payload.constData(), static_cast<std::size_t>(payload.size())),
                               nullptr);
    // The review must run before ScrambleInPieces, which scrambles `payload` where it lies and so
    // changes the text `packed` views. A refusal throws here, before the output file is opened.
    for (const QString& line : ReviewForPacking(input, packed, output, parser.isSet(force))) {
        WriteLineToStderr(line);
    }
    std::random_device seed;
    RandomEngine random(seed());
    // Only Commit makes the written pieces the output. It is reached after every piece has gone
    // through `Write`.
    OutputStream file(output, {input});
    ScrambleInPieces({payload.data(), static_cast<std::size_t>(payload.size())}, packed.size(), random,
                     [&file](std::string_view piece) {
                         // fromRawData wraps the piece without copying it, so each piece is
                         // written straight from `payload`.
                         file.Write(QByteArray::fromRawData(piece.data(), static_cast<qsizetype>(piece.size())));
                     });
    file.Commit();
    return kExitSuccess;
}

} // namespace tirvald::tool
