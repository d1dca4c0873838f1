// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ScriptLint.h"
#include "files/TestLoader.h"
#include "i18n/ScriptFindingWords.h"

#include "CommandLine.h"
#include "ScriptSource.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A script as the commands that load it take it: a scrambled script file, or with --plain a
// readable script as pack would take it; and the loader's word on it in the author's terms.

namespace tirvald::tool {

class ScriptInput {
public:
    ScriptInput();

    void AddOptions(QCommandLineParser& parser) const;
    // Whether the script is a readable one (--plain); ends the command on options that belong to one
    // without it.
    bool IsPlain(const QCommandLineParser& parser, const QString& command) const;
    PackedStrings ReadChunks(const QCommandLineParser& parser, const QString& command, const QString& path) const;

private:
    QCommandLineOption m_plain;
    QCommandLineOption m_encoding;
    QCommandLineOption m_raw;
};

/// Where each place that a finding names falls in the author's lines.
using FindingPlaces = std::function<TextPosition(ScriptPosition)>;

/// Where the places that `review` names fall in `chunks`, its script, counted in one pass.
FindingPlaces PlacesIn(const PackedStrings& chunks, const ScriptReview& review);

struct LoadedScript {
    QString path;
    FindingPlaces places;
    ScriptReview review; // always with a test
};

/// For a command that takes one script: parses its command line and loads the script, as far as
/// `detail` asks. None when the command's help was shown; a rejected script ends the command with
/// the error line.
std::optional<LoadedScript> LoadScriptOfCommand(const CommandSyntax& syntax, const QStringList& arguments,
                                                LoadDetail detail);

/// The strings of the scrambled string file at `path`, decoded where the file was read to. A file
/// that is not read (see ReadScrambledFile) ends the command.
PackedStrings ReadScrambledInput(const QString& path);

/// Every finding of a review, in script order, as DescribeFindings lines them up; a finding that
/// would score participants wrongly labelled `misscored`.
std::vector<DescribedFinding> ListFindings(const FindingPlaces& places, const ScriptReview& review,
                                           FindingLabel misscored);

/// The lines for every finding of a review, in script order, as `check` prints them; a finding
/// that would score participants wrongly labelled `misscored`. A rejected script's error line
/// comes first.
QStringList DescribeFindings(const QString& path, const FindingPlaces& places, const ScriptReview& review,
                             FindingLabel misscored);

/// Whether a review found something that would score participants wrongly.
bool FindsMisscoring(const ScriptReview& review);

/// What a review's findings name for the script at `path`: its own file name, which a report
/// must not overwrite.
ReviewOptions ReviewOptionsFor(const QString& path);

/// Ends the command when `bytes` are the other kind of script file than it reads: a readable
/// script where a packed file belongs (`plain` false), or a packed file given as readable.
void RefuseMixUp(const QString& path, const QByteArray& bytes, bool plain);

/// The loader's outcome and every finding; a rejected script ends the command with the error line
/// and the findings that lead to it.
ScriptReview ReviewAcceptedScript(const QString& path, const PackedStrings& chunks,
                                  LoadDetail detail = LoadDetail::Full);

/// The same for the scrambled script file at `path`, walked as it is read (see ReviewScrambledFile),
/// with where its findings stand: the file is read a second time for those, only when there are any.
/// A file that cannot be read, or holds no script, ends the command.
std::pair<ScriptReview, FindingPlaces> ReviewAcceptedScrambledFile(const QString& path, LoadDetail detail);

/// The loader's outcome alone, as ReviewAcceptedScript ends the command.
LoadOutcome LoadAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail = LoadDetail::Full);

} // namespace tirvald::tool
