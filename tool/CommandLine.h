// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptSource.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The parts of the command line that every command shares: its help, its usage errors and the
// options that several commands take alike.

namespace tirvald::tool {

struct CommandSyntax {
    QString name;        // "pack"
    QString arguments;   // "[options] INPUT OUTPUT", as the usage line shows them
    QString description; // what the command does, for its help
    qsizetype minimumPositionals = 0;
    qsizetype maximumPositionals = 0;
};

// Parses the arguments that follow the command's name. Returns false once it has shown the
// command's help (the command then ends with success); throws a usage failure for anything
// the command does not take.
bool ParseCommandArguments(QCommandLineParser& parser, const CommandSyntax& syntax, const QStringList& arguments);

// The value of an option given on the command line; none when it was not given.
std::optional<QString> Given(const QCommandLineParser& parser, const QCommandLineOption& option);

// Ends the command with a usage failure that points to its help.
[[noreturn]] void FailUsage(const QString& command, const QString& message);

QCommandLineOption EncodingOption(const QString& meaning);
// The encoding the option names; utf-8 when it is not given.
TextEncoding EncodingFromOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                                const QString& command);

} // namespace tirvald::tool
