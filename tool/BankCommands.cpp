// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "files/ScriptKeywords.h"
#include "files/ScriptValues.h"
#include "model/CQuestion.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

// Question banks in and out: import writes a readable script of a GIFT or Aiken file, export the
// GIFT file of a script.

namespace tirvald::tool {

namespace {

// The script's own words for a question type and a report layout.
QString TypeWord(AnswerType type) {
    return DecodeCp1251(WordFor(kTypeWords, type));
}

std::string ReportWord(ReportMode mode) {
    return DecodeCp1251(WordFor(kReportWords, mode)).toStdString();
}
const QStringList kTestKeys{QStringLiteral("отчет"), QStringLiteral("файл"), QStringLiteral("кодировать")};

QString FromStd(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A text as a script holds it: on one line, with no angle bracket to open or close a tag.
QString ScriptText(const std::string& utf8) {
    QString text = FromStd(utf8);
    text.replace(QLatin1Char('<'), QChar(0x2039)).replace(QLatin1Char('>'), QChar(0x203A));
    return text.simplified();
}

struct ImportSettings {
    QString time;
    QString points;
    QStringList testAttributes; // "отчет=…", "файл=…", "кодировать" as the tag holds them
};

class ScriptWriter {
public:
    ScriptWriter(const QString& input, const QString& source)
        : m_input(input)
        , m_source(source) {}

    // Appends the question; false when one of its characters cannot stand in a script.
    bool Add(const bank::BankQuestion& question, const QString& defaultCode, const ImportSettings& settings,
             QStringList& testAttributes);
    QString Script(const QStringList& testAttributes) const;

private:
    bool Encodable(const bank::BankQuestion& question, const QString& text) const;

    QString m_input;
    QString m_source;
    QString m_body;
};

bool ScriptWriter::Encodable(const bank::BankQuestion& question, const QString& text) const {
    const Cp1251Encoding encoding = EncodeCp1251(text);
    if (encoding.complete) {
        return true;
    }
    // Placed where the character stands in the bank, from the question's first line on.
    const QString character = QString::fromUcs4(&encoding.failedCharacter, 1);
    const qsizetype start = QString::fromUtf8(m_source.toUtf8().left(static_cast<qsizetype>(question.offset))).size();
    const qsizetype at = m_source.indexOf(character, start);
    WriteLineToStderr(FormatDiagnostic(m_input, PositionInText(m_source, at < 0 ? start : at), QStringLiteral("error"),
                                       NoWindows1251Form(encoding.failedCharacter)));
    return false;
}

bool ScriptWriter::Add(const bank::BankQuestion& question, const QString& defaultCode, const ImportSettings& settings,
                       QStringList& testAttributes) {
    QString code = defaultCode;
    QString time = settings.time;
    QString points = settings.points;
    QString type = TypeWord(question.severalAnswers ? AnswerType::SeveralAnswers : AnswerType::SingleAnswer);
    for (const auto& [key, value] : question.attributes) {
        const QString name = FromStd(key);
        const QString given = FromStd(value);
        if (kTestKeys.contains(name)) {
            testAttributes.append(given.isEmpty() ? name : name + QLatin1Char('=') + given);
        }
        const std::array<std::pair<QString, QString*>, 4> fields{{{QStringLiteral("код"), &code},
                                                                  {QStringLiteral("время"), &time},
                                                                  {QStringLiteral("баллы"), &points},
                                                                  {QStringLiteral("тип"), &type}}};
        for (const auto& [field, target] : fields) {
            if (name == field) {
                *target = given;
            }
        }
    }
    QString text = QStringLiteral("<вопрос код=%1 время=%2 баллы=%3 тип=%4>\n%5\n")
                       .arg(code, time, points, type, ScriptText(question.text));
    for (const bank::BankAnswer& answer : question.answers) {
        text += QStringLiteral("<ответ%1>%2</ответ>\n")
                    .arg(answer.correct ? QStringLiteral(" верно") : QString(), ScriptText(answer.text));
    }
    text += QStringLiteral("</вопрос>\n");
    if (!Encodable(question, text)) {
        return false;
    }
    m_body += text;
    return true;
}

QString ScriptWriter::Script(const QStringList& testAttributes) const {
    QString tag = QStringLiteral("<тест");
    for (const QString& attribute : testAttributes) {
        tag += QLatin1Char(' ') + attribute;
    }
    return tag + QStringLiteral(">\n") + m_body + QStringLiteral("</тест>\n");
}

QString Utf8Text(const QString& path, const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw ToolFailure(kExitInvalidInput, QStringLiteral("%1: error: this is not UTF-8 text").arg(path));
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// A test's settings, then a question's, as "// tirvald:" comments carry them.
bank::Attributes TestAttributes(const CTest& test) {
    bank::Attributes attributes;
    // No report is the default and needs no attribute; a mode no script can name has no word to carry it.
    switch (test.GetReportMode()) {
    case ReportMode::Brief:
        attributes.emplace_back("отчет", ReportWord(ReportMode::Brief));
        break;
    case ReportMode::Full:
        attributes.emplace_back("отчет", ReportWord(ReportMode::Full));
        break;
    case ReportMode::None:
        break;
    }
    if (test.GetReportFile()) {
        attributes.emplace_back("файл", DecodeCp1251(*test.GetReportFile()).toStdString());
    }
    if (test.GetScramble()) {
        attributes.emplace_back("кодировать", "");
    }
    return attributes;
}

bank::BankQuestion BankQuestionOf(const CQuestion& question) {
    bank::BankQuestion exported;
    exported.text = DecodeCp1251(question.GetText()).toStdString();
    for (int index = 0; index < question.GetAnswerCount(); ++index) {
        exported.answers.push_back(
            {DecodeCp1251(question.GetAnswerText(index)).toStdString(), question.IsAnswerCorrect(index)});
    }
    exported.severalAnswers = question.GetType() == AnswerType::SeveralAnswers;
    exported.attributes = {
        {"время", std::to_string(question.GetTimeLimit()) + DecodeCp1251(kTimeUnits[1].first).toStdString()},
        {"баллы", std::to_string(question.GetPoints())},
        {"код", std::to_string(question.GetCode())}};
    if (question.GetType() == AnswerType::SingleAnswer || question.GetType() == AnswerType::SeveralAnswers) {
        exported.attributes.emplace_back("тип", TypeWord(question.GetType()).toStdString());
    }
    return exported;
}

} // namespace

int RunImport(const QStringList& arguments) {
    const QString command = QStringLiteral("import");
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"),
                                    QStringLiteral("The bank's format: gift (the default) or aiken."),
                                    QStringLiteral("gift|aiken"), QStringLiteral("gift"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The script to write (standard output without it)."),
                                    QStringLiteral("OUT.txt"));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("Each question's time limit (default 60с)."),
                                  QStringLiteral("TIME"), QStringLiteral("60с"));
    const QCommandLineOption points(QStringLiteral("points"), QStringLiteral("Each question's points (default 1)."),
                                    QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("The report's layout."),
                                    QStringLiteral("подробный|краткий"));
    const QCommandLineOption reportFile(QStringLiteral("report-file"), QStringLiteral("The report's file name."),
                                        QStringLiteral("NAME"));
    parser.addOptions({format, output, time, points, report, reportFile});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("The GIFT or Aiken question bank (UTF-8)."));
    const CommandSyntax syntax{command, QStringLiteral("[options] INPUT"),
                               QStringLiteral("Writes a readable UTF-8 script of the multiple-choice and true/false "
                                              "questions of a GIFT or Aiken question bank. Other kinds of question "
                                              "are named and skipped. A GIFT comment \"// tirvald: время=30с баллы=2 "
                                              "код=7\" before a question sets its values."),
                               1, 1};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    const QString formatName = parser.value(format);
    if (formatName != QStringLiteral("gift") && formatName != QStringLiteral("aiken")) {
        FailUsage(command, QStringLiteral("unknown format '%1' (gift or aiken)").arg(formatName));
    }
    ImportSettings settings{parser.value(time), parser.value(points), {}};
    // The script's own time syntax, with a number of at most six digits and above 0.
    const std::string timeBytes = EncodeCp1251(settings.time).bytes;
    if (!IsWholeTimeLimit(timeBytes) ||
        !QRegularExpression(QStringLiteral("^[1-9][0-9]{0,5}\\D")).match(settings.time).hasMatch()) {
        FailUsage(command, QStringLiteral("--time takes a number and a unit, as 60с or 2м"));
    }
    if (!QRegularExpression(QStringLiteral("^[1-9][0-9]{0,5}$")).match(settings.points).hasMatch()) {
        FailUsage(command, QStringLiteral("--points takes a whole number above 0"));
    }
    if (parser.isSet(report) &&
        !QStringList{QStringLiteral("подробный"), QStringLiteral("краткий")}.contains(parser.value(report))) {
        FailUsage(command, QStringLiteral("--report takes подробный or краткий"));
    }
    if (parser.isSet(reportFile) && parser.value(reportFile).contains(QRegularExpression(QStringLiteral("[\\s<>=]")))) {
        FailUsage(command, QStringLiteral("--report-file cannot hold a blank, '<', '>' or '='"));
    }

    const QString input = parser.positionalArguments().at(0);
    const QString source = Utf8Text(input, ReadWholeFile(input, kReadableScriptLimit, "a question bank"));
    const std::string utf8 = source.toStdString();
    const bank::QuestionBank bank =
        formatName == QStringLiteral("aiken") ? bank::ReadAiken(utf8) : bank::ReadGift(utf8);
    bool failed = false;
    for (const bank::BankMessage& message : bank.messages) {
        failed = failed || message.error;
        WriteLineToStderr(
            QStringLiteral("%1:%2: %3: %4")
                .arg(input)
                .arg(message.line)
                .arg(message.error ? QStringLiteral("error") : QStringLiteral("warning"), FromStd(message.text)));
    }
    ScriptWriter writer(input, source);
    QStringList fromComments;
    // Codes count 1, 2, 3 … past those that comments give, so that no two questions share one.
    QSet<QString> givenCodes;
    for (const bank::BankQuestion& question : bank.questions) {
        for (const auto& [key, value] : question.attributes) {
            if (FromStd(key) == QStringLiteral("код")) {
                givenCodes.insert(FromStd(value));
            }
        }
    }
    int number = 0;
    for (const bank::BankQuestion& question : bank.questions) {
        do {
            ++number;
        } while (givenCodes.contains(QString::number(number)));
        failed = !writer.Add(question, QString::number(number), settings, fromComments) || failed;
    }
    if (failed || bank.questions.empty()) {
        throw ToolFailure(kExitInvalidInput, bank.questions.empty()
                                                 ? QStringLiteral("%1: error: no question could be imported").arg(input)
                                                 : QStringLiteral("%1: nothing written").arg(parser.value(output)));
    }
    QStringList testAttributes;
    if (parser.isSet(report) || parser.isSet(reportFile)) {
        if (parser.isSet(report)) {
            testAttributes.append(QStringLiteral("отчет=") + parser.value(report));
        }
        if (parser.isSet(reportFile)) {
            testAttributes.append(QStringLiteral("файл=") + parser.value(reportFile));
        }
    } else {
        testAttributes = fromComments;
    }
    WriteOutput(parser.value(output), writer.Script(testAttributes).toUtf8(), {input});
    return kExitSuccess;
}

int RunExport(const QStringList& arguments) {
    const QString command = QStringLiteral("export");
    QCommandLineParser parser;
    const QCommandLineOption format(QStringLiteral("format"), QStringLiteral("The bank's format: gift."),
                                    QStringLiteral("gift"), QStringLiteral("gift"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("The GIFT file to write (standard output without it)."),
                                    QStringLiteral("OUT.gift"));
    const QCommandLineOption encoding = EncodingOption(QStringLiteral("The encoding of a readable script"));
    parser.addOptions({format, output, encoding});
    parser.addPositionalArgument(QStringLiteral("INPUT"), QStringLiteral("A packed test file or a readable script."));
    const CommandSyntax syntax{command, QStringLiteral("[options] INPUT"),
                               QStringLiteral("Writes the questions of a script, packed or readable, as a GIFT "
                                              "question bank that web quiz systems import; a \"// tirvald:\" comment "
                                              "before each question keeps its time, points, code and type, so "
                                              "import gives the same test back."),
                               1, 1};
    if (!ParseCommandArguments(parser, syntax, arguments)) {
        return kExitSuccess;
    }
    if (parser.value(format) != QStringLiteral("gift")) {
        FailUsage(command, QStringLiteral("unknown format '%1' (gift)").arg(parser.value(format)));
    }
    const QString input = parser.positionalArguments().at(0);
    // A packed file may be larger than a readable script; the loader reads either.
    const QByteArray bytes = ReadWholeFile(input, kScrambledFileLimit, "a test script");
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    ReadableScriptOptions options;
    options.encoding = EncodingFromOption(parser, encoding, command);
    const PackedStrings chunks(ClassifyScriptBytes(view) == ScriptFileKind::Readable
                                   ? ReadableScriptChunks(input, bytes, options)
                                   : UnscrambleStrings(view));
    const LoadOutcome outcome = LoadAcceptedScript(input, chunks);
    std::vector<bank::BankQuestion> questions;
    for (int index = 0; index < outcome.test->GetQuestionCount(); ++index) {
        questions.push_back(BankQuestionOf(*outcome.test->GetQuestion(index)));
    }
    const std::string gift = bank::WriteGift(TestAttributes(*outcome.test), questions);
    WriteOutput(parser.value(output), QByteArray(gift.data(), static_cast<qsizetype>(gift.size())), {input});
    return kExitSuccess;
}

} // namespace tirvald::tool
