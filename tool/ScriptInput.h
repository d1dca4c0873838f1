// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"

#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// A script as the commands that load it take it: a scrambled script file, or with --plain a
// readable script as pack would take it; and the loader's word on it in the author's terms.

namespace tirvald::tool {

class ScriptInput {
public:
    ScriptInput();

    void AddOptions(QCommandLineParser& parser) const;
    PackedStrings ReadChunks(const QCommandLineParser& parser, const QString& command, const QString& path) const;

private:
    QCommandLineOption m_plain;
    QCommandLineOption m_encoding;
    QCommandLineOption m_raw;
};

struct LoadedScript {
    QString path;
    PackedStrings chunks;
    LoadOutcome outcome; // always with a test
};

/// For a command that takes one script: parses its command line and loads the script, as far as
/// `detail` asks. None when the command's help was shown; a rejected script ends the command with
/// the error line.
std::optional<LoadedScript> LoadScriptOfCommand(const CommandSyntax& syntax, const QStringList& arguments,
                                                LoadDetail detail);

/// The strings of the scrambled string file at `path`, decoded where the file was read to. A file
/// that is not read (see ReadScrambledFile) ends the command.
PackedStrings ReadScrambledInput(const QString& path);

/// "PATH:LINE:COLUMN: KIND: MESSAGE" for a diagnostic of the loader on `chunks`.
QString DescribeDiagnostic(const QString& path, const PackedStrings& chunks, const ScriptDiagnostic& diagnostic,
                           const QString& kind);

/// The error line for a script the loader rejected, with notes that point at its cause.
QString DescribeRejection(const QString& path, const PackedStrings& chunks, const LoadOutcome& outcome);

/// Writes to stderr the loader's warnings on an accepted script and what the author's second look
/// finds, in script order; a finding that would score participants wrongly as `misscoredKind`.
/// Returns whether there was such a finding.
bool WriteWarnings(const QString& path, const PackedStrings& chunks, const LoadOutcome& outcome,
                   const QString& misscoredKind);

/// Ends the command when `bytes` are the other kind of script file than it reads: a readable
/// script where a packed file belongs (`plain` false), or a packed file given as readable.
void RefuseMixUp(const QString& path, const QByteArray& bytes, bool plain);

/// The loader's outcome; a rejected script ends the command with the error line.
LoadOutcome LoadAcceptedScript(const QString& path, const PackedStrings& chunks, LoadDetail detail = LoadDetail::Full);

} // namespace tirvald::tool
