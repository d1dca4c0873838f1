// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ReportDocument.h"
#include "ToolFailure.h"
#include "ToolFiles.h"
#include "session/Sittings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace tirvald::tool {

namespace {

QString StateOf(const SittingInfo& sitting) {
    if (!sitting.reading.damage.empty()) {
        return QStringLiteral("damaged");
    }
    switch (sitting.reading.sitting->end) {
    case SittingEnd::Open:
        return sitting.running ? QStringLiteral("running") : QStringLiteral("interrupted");
    case SittingEnd::Finished:
        return QStringLiteral("finished");
    case SittingEnd::Abandoned:
        return QStringLiteral("abandoned");
    }
    return {};
}

// The start time from the folder's name, YYYYMMDDTHHMMSSZ, as ISO 8601; empty for another name.
QString StartOf(const QString& folderName) {
    const QString stamp = folderName.left(16);
    if (stamp.size() != 16 || stamp[8] != QLatin1Char('T') || stamp[15] != QLatin1Char('Z')) {
        return {};
    }
    return stamp.left(4) + QLatin1Char('-') + stamp.mid(4, 2) + QLatin1Char('-') + stamp.mid(6, 2) + QLatin1Char('T') +
           stamp.mid(9, 2) + QLatin1Char(':') + stamp.mid(11, 2) + QLatin1Char(':') + stamp.mid(13, 2) +
           QLatin1Char('Z');
}

// The score of a finished sitting, from the report archived in its folder; none without one.
std::optional<QJsonObject> ScoreOf(const SittingInfo& sitting) {
    const auto& replay = sitting.reading.sitting;
    if (!replay || replay->end != SittingEnd::Finished || replay->reportName.empty()) {
        return std::nullopt;
    }
    const QString report = QFile::decodeName((sitting.folder / replay->reportName).c_str());
    try {
        const ReportRecord record = ReadCheckedReport(report).record;
        return QJsonObject{{QStringLiteral("points"), static_cast<qint64>(record.points)},
                           {QStringLiteral("possible"), static_cast<qint64>(record.possible)},
                           {QStringLiteral("percent"), QString::fromStdString(record.percent)}};
    } catch (const ToolFailure& failure) {
        WriteLineToStderr(failure.GetMessage());
        return std::nullopt;
    }
}

QJsonObject Describe(const SittingInfo& sitting) {
    const QString folder = QFile::decodeName(sitting.folder.string().c_str());
    QJsonObject object{{QStringLiteral("folder"), folder},
                       {QStringLiteral("start"), StartOf(QFileInfo(folder).fileName())},
                       {QStringLiteral("state"), StateOf(sitting)}};
    if (!sitting.reading.damage.empty()) {
        object.insert(QStringLiteral("damage"), QString::fromStdString(sitting.reading.damage));
    }
    if (const auto& replay = sitting.reading.sitting) {
        object.insert(QStringLiteral("host"), QString::fromStdString(replay->header.host));
        object.insert(QStringLiteral("script"), QFile::decodeName(replay->header.scriptPath.c_str()));
        const ParticipantEntries entries = replay->entries.value_or(ParticipantEntries{});
        object.insert(QStringLiteral("name"), DecodeCp1251(entries.name));
        object.insert(QStringLiteral("group"), DecodeCp1251(entries.group));
        object.insert(QStringLiteral("code"), DecodeCp1251(entries.code));
        object.insert(QStringLiteral("answered"), replay->AnsweredCount());
        object.insert(QStringLiteral("questions"), static_cast<int>(replay->questions.size()));
        if (const auto score = ScoreOf(sitting)) {
            object.insert(QStringLiteral("score"), *score);
        }
    }
    return object;
}

QString Line(const QJsonObject& sitting) {
    const auto text = [&sitting](const char* key) { return sitting.value(QLatin1String(key)).toString(); };
    const QString progress = sitting.contains(QStringLiteral("questions"))
                                 ? QStringLiteral("answered %1 of %2")
                                       .arg(sitting.value(QStringLiteral("answered")).toInt())
                                       .arg(sitting.value(QStringLiteral("questions")).toInt())
                                 : QString();
    const QString participant = text("name") + QStringLiteral(", ") + text("group");
    const QJsonObject score = sitting.value(QStringLiteral("score")).toObject();
    const QString scored = score.isEmpty() ? QString()
                                           : QStringLiteral("%1 of %2 (%3%)")
                                                 .arg(score.value(QStringLiteral("points")).toInteger())
                                                 .arg(score.value(QStringLiteral("possible")).toInteger())
                                                 .arg(score.value(QStringLiteral("percent")).toString());
    return QStringList{text("start"), text("host"), participant,  text("script"),
                       text("state"), progress,     text("code"), scored}
               .join(QLatin1Char('\t')) +
           QLatin1Char('\n');
}

// The sittings of `folder`, added to `list`. A folder that does not exist yet has none: a proctor
// may list a room's folder before its first sitting.
void AddSittingsOf(const QString& folder, QJsonArray& list) {
    const QFileInfo info(folder);
    if (!info.exists()) {
        WriteLineToStderr(QStringLiteral("%1: note: no sittings yet (the folder does not exist)").arg(folder));
        return;
    }
    if (!info.isDir()) {
        throw ToolFailure(kExitUsageOrIo, QStringLiteral("%1: error: not a folder").arg(folder));
    }
    for (const SittingInfo& sitting : ReadSittings(QFile::encodeName(folder).toStdString())) {
        list.append(Describe(sitting));
    }
}

// One listing across all folders, oldest first; a sitting whose folder name tells no start last.
QJsonArray ByStartTime(const QJsonArray& list) {
    std::vector<QJsonObject> sittings;
    for (const auto& sitting : list) {
        sittings.push_back(sitting.toObject());
    }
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

int RunSittings(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Writes the list as a JSON array."));
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("A sittings folder; the program's own when none is given."),
                                 QStringLiteral("[DIR...]"));
    const CommandSyntax syntax{QStringLiteral("sittings"), QStringLiteral("[options] [DIR...]"),
                               QStringLiteral("Lists the sittings journalled in sittings folders, in one list "
                                              "oldest first: start time (UTC), host, participant, script, state "
                                              "(running, interrupted, finished, abandoned or damaged), answers "
                                              "given, the participant's code and, for a finished sitting with an "
                                              "archived report, its score. A folder that does not exist yet has no "
                                              "sittings."),
                               0, std::numeric_limits<qsizetype>::max()};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    QStringList folders = parser.positionalArguments();
    if (folders.isEmpty()) {
        folders.append(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                       QStringLiteral("/tirvald/sittings"));
    }
    QJsonArray list;
    for (const QString& folder : folders) {
        AddSittingsOf(folder, list);
    }
    list = ByStartTime(list);
    QByteArray output;
    if (parser.isSet(json)) {
        output = QJsonDocument(list).toJson();
    } else {
        output = QStringLiteral("start\thost\tparticipant\tscript\tstate\tprogress\tcode\tscore\n").toUtf8();
        for (const auto& sitting : list) {
            output += Line(sitting.toObject()).toUtf8();
        }
    }
    WriteToStdout(output);
    return kExitSuccess;
}

} // namespace tirvald::tool
