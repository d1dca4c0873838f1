// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankScript.h"
#include "BankWords.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Cp1251Codec.h"
#include "QuestionBank.h"
#include "ScriptInput.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptFileKind.h"
#include "model/CQuestion.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

// Question banks in and out: import writes a readable script of a GIFT or Aiken file, export the
// GIFT file of a script.

namespace tirvald::tool {

namespace {

QString FromStd(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

std::string ToStd(const QString& text) {
    return text.toStdString();
}

// The bank's text: UTF-8 unless told otherwise. A byte order mark is left to the bank's reader.
QString BankText(const QString& path, const QByteArray& bytes, TextEncoding encoding) {
    // The Windows-1251 branch takes every byte as given, and this function raises no failure of
    // its own there; only the UTF-8 branch below checks the decoded text.
    QString text;
    if (encoding == TextEncoding::Cp1251) {
        text = DecodeCp1251(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } else {
        // A stateless decoder keeps nothing between calls, so the whole file is judged in this one
        // decode, and a multi-byte sequence cut off at the end of the file also counts as an
        // error.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = decoder.decode(bytes);
        // Invalid bytes decode to U+FFFD, so the first replacement character in the decoded text
        // marks where the diagnostic points. The command then ends with kExitInvalidInput, and the
        // message names the --encoding cp1251 way out.
        if (decoder.hasError()) {
            throw ToolFailure(kExitInvalidInput,
                              FormatDiagnostic(path, PositionInText(text, text.indexOf(QChar::ReplacementCharacter)),
                                               FindingLabelText(FindingLabel::Error),
                                               QCoreApplication::translate("BankCommands",
                                                                           "this is not UTF-8 text; for a Windows-1251 "
                                                                           "bank give --encoding cp1251")));
        }
    }
    return text;
}

// The bank's words in the teacher's language.
std::string TeacherWords(const char* english) {
    // Serves as the Language callback of MessageText, ProblemText and ImportSummary: they pass in
    // the English pattern, and the lookup in the "BankWords" context matches the context under
    // which BankWords.cpp marks those texts, so the translation is found before %1… are filled in.
    return ToStd(QCoreApplication::translate("BankWords", english));
}

QString BankDiagnostic(const QString& input, const bank::BankMessage& message) {
    // A message flagged as an error prints under the error label and any other under the warning
    // label. A ScriptRejected message carries the loader's finding, whose text is appended to the
    // bank's words, which end in ": " to take it.
    const QString kind = FindingLabelText(message.error ? FindingLabel::Error : FindingLabel::Warning);
    const QString text = FromStd(bank::MessageText(message, TeacherWords)) +
                         (message.loaderError ? FindingText(*message.loaderError) : QString());
    return message.line == 0 ? QStringLiteral("%1: %2: %3").arg(input, kind, text)
                             : QStringLiteral("%1:%2: %3: %4").arg(input).arg(message.line).arg(kind, text);
}

// `text` with each character that Windows-1251 lacks written as its usual substitute, those
// substituted added to `substituted`; or the first character that has no substitute.
std::optional<char32_t> SubstituteUnwritable(std::string& text, QStringList& substituted) {
    // The whole text is encoded again after each substitution, and each round handles only the one
    // character EncodeCp1251 reports, so the loop ends once the encoding is complete. `text` is
    // assigned only at the end, so on an early return it keeps its original form, while
    // `substituted` may already hold entries.
    QString written = FromStd(text);
    for (Cp1251Encoding encoding = EncodeCp1251(written); !encoding.complete; encoding = EncodeCp1251(written)) {
        const char32_t character = encoding.failedCharacter;
        const QString substitute = SubstituteFor(character);
        // With no substitute the character goes back to the caller, which skips the question and
        // names that character.
        if (substitute.isEmpty()) {
            return character;
        }
        const QString shown =
            QCoreApplication::translate("BankCommands", "'%1' as %2").arg(QString::fromUcs4(&character, 1), substitute);
        // A character met several times, in the question or in its answers, is listed once in the
        // warning.
        if (!substituted.contains(shown)) {
            substituted.append(shown);
        }
        // failedAt counts UTF-16 units, so a character outside the Basic Multilingual Plane,
        // stored as a surrogate pair, is replaced over two units and any other over one: U+1F600
        // at index 5 gives up units 5 and 6 to the substitute.
        written.replace(encoding.failedAt, QChar::requiresSurrogates(character) ? 2 : 1, substitute);
    }
    text = ToStd(written);
    return std::nullopt;
}

// Keeps the questions whose texts the script can hold: a character without a Windows-1251 form
// is written as its usual substitute where there is one, with a warning; a question holding one
// without is skipped and named, so that one character does not cost the whole bank.
std::vector<bank::BankMessage> KeepWritableQuestions(bank::QuestionBank& bank) {
    std::vector<bank::BankMessage> messages;
    // Returning true removes the question from bank.questions. A kept question has its text and
    // answers rewritten in place with the substitutes, and that rewritten text is what
    // ScriptOfBank writes and ReadBackProblem compares.
    std::erase_if(bank.questions, [&messages](bank::BankQuestion& question) {
        QStringList substituted;
        std::optional<char32_t> unwritable = SubstituteUnwritable(question.text, substituted);
        // The answers are tried in order only while nothing unwritable has been found, so the
        // first such character, in the question or in any answer, decides the skip.
        for (std::size_t answer = 0; !unwritable && answer < question.answers.size(); ++answer) {
            unwritable = SubstituteUnwritable(question.answers[answer].text, substituted);
        }
        if (unwritable) {
            // This is a warning and not an error, so the rest of the bank is still written. The
            // `skipped` kind makes ImportSummary count the question, and the question's name
            // selects the named wording when the name is not empty.
            bank::BankMessage skipped =
                bank::BankMessage::Warning(question.line, bank::BankMessageKind::UnwritableSkipped,
                                           {ToStd(NoWindows1251Form(*unwritable))}, question.name);
            skipped.skipped = bank::SkippedKind::UnwritableCharacter;
            messages.push_back(std::move(skipped));
            return true;
        }
        // A kept question with substitutions gets one warning that lists each distinct
        // substitution, joined with commas.
        if (!substituted.isEmpty()) {
            messages.push_back(bank::BankMessage::Warning(question.line, bank::BankMessageKind::WrittenOtherwise,
                                                          {ToStd(substituted.join(QStringLiteral(", ")))},
                                                          question.name));
        }
        return false;
    });
    return messages;
}

// The value is checked under the comment's key and not the option's name, so "--time 0с" meets the
// same rule and wording as "время=0с" in a comment. With no problem nothing happens; otherwise the
// problem text goes to FailUsage for this command.
void RefuseValue(const QString& command, const QString& option, const QString& key, const QString& value) {
    if (const auto problem = bank::ProblemOfValue(ToStd(key), ToStd(value))) {
        FailUsage(command, QCoreApplication::translate("BankCommands", "--%1 %2: the value %3")
                               .arg(option, value, FromStd(bank::ProblemText(*problem, TeacherWords))));
    }
}

} // namespace

int RunImport(const QStringList& arguments) {
    const QString command = QStringLiteral("import");
    QCommandLineParser parser;
    const QCommandLineOption format(
        QStringLiteral("format"),
        QCoreApplication::translate("BankCommands", "The bank's format: gift (the default) or aiken."),
        QStringLiteral("gift|aiken"), QStringLiteral("gift"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QCoreApplication::translate("BankCommands", "The script to write (standard output without it)."),
        QCoreApplication::translate("BankCommands", "OUT.txt"));
    const QCommandLineOption time(
        QStringLiteral("time"),
        QCoreApplication::translate("BankCommands", "Each question's time limit (default 60с)."),
        QCoreApplication::translate("BankCommands", "TIME"), QStringLiteral("60с"));
    const QCommandLineOption points(QStringLiteral("points"),
                                    QCoreApplication::translate("BankCommands", "Each question's points (default 1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    // The report layout has no default: without --report, the command line adds no report setting
    // to the test tag.
    const QCommandLineOption report(QStringLiteral("report"),
                                    QCoreApplication::translate("BankCommands", "The report's layout."),
                                    QStringLiteral("подробный|краткий"));
    const QCommandLineOption reportFile(QStringLiteral("report-file"),
                                        QCoreApplication::translate("BankCommands", "The report's file name."),
                                        QCoreApplication::translate("BankCommands", "NAME"));
    const QCommandLineOption encoding =
        EncodingOption(QCoreApplication::translate("BankCommands", "The encoding of the bank"));
    parser.addOptions({format, output, time, points, report, reportFile, encoding});
    parser.addPositionalArgument(QCoreApplication::translate("BankCommands", "INPUT"),
                                 QCoreApplication::translate("BankCommands", "The GIFT or Aiken question bank."));
    const CommandSyntax syntax{
        command, QCoreApplication::translate("BankCommands", "[options] INPUT"),
        QCoreApplication::translate("BankCommands",
                                    "Writes a readable UTF-8 script of the multiple-choice and true/false "
                                    "questions of a GIFT or Aiken question bank that the program scores as "
                                    "the bank does. Questions it cannot score so (partial credit, any one "
                                    "of several answers) and other kinds are named and skipped, and the "
                                    "last line counts them. A GIFT comment \"// tirvald: время=30с "
                                    "баллы=2 код=7\" before a question sets its values."),
        1, 1};
    // When ParseCommandArguments returns false, the command ends with success without reading a
    // bank.
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QString formatName = parser.value(format);
    // The parser accepts any value for --format, so the two allowed names are checked here.
    if (formatName != QStringLiteral("gift") && formatName != QStringLiteral("aiken")) {
        FailUsage(command,
                  QCoreApplication::translate("BankCommands", "unknown format '%1' (gift or aiken)").arg(formatName));
    }
    // The third member, the test tag's settings, stays empty unless --report or --report-file is
    // given below.
    bank::ImportDefaults defaults{ToStd(parser.value(time)), ToStd(parser.value(points)), {}};
    // The values go through the rules the comments' values go through, so both say the same.
    RefuseValue(command, QStringLiteral("time"), QStringLiteral("время"), parser.value(time));
    RefuseValue(command, QStringLiteral("points"), QStringLiteral("баллы"), parser.value(points));
    // Giving either option makes defaults.test non-empty, and ScriptOfBank then uses these
    // settings in place of every test setting from the comments, кодировать included. They enter
    // in the order report, then file.
    if (parser.isSet(report)) {
        RefuseValue(command, QStringLiteral("report"), QStringLiteral("отчет"), parser.value(report));
        defaults.test.emplace_back("отчет", ToStd(parser.value(report)));
    }
    if (parser.isSet(reportFile)) {
        RefuseValue(command, QStringLiteral("report-file"), QStringLiteral("файл"), parser.value(reportFile));
        defaults.test.emplace_back("файл", ToStd(parser.value(reportFile)));
    }

    const QString input = parser.positionalArguments().at(0);
    // The bank is read up to the readable script limit and decoded before either reader sees it.
    const QString source = BankText(input, ReadWholeFile(input, kReadableScriptLimit, FileKind::QuestionBank),
                                    EncodingFromOption(parser, encoding, command));
    // The bank readers work on UTF-8 std::string.
    const std::string utf8 = source.toStdString();
    // Only "gift" and "aiken" get past the check above, so any value other than "aiken" reaches
    // the GIFT reader here.
    bank::QuestionBank bank = formatName == QStringLiteral("aiken") ? bank::ReadAiken(utf8) : bank::ReadGift(utf8);
    // Messages gather in three groups: the reader's, then those about characters without a
    // Windows-1251 form, then those about the comments' values.
    std::vector<bank::BankMessage> messages = bank.messages;
    const std::vector<bank::BankMessage> unwritable = KeepWritableQuestions(bank);
    messages.insert(messages.end(), unwritable.begin(), unwritable.end());
    bank::ImportedScript script = bank::ScriptOfBank(bank, defaults);
    messages.insert(messages.end(), script.messages.begin(), script.messages.end());
    std::stable_sort(messages.begin(), messages.end(),
                     [](const bank::BankMessage& a, const bank::BankMessage& b) { return a.line < b.line; });
    bool failed = false;
    for (const bank::BankMessage& message : messages) {
        // Every message is printed. Only errors make the import fail; warnings, skips included, do
        // not.
        failed = failed || message.error;
        WriteLineToStderr(BankDiagnostic(input, message));
    }
    // The script is loaded in memory, as the program would load it, only when it has questions and
    // no error has been found.
    if (!failed && !script.questions.empty()) {
        if (const auto problem = bank::ReadBackProblem(script)) {
            WriteLineToStderr(BankDiagnostic(input, *problem));
            failed = true;
        }
    }
    // The summary line is printed in every case. After a failure it reports 0 written, because
    // nothing is written even when questions were kept.
    WriteLineToStderr(QStringLiteral("%1: %2").arg(
        input, FromStd(bank::ImportSummary(failed ? 0 : script.questions.size(), messages, TeacherWords))));
    // Nothing is written on failure or when there is no question. The message says "no question
    // could be imported" only when the bank yielded none without an error. Otherwise it says
    // "nothing written to" the target, which is the --output path or "standard output".
    if (failed || script.questions.empty()) {
        const QString target = parser.isSet(output) ? parser.value(output)
                                                    : QCoreApplication::translate("BankCommands", "standard output");
        const QString error = FindingLabelText(FindingLabel::Error);
        throw ToolFailure(
            kExitInvalidInput,
            script.questions.empty() && !failed
                ? QCoreApplication::translate("BankCommands", "%1: %2: no question could be imported").arg(input, error)
                : QCoreApplication::translate("BankCommands", "%1: %2: nothing written to %3")
                      .arg(input, error, target));
    }
    // The output is the UTF-8 text of ImportedScript::Text.
    WriteOutput(parser.value(output), QByteArray::fromStdString(script.Text()), {input});
    return kExitSuccess;
}

int RunExport(const QStringList& arguments) {
    const QString command = QStringLiteral("export");
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"),
                                    QCoreApplication::translate("BankCommands", "The bank's format: gift."),
                                    QStringLiteral("gift"), QStringLiteral("gift"));
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QCoreApplication::translate("BankCommands", "The GIFT file to write (standard output without it)."),
        QCoreApplication::translate("BankCommands", "OUT.gift"));
    const QCommandLineOption encoding =
        EncodingOption(QCoreApplication::translate("BankCommands", "The encoding of a readable script"));
    parser.addOptions({format, output, encoding});
    parser.addPositionalArgument(
        QStringLiteral("INPUT"),
        QCoreApplication::translate("BankCommands", "A packed test file or a readable script."));
    const CommandSyntax syntax{
        command, QCoreApplication::translate("BankCommands", "[options] INPUT"),
        QCoreApplication::translate("BankCommands", "Writes the questions of a script, packed or readable, as a GIFT "
                                                    "question bank that web quiz systems import, scored as the program "
                                                    "scores them; a \"// tirvald:\" comment "
                                                    "before each question keeps its time, points, code and type, so "
                                                    "import gives the same test back."),
        1, 1};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    // The parser accepts any value here too; GIFT is the only format, and other values fail as
    // usage errors.
    if (parser.value(format) != QStringLiteral("gift")) {
        FailUsage(command,
                  QCoreApplication::translate("BankCommands", "unknown format '%1' (gift)").arg(parser.value(format)));
    }
    const QString input = parser.positionalArguments().at(0);
    // A packed file may be larger than a readable script; the loader reads either.
    const QByteArray bytes = ReadWholeFile(input, kScrambledFileLimit, FileKind::TestScript);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ReadableScriptOptions options;
    // The encoding option applies only to a readable script; a packed file is unscrambled as it
    // stands.
    options.encoding = EncodingFromOption(parser, encoding, command);
    // The file's own bytes decide which reader is used, not its name.
    const PackedStrings chunks(ClassifyScriptBytes(view) == ScriptFileKind::Readable
                                   ? ReadableScriptChunks(input, bytes, options)
                                   : UnscrambleStrings(view));
    const LoadOutcome outcome = LoadAcceptedScript(input, chunks);
    std::vector<bank::BankQuestion> questions;
    // Each question of the loaded test, in order, becomes a bank question whose values
    // BankQuestionOf puts in its attributes.
    for (int index = 0; index < outcome.test->GetQuestionCount(); ++index) {
        questions.push_back(bank::BankQuestionOf(*outcome.test->GetQuestion(index)));
    }
    // The test's settings and the questions go to WriteGift together.
    const std::string gift = bank::WriteGift(bank::TestAttributesOf(*outcome.test), questions);
    // The GIFT text is written byte for byte as WriteGift returned it.
    WriteOutput(parser.value(output), QByteArray(gift.data(), static_cast<qsizetype>(gift.size())), {input});
    return kExitSuccess;
}

} // namespace tirvald::tool
