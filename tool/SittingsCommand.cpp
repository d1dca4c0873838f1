// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ReportDocument.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"
#include "i18n/FileWords.h"
#include "i18n/SittingWords.h"
#include "model/Random.h"
#include "results/ReportFile.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"
#include "session/SittingsFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace tirvald::tool {

namespace {

// Every text this file shows goes through the "SittingsCommand" context, the same one each
// QT_TRANSLATE_NOOP below names, so the strings marked there are the ones looked up here at run
// time.
QString Translated(const char* text) {
    return QCoreApplication::translate("SittingsCommand", text);
}

// "FOLDER: error: MESSAGE" and its kin, the label in the teacher's language.
QString AboutFolder(const QString& folder, FindingLabel label, const QString& message) {
    // FindingLabelText gives the label in the teacher's language, and the whole-file form of
    // FormatDiagnostic leaves out line and column, since a folder has neither.
    return FormatDiagnostic(folder, FindingLabelText(label), message);
}

// The state's key, as the JSON listing keeps it for programs.
QString StateOf(const SittingInfo& sitting) {
    // Checked first: every later line in this function reads through `reading.sitting`, which the
    // code treats as holding a value only for a reading that is not damaged.
    if (sitting.reading.IsDamaged()) {
        return QStringLiteral("damaged");
    }
    switch (sitting.reading.sitting->end) {
    case SittingEnd::Open:
        // An open journal is "running" only when `running` is set and "interrupted" otherwise;
        // WarnOfFileSystem explains why a running sitting can still show as interrupted where
        // locks do not reach.
        return sitting.running ? QStringLiteral("running") : QStringLiteral("interrupted");
    case SittingEnd::Finished:
        return QStringLiteral("finished");
    case SittingEnd::Abandoned:
        return QStringLiteral("abandoned");
    }
    // Reached only for an end value outside the three cases; the empty key it gives passes through
    // StateWords unchanged.
    return {};
}

// A state's key in the teacher's language, for the listing a person reads.
QString StateWords(const QString& state) {
    // QT_TRANSLATE_NOOP only marks the words for translation tools; the lookup happens in
    // Translated below. The five keys are the five that StateOf can give besides the empty one.
    static const std::array<std::pair<const char*, const char*>, 5> kStates{{
        {"running", QT_TRANSLATE_NOOP("SittingsCommand", "running")},
        {"interrupted", QT_TRANSLATE_NOOP("SittingsCommand", "interrupted")},
        {"finished", QT_TRANSLATE_NOOP("SittingsCommand", "finished")},
        {"abandoned", QT_TRANSLATE_NOOP("SittingsCommand", "abandoned")},
        {"damaged", QT_TRANSLATE_NOOP("SittingsCommand", "damaged")},
    }};
    for (const auto& [key, words] : kStates) {
        if (state == QLatin1String(key)) {
            return Translated(words);
        }
    }
    // An unknown key, the empty one included, is shown as it stands rather than dropped.
    return state;
}

// The start time from the folder's name, YYYYMMDDTHHMMSSZ, as ISO 8601; empty for another name.
QString StartOf(const QString& folderName) {
    // The stamp is laid out as YYYY at 0-3, MM at 4-5, DD at 6-7, 'T' at 8, HH at 9-10, MM at
    // 11-12, SS at 13-14 and 'Z' at 15. Only the 'T' and 'Z' are checked. A name shorter than 16
    // characters fails the size test, because left() then gives the whole name.
    const QString stamp = folderName.left(16);
    if (stamp.size() != 16 || stamp[8] != QLatin1Char('T') || stamp[15] != QLatin1Char('Z')) {
        return {};
    }
    // This gives YYYY-MM-DDTHH:MM:SSZ. Each field keeps its fixed width, so ByStartTime can order
    // these strings by plain comparison and get time order.
    return stamp.left(4) + QLatin1Char('-') + stamp.mid(4, 2) + QLatin1Char('-') + stamp.mid(6, 2) + QLatin1Char('T') +
           stamp.mid(9, 2) + QLatin1Char(':') + stamp.mid(11, 2) + QLatin1Char(':') + stamp.mid(13, 2) +
           QLatin1Char('Z');
}

// The score of a finished sitting, from the report archived in its folder; none without one.
std::optional<QJsonObject> ScoreOf(const SittingInfo& sitting) {
    const auto& replay = sitting.reading.sitting;
    // There is a score only for a finished sitting whose journal names a report; interrupted and
    // abandoned ones are left with none.
    if (!replay || replay->end != SittingEnd::Finished || replay->reportName.empty()) {
        return std::nullopt;
    }
    // The report's name is taken relative to the sitting's own folder, so the report is read from
    // the copy archived there.
    const QString report = PathToQString(sitting.folder / replay->reportName);
    try {
        const ReportRecord record = ReadCheckedReport(report).record;
        return QJsonObject{{QStringLiteral("points"), static_cast<qint64>(record.points)},
                           {QStringLiteral("possible"), static_cast<qint64>(record.possible)},
                           {QStringLiteral("percent"), QString::fromStdString(record.percent)}};
    } catch (const ToolFailure& failure) {
        // A report that cannot be read costs only its score. Its message goes to stderr and the
        // listing goes on, so one bad report does not end the command.
        WriteLineToStderr(failure.GetMessage());
        return std::nullopt;
    }
}

// Builds the object that is both the JSON listing entry and the source of Line's columns.
// "folder", "start" and "state" are always present, "damage" only for a damaged journal, and the
// rest only when the journal gave a sitting.
QJsonObject Describe(const SittingInfo& sitting) {
    const QString folder = PathToQString(sitting.folder);
    // The start comes from the last component of the folder path, so a sitting folder named by its
    // stamp yields a time, and any other name yields an empty start.
    QJsonObject object{{QStringLiteral("folder"), folder},
                       {QStringLiteral("start"), StartOf(QFileInfo(folder).fileName())},
                       {QStringLiteral("state"), StateOf(sitting)}};
    if (sitting.reading.IsDamaged()) {
        // In English for programs, as the keys are.
        object.insert(QStringLiteral("damage"),
                      JournalProblemText(sitting.reading.damage, sitting.reading.damagedRecord, Wording::English));
    }
    if (const auto& replay = sitting.reading.sitting) {
        object.insert(QStringLiteral("host"), QString::fromStdString(replay->header.host));
        // Where the sitting went on after its station stopped.
        if (!replay->moves.empty()) {
            object.insert(QStringLiteral("station"), QString::fromStdString(replay->Station()));
        }
        // The program writes the script's path as UTF-8.
        object.insert(QStringLiteral("script"), QString::fromStdString(replay->header.scriptPath));
        // A sitting whose journal has no participant entries yet gets empty name, group and code
        // rather than missing keys.
        const ParticipantEntries entries = replay->entries.value_or(ParticipantEntries{});
        object.insert(QStringLiteral("name"), DecodeCp1251(entries.name));
        object.insert(QStringLiteral("group"), DecodeCp1251(entries.group));
        object.insert(QStringLiteral("code"), DecodeCp1251(entries.code));
        object.insert(QStringLiteral("answered"), replay->AnsweredCount());
        // Line prints the progress column only when this key is present, which makes it present
        // exactly for sittings with a replay.
        object.insert(QStringLiteral("questions"), static_cast<int>(replay->questions.size()));
        if (const auto score = ScoreOf(sitting)) {
            object.insert(QStringLiteral("score"), *score);
        }
    }
    return object;
}

// Absent keys read as empty strings through toString(), so a damaged sitting still gives a full
// row of eight tab-separated columns with most of them blank.
QString Line(const QJsonObject& sitting) {
    const auto text = [&sitting](const char* key) { return sitting.value(QLatin1String(key)).toString(); };
    const QString progress = sitting.contains(QStringLiteral("questions"))
                                 ? Translated(QT_TRANSLATE_NOOP("SittingsCommand", "answered %1 of %2"))
                                       .arg(sitting.value(QStringLiteral("answered")).toInt())
                                       .arg(sitting.value(QStringLiteral("questions")).toInt())
                                 : QString();
    // Joined without a check, so a sitting with no participant shows just ", " in this column.
    const QString participant = text("name") + QStringLiteral(", ") + text("group");
    const QJsonObject score = sitting.value(QStringLiteral("score")).toObject();
    // The score object is empty when there is no "score" key, and the column is then left blank.
    // Points and possible were stored as qint64 in ScoreOf and are read back with toInteger.
    const QString scored = score.isEmpty() ? QString()
                                           : Translated(QT_TRANSLATE_NOOP("SittingsCommand", "%1 of %2 (%3%)"))
                                                 .arg(score.value(QStringLiteral("points")).toInteger())
                                                 .arg(score.value(QStringLiteral("possible")).toInteger())
                                                 .arg(score.value(QStringLiteral("percent")).toString());
    // The order here must match the header written in RunSittings, one column per header word.
    return QStringList{text("start"), text("host"), participant, text("script"), StateWords(text("state")),
                       progress,      text("code"), scored}
               .join(QLatin1Char('\t')) +
           QLatin1Char('\n');
}

// The sitting in the folder `folder` as its journal tells it; ends the command when it cannot be read.
SittingInfo ReadNamedSitting(const QString& folder) {
    // Ruled out before ReadSitting so that a wrong path ends with the usage-or-I/O exit, not as a
    // damaged journal.
    if (!QFileInfo(folder).isDir()) {
        throw ToolFailure(kExitUsageOrIo,
                          AboutFolder(folder, FindingLabel::Error,
                                      Translated(QT_TRANSLATE_NOOP("SittingsCommand", "not a sitting's folder"))));
    }
    SittingInfo sitting = ReadSitting(FileSystemPath(folder));
    // A damaged journal ends with the invalid-input exit. MakeReport dereferences
    // `reading.sitting` on the strength of this check.
    if (sitting.reading.IsDamaged()) {
        throw ToolFailure(kExitInvalidInput,
                          AboutFolder(folder, FindingLabel::Error,
                                      JournalProblemText(sitting.reading.damage, sitting.reading.damagedRecord)));
    }
    return sitting;
}

// Writes the report of the sitting in `folder`, as the program would have written it for the answers
// its journal holds, to `output`.
int MakeReport(const QString& folder, const QString& scriptOption, bool full, const QString& output) {
    const SittingInfo sitting = ReadNamedSitting(folder);
    const SittingReplay& replay = *sitting.reading.sitting;
    // The report names the participant, so a journal without entries cannot give one.
    if (!replay.entries) {
        throw ToolFailure(
            kExitInvalidInput,
            AboutFolder(folder, FindingLabel::Error,
                        Translated(QT_TRANSLATE_NOOP("SittingsCommand", "the journal holds no participant"))));
    }
    // --script overrides the journal's path. That path is stored as UTF-8, hence fromStdString.
    const QString script = scriptOption.isEmpty() ? QString::fromStdString(replay.header.scriptPath) : scriptOption;
    // RestoreTest rebuilds the test the sitting ran from the script and the journal; a null test
    // comes with the problem that explains it.
    const RestoredTest restored = RestoreTest(replay, FileSystemPath(script));
    if (restored.test == nullptr) {
        throw ToolFailure(kExitInvalidInput,
                          AboutFolder(script, FindingLabel::Error, RestoreProblemText(restored.problem)));
    }
    const CTest& test = *restored.test;
    // The report its script names, in its form; the full plain one that the sitting's folder keeps
    // when the script names none, or when asked for.
    const tirvald::ReportForm form = full || !test.GetReportFile() ? kFullPlainReport : ScriptReportForm(test);
    OutputStream out(output, {PathToQString(sitting.JournalPath()), script});
    // ForEachReportPiece takes a random engine, and this one is seeded from the clock, not from
    // anything in the journal.
    RandomEngine random = ClockSeededEngine();
    ForEachReportPiece(
        test, replay.entries->name, replay.entries->group, replay.entries->code, form, random,
        [&out](std::string_view piece) { out.Write(QByteArray(piece.data(), static_cast<qsizetype>(piece.size()))); });
    // Commit comes only after the last piece has been handed to `out`.
    out.Commit();
    return kExitSuccess;
}

int Reopen(const QString& folder) {
    // Called only for its checks: a path that is not a folder, or a damaged journal, ends the
    // command before ReopenSitting touches anything. The returned sitting is not used.
    ReadNamedSitting(folder);
    ReopenRefusal refusal;
    try {
        refusal = ReopenSitting(FileSystemPath(folder));
    } catch (const std::exception& error) {
        // A system's error in the teacher's language; English keeps the whole message, which names
        // the journal and what was done with it.
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        throw ToolFailure(kExitUsageOrIo,
                          Translated(QT_TRANSLATE_NOOP("SittingsCommand", "tirvald-tool: cannot reopen %1: %2"))
                              .arg(folder, system != nullptr ? SystemErrorText(system->code().value(), error.what())
                                                             : QString::fromLocal8Bit(error.what())));
    }
    // ReopenSitting reports a journal it will not reopen through `refusal`, not by throwing, and
    // that becomes an invalid-input exit here.
    if (refusal.problem != JournalProblem::None) {
        throw ToolFailure(kExitInvalidInput, AboutFolder(folder, FindingLabel::Error,
                                                         JournalProblemText(refusal.problem, refusal.damagedRecord)));
    }
    return kExitSuccess;
}

// What the folder's file system lacks for sittings, on stderr: a listing says `running` only where
// the locks reach, and a sitting of another station may then be running although none is listed so.
void WarnOfFileSystem(const QString& folder) {
    const std::optional<SittingsFolderAbilities> abilities = ProbeSittingsFolder(FileSystemPath(folder));
    // No answer at all (no file could be made there) is only a note, and nothing further is probed
    // or said.
    if (!abilities) {
        WriteLineToStderr(AboutFolder(
            folder, FindingLabel::Note,
            Translated(QT_TRANSLATE_NOOP("SittingsCommand", "cannot tell what its file system honours (no file "
                                                            "can be made there)"))));
        return;
    }
    switch (abilities->locks) {
    case LockReach::Honoured:
        break;
    // Locks that reach this computer only leave `running` true for local sittings alone.
    case LockReach::ThisComputerOnly:
        WriteLineToStderr(AboutFolder(
            folder, FindingLabel::Warning,
            Translated(QT_TRANSLATE_NOOP("SittingsCommand", "locks reach this computer only: a sitting running "
                                                            "on another station shows as interrupted until its "
                                                            "journal is silent"))));
        break;
    case LockReach::None:
        WriteLineToStderr(AboutFolder(
            folder, FindingLabel::Warning,
            Translated(QT_TRANSLATE_NOOP("SittingsCommand", "the file system takes no locks: running sittings "
                                                            "show as interrupted"))));
        break;
    }
    // Checked apart from the locks, so a folder may draw both warnings.
    if (!abilities->folderSync) {
        WriteLineToStderr(
            AboutFolder(folder, FindingLabel::Warning,
                        Translated(QT_TRANSLATE_NOOP("SittingsCommand", "the file system cannot sync a folder: a new "
                                                                        "sitting's name may be lost in a power cut"))));
    }
}

// The sittings of `folder`, added to `list`. A folder that does not exist yet has none: a proctor
// may list a room's folder before its first sitting.
void AddSittingsOf(const QString& folder, QJsonArray& list) {
    const QFileInfo info(folder);
    // A missing folder is a note, not an error: it adds nothing to the list and the listing of the
    // other folders goes on.
    if (!info.exists()) {
        WriteLineToStderr(AboutFolder(
            folder, FindingLabel::Note,
            Translated(QT_TRANSLATE_NOOP("SittingsCommand", "no sittings yet (the folder does not exist)"))));
        return;
    }
    // Something that exists but is not a folder ends the whole command, even after other folders
    // were read.
    if (!info.isDir()) {
        throw ToolFailure(
            kExitUsageOrIo,
            AboutFolder(folder, FindingLabel::Error, Translated(QT_TRANSLATE_NOOP("SittingsCommand", "not a folder"))));
    }
    for (const SittingInfo& sitting : ReadSittings(FileSystemPath(folder))) {
        list.append(Describe(sitting));
    }
    // Warnings come after the folder's sittings have been read, and only for a folder that exists.
    WarnOfFileSystem(folder);
}

// One listing across all folders, oldest first; a sitting whose folder name tells no start last.
QJsonArray ByStartTime(const QJsonArray& list) {
    std::vector<QJsonObject> sittings;
    for (const auto& sitting : list) {
        sittings.push_back(sitting.toObject());
    }
    // An entry comes before another only when its start is not empty and the other's is empty or
    // later. stable_sort keeps the given order among equal or empty starts, so starts "", "B", "A"
    // come out as "A", "B", "".
    std::stable_sort(sittings.begin(), sittings.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QString first = a.value(QStringLiteral("start")).toString();
        const QString second = b.value(QStringLiteral("start")).toString();
        return !first.isEmpty() && (second.isEmpty() || first < second);
    });
    QJsonArray sorted;
    for (const QJsonObject& sitting : sittings) {
        sorted.append(sitting);
    }
    return sorted;
}

} // namespace

// Runs one of three modes: --report and --reopen each take one sitting folder, and with neither
// set the command lists the sittings of any number of folders.
int RunSittings(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"),
                                  QCoreApplication::translate("SittingsCommand", "Writes the list as a JSON array."));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QCoreApplication::translate(
            "SittingsCommand",
            "Writes the report of the sitting in the folder SITTING, as the program would have written it "
            "for the answers its journal holds: finished, interrupted or abandoned."),
        QStringLiteral("SITTING"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QCoreApplication::translate("SittingsCommand", "With --report: write the report to FILE instead of stdout."),
        QStringLiteral("FILE"));
    const QCommandLineOption script(
        QStringLiteral("script"),
        QCoreApplication::translate("SittingsCommand",
                                    "With --report: the sitting's script is FILE, not the path its journal names."),
        QStringLiteral("FILE"));
    const QCommandLineOption full(
        QStringLiteral("full"),
        QCoreApplication::translate("SittingsCommand",
                                    "With --report: the full plain report, whatever form the script asks for."));
    const QCommandLineOption reopen(
        QStringLiteral("reopen"),
        QCoreApplication::translate(
            "SittingsCommand",
            "Makes the abandoned sitting in the folder SITTING interrupted again, so that the program "
            "offers to go on with it."),
        QStringLiteral("SITTING"));
    parser.addOptions({json, report, output, script, full, reopen});
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QCoreApplication::translate("SittingsCommand", "A sittings folder; the program's own when none is given."),
        QStringLiteral("[DIR...]"));
    const CommandSyntax syntax{
        QStringLiteral("sittings"),
        QStringLiteral("[options] [DIR...] | --report SITTING [-o FILE] | --reopen SITTING"),
        QCoreApplication::translate("SittingsCommand",
                                    "Lists the sittings journalled in sittings folders, in one list "
                                    "oldest first: start time (UTC), host, participant, script, state "
                                    "(running, interrupted, finished, abandoned or damaged), answers "
                                    "given, the participant's code and, for a finished sitting with an "
                                    "archived report, its score. A folder that does not exist yet has no "
                                    "sittings."),
        0, std::numeric_limits<qsizetype>::max()};
    // When this returns false, the command ends with success and does nothing more.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const bool listing = !parser.isSet(report) && !parser.isSet(reopen);
    // Three misuses are refused: --report together with --reopen; --json or DIR arguments with
    // either of them; and -o, --script or --full without --report. For example, "--reopen X
    // --full" fails on the last clause.
    if ((parser.isSet(report) && parser.isSet(reopen)) ||
        (!listing && (parser.isSet(json) || !parser.positionalArguments().isEmpty())) ||
        (!parser.isSet(report) && (parser.isSet(output) || parser.isSet(script) || parser.isSet(full)))) {
        FailUsage(syntax.name, Translated(QT_TRANSLATE_NOOP("SittingsCommand",
                                                            "--report and --reopen each take one sitting, and nothing "
                                                            "but --report takes -o, --script or --full")));
    }
    if (parser.isSet(report)) {
        return MakeReport(parser.value(report), parser.value(script), parser.isSet(full), parser.value(output));
    }
    if (parser.isSet(reopen)) {
        return Reopen(parser.value(reopen));
    }
    QStringList folders = parser.positionalArguments();
    // With no DIR given, the folder comes from ChooseSittingsFolder, given an empty first argument
    // and the generic data location with "/tirvald/sittings" appended.
    if (folders.isEmpty()) {
        folders.append(PathToQString(ChooseSittingsFolder(
            {}, FileSystemPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                               QStringLiteral("/tirvald/sittings")))));
    }
    QJsonArray list;
    // Folders are read in the order given, all into one list.
    for (const QString& folder : folders) {
        AddSittingsOf(folder, list);
    }
    // Sorting happens only after every folder has been read, so sittings from different folders
    // mix in one time order.
    list = ByStartTime(list);
    QByteArray text;
    if (parser.isSet(json)) {
        // The JSON keeps English keys and state keys for programs, while the table below puts
        // state words in the teacher's language.
        text = QJsonDocument(list).toJson();
    } else {
        // Tab-separated, so that the header's words may be the teacher's without moving a column.
        text = Translated(QT_TRANSLATE_NOOP("SittingsCommand",
                                            "start\thost\tparticipant\tscript\tstate\tprogress\tcode\tscore"))
                   .toUtf8() +
               '\n';
        for (const auto& sitting : list) {
            // Each row is UTF-8, the same as the header, and Line ends each row with its own line
            // feed.
            text += Line(sitting.toObject()).toUtf8();
        }
    }
    WriteToStdout(text);
    return kExitSuccess;
}

} // namespace tirvald::tool
