// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "ToolFailure.h"
#include "ToolFiles.h"

#include <QCoreApplication>

namespace tirvald::tool {

namespace {

// Used as the program name passed to the parser and in every usage line and error, so the messages
// name the tool however the executable was started.
const QString kToolName = QStringLiteral("tirvald-tool");

QString HelpText(const QCommandLineParser& parser, const CommandSyntax& syntax) {
    // Qt's usage line names the executable as it was started; ours names the command as typed.
    QString text = parser.helpText();
    // Everything from Qt's first line break on is kept; only Qt's own usage line before it is
    // replaced.
    const auto firstLineEnd = text.indexOf(QLatin1Char('\n'));
    // Every command's arguments open with the same "[options]", said as Qt says it in the option list.
    const QString arguments =
        QString(syntax.arguments)
            .replace(QStringLiteral("[options]"), QCoreApplication::translate("CommandLine", "[options]"));
    // For example, this gives "Usage: tirvald-tool check [options] INPUT", followed by Qt's option
    // list.
    return QCoreApplication::translate("CommandLine", "Usage: %1 %2 %3").arg(kToolName, syntax.name, arguments) +
           text.sliced(firstLineEnd);
}

// `text` broken between words into lines that fit a terminal, as the option list is.
QString WrapToTerminal(const QString& text) {
    constexpr qsizetype kWidth = 79;
    QString wrapped;
    qsizetype lineLength = 0;
    // Empty parts are dropped, so runs of spaces collapse into one. A word longer than the width
    // is placed on a line of its own and is not broken.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Example: with 75 characters already on the line, a 4-character word needs 75 + 1 + 4 =
        // 80, which is more than 79, so it starts a new line.
        if (lineLength > 0 && lineLength + 1 + word.size() > kWidth) {
            wrapped += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += QLatin1Char(' ');
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped;
}

} // namespace

bool ParseCommandArguments(QCommandLineParser& parser, const CommandSyntax& syntax, const QStringList& arguments) {
    parser.setApplicationDescription(WrapToTerminal(syntax.description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Displays this help."));
    parser.addOption(help);
    // QCommandLineParser::parse treats the first element as the program name, so the tool's name
    // is put in front of the command's arguments.
    if (!parser.parse(QStringList{kToolName} + arguments)) {
        FailUsage(syntax.name, parser.errorText());
    }
    // Help is checked before the positional counts, so "--help" works even without the required
    // INPUT.
    if (parser.isSet(help)) {
        WriteToStdout(HelpText(parser, syntax).toUtf8());
        return false;
    }
    // Each command sets its own range; for check it is exactly one, so both zero and two
    // positionals fail.
    const auto count = parser.positionalArguments().size();
    if (count < syntax.minimumPositionals) {
        FailUsage(syntax.name, QCoreApplication::translate("CommandLine", "missing arguments"));
    }
    if (count > syntax.maximumPositionals) {
        FailUsage(syntax.name, QCoreApplication::translate("CommandLine", "too many arguments"));
    }
    return true;
}

// The message reads "tirvald-tool check: missing arguments", then a second line "Try 'tirvald-tool
// check --help'.", and it leaves with the usage-or-I/O exit code.
void FailUsage(const QString& command, const QString& message) {
    throw ToolFailure(
        kExitUsageOrIo,
        QCoreApplication::translate("CommandLine", "%1 %2: %3\nTry '%1 %2 --help'.").arg(kToolName, command, message));
}

// Giving "utf-8" as the default value means parser.value returns it when the option is absent.
QCommandLineOption EncodingOption(const QString& meaning) {
    return QCommandLineOption(
        QStringLiteral("encoding"),
        QCoreApplication::translate("CommandLine", "%1: utf-8 (the default) or cp1251.").arg(meaning),
        QStringLiteral("utf-8|cp1251"), QStringLiteral("utf-8"));
}

TextEncoding EncodingFromOption(const QCommandLineParser& parser, const QCommandLineOption& option,
                                const QString& command) {
    const QString name = parser.value(option);
    const auto encoding = ParseEncodingName(name);
    // Any name that ParseEncodingName does not recognise ends the command as a usage error that
    // quotes the name.
    if (!encoding) {
        FailUsage(command,
                  QCoreApplication::translate("CommandLine", "unknown encoding '%1' (utf-8 or cp1251)").arg(name));
    }
    return *encoding;
}

// Unlike parser.value, which returns an option's default, this tells an option that was not given
// apart from one given with a value.
std::optional<QString> Given(const QCommandLineParser& parser, const QCommandLineOption& option) {
    return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
}

} // namespace tirvald::tool
