// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ToolFailure.h"
#include "ToolFiles.h"
#include "session/Sittings.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <limits>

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
    return QStringList{text("start"), text("host"), participant, text("script"), text("state"), progress}.join(
               QLatin1Char('\t')) +
           QLatin1Char('\n');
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
                               QStringLiteral("Lists the sittings journalled in sittings folders, oldest first: "
                                              "start time (UTC), host, participant, script, state (running, "
                                              "interrupted, finished, abandoned or damaged) and answers given."),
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
        if (!QFileInfo(folder).isDir()) {
            throw ToolFailure(kExitUsageOrIo, QStringLiteral("%1: error: not a folder").arg(folder));
        }
        for (const SittingInfo& sitting : ReadSittings(QFile::encodeName(folder).toStdString())) {
            list.append(Describe(sitting));
        }
    }
    QByteArray output;
    if (parser.isSet(json)) {
        output = QJsonDocument(list).toJson();
    } else {
        output = QStringLiteral("start\thost\tparticipant\tscript\tstate\tprogress\n").toUtf8();
        for (const auto& sitting : list) {
            output += Line(sitting.toObject()).toUtf8();
        }
    }
    WriteToStdout(output);
    return kExitSuccess;
}

} // namespace tirvald::tool
