// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// A script with many slips at once: look-alike letters, a misspelt keyword, an unknown type, a time
// without a unit, text between answers, a repeated code, negative points, text after the end.
const QString kSlips = u"<тест отчет=полный>\n"
                       u"<вопрос код=1 время=1м балы=2 тип=одиночный>\n"
                       u"Сколько\nбудет 2+2?<oтвет верно>4</ответ>\n"
                       u"<ответ>5</ответ> или\n"
                       u"</вопрос>\n"
                       u"<вопрос код=1 время=1м30с баллы=-1 тип=один>Q<ответ>a</ответ><ответ>b</ответ></вопрос>\n"
                       u"<вопрос код=2 время=1м баллы=1 тип=несколько>Q<ответ>a</ответ></вопрос>\n"
                       u"</тест> хвост\n"_s;
// The loader's error, with the notes at its cause and what follows it.
const QString kRejected = u"<тест файл=r.txt>\n<вопрос код=1 время=30 балы=2 тип=один>\nQ<ответ верно>4</ответ>\n"
                          u"</вопрос>\n<код=3>\n</тест>\n"_s;

// A GIFT bank with a question of each kind import leaves out or warns of, and a refused comment.
const QString kGiftBank = u"// tirvald: время=полчаса\n::Частичный:: Что? {=а ~%50%б ~в}\n\n"
                          u"::Эссе:: Опишите. {}\n\n::Число:: Сколько? {#2}\n\n::Рисунок:: <IMG src=x> Что? {=а ~б}\n\n"
                          u"::Земля:: Земля круглая {T} верно?\n\n::Один:: Что? {~%100%а}\n\n"
                          u"::Знак:: x ≤ y? {=да ~нет}\n\n::Корень:: √4? {=2 ~3}\n\n"
                          u"::Любой:: Что? {=а =б ~в}\n\n::Вес:: Что? {~%60%а ~%60%б ~в}\n\n"
                          u"Без блока\n\n// tirvald: лишнее\n"_s;
// An Aiken bank whose answer lines name no option, are missing or follow no question.
const QString kAikenBank = u"ANSWER: A\nСтолица?\nA) Париж\nB) Лион\nANSWER: C\n\nБез ответа?\nA) да\nB) нет\n\n"_s;

struct LanguageCase {
    const char* name;
    QStringList arguments;
};

void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << row.name;
}

// What a line says once its place and what it quotes (of the script, of the command line) are taken out.
QString Body(const QString& line) {
    // "FILE:LINE:COLUMN: ", "FILE:LINE: " (a bank's), "FILE: " or the tool and its command.
    static const QRegularExpression place(u"^(tirvald-tool( [a-z]+)?|[^:\\s]+(:\\d+(:\\d+)?)?): "_s);
    static const QRegularExpression quoted(u"«[^»]*»|\"[^\"]*\"|'[^']*'"_s);
    return QString(line).remove(place).remove(quoted);
}

// The place of every diagnostic line, "FILE:LINE:COLUMN", in order.
QStringList Places(const QByteArray& output) {
    static const QRegularExpression place(u"^[^:\\s]+:\\d+:\\d+(?=: )"_s);
    QStringList places;
    for (const QString& line : QString::fromUtf8(output).split(u'\n')) {
        if (const auto match = place.match(line); match.hasMatch()) {
            places << match.captured();
        }
    }
    return places;
}

class TeacherLanguageTest : public testing::TestWithParam<LanguageCase> {};

// Under a Russian locale every message is Russian: no line keeps an English word outside what it
// quotes of the script and the names of options, encodings and formats. The diagnostics stand at
// the same places as in English.
TEST_P(TeacherLanguageTest, RussianLocaleLeavesNoEnglishMessage) {
    ToolFixture tool;
    tool.WriteFile(u"slips.txt"_s, kSlips.toUtf8());
    tool.WriteFile(u"rejected.txt"_s, kRejected.toUtf8());
    tool.WriteFile(u"bank.gift"_s, kGiftBank.toUtf8());
    tool.WriteFile(u"bank.aiken"_s, kAikenBank.toUtf8());
    tool.WriteFile(u"cp1251.gift"_s, QByteArray("\xC2\xEE\xEF\xF0\xEE\xF1? {=\xE0 ~\xE1}\n"));
    tool.WriteFile(u"notreport.txt"_s, QByteArray("hello"));
    tool.WriteFile(u"odd.txt"_s, u"<тест файл=r.txt>\nx ≤ √2 ⊕ y\n</тест>\n"_s.toUtf8());
    // A folder that holds no sitting's journal.
    ASSERT_TRUE(QDir().mkpath(tool.PathOf(u"nojournal"_s)));
    // Over every reader's limit, and no disk space taken.
    QFile big(tool.PathOf(u"big.txt"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(qint64{2} << 30));
    big.close();
    const Participant someone{u"Иванов И.И."_s, u"ИС-21"_s, u"1"_s};
    WriteReportWithTheProgram(tool, u"full1.txt"_s, u"отчет=подробный"_s, someone, {0b10, 0b01});
    WriteReportWithTheProgram(tool, u"full2.txt"_s, u"отчет=подробный"_s, someone, {0b01, 0});
    WriteReportWithTheProgram(tool, u"brief.txt"_s, u"отчет=краткий"_s, someone, {0b10, 0b01});
    // Reports that are not as the program writes them: cut inside a line, ended early, a line that
    // is not the one expected, figures that disagree (more asked than question blocks).
    const QByteArray report = tool.ReadFile(u"full1.txt"_s);
    tool.WriteFile(u"cut.txt"_s, report.chopped(1));
    tool.WriteFile(u"early.txt"_s, report.left(report.indexOf('\n') + 1));
    QList<QByteArray> lines = report.split('\n');
    lines[4] = "x\r";
    tool.WriteFile(u"badline.txt"_s, lines.join('\n'));
    lines = report.split('\n');
    lines[4].replace("2\r", "3\r");
    tool.WriteFile(u"figures.txt"_s, lines.join('\n'));
    const ToolRun english = tool.Run(GetParam().arguments);
    tool.UseLocale(u"ru_RU.UTF-8"_s);
    const ToolRun russian = tool.Run(GetParam().arguments);

    EXPECT_EQ(russian.exitCode, english.exitCode);
    EXPECT_EQ(Places(russian.err), Places(english.err));
    static const QRegularExpression englishWord(u"(?<![-\\w])[A-Za-z]{2,}(?![-\\w])"_s);
    // Formats and their option values, names (the GIFT comment's "tirvald:" too), the tool's commands and
    // the placeholders of values as the help shows them.
    static const QRegularExpression allowed(
        u"^(UTF|cp|GIFT|gift|Aiken|aiken|txt|tirvald|CSV|JSON|HTML|U|CR|LF|UTC|Excel|Tirvald|"
        u"pack|unpack|check|dump|report|results|sittings|stats|import|export|"
        u"COMMAND|INPUT|OUTPUT|REPORT|FILE|SITTING|DIR|NAME|HASH)$"_s);
    const QString output = QString::fromUtf8(russian.out + russian.err);
    ASSERT_FALSE(output.trimmed().isEmpty());
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString body = Body(line);
        for (auto words = englishWord.globalMatch(body); words.hasNext();) {
            const QString word = words.next().captured();
            EXPECT_TRUE(allowed.match(word).hasMatch())
                << "English \"" << word.toStdString() << "\" in: " << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TeacherLanguageTest,
    testing::Values(
        LanguageCase{"CheckSlips", {u"check"_s, u"--plain"_s, u"slips.txt"_s}},
        LanguageCase{"CheckRejected", {u"check"_s, u"--plain"_s, u"rejected.txt"_s}},
        LanguageCase{"PackRefused", {u"pack"_s, u"slips.txt"_s, u"slips.tst"_s}},
        LanguageCase{"PackForced", {u"pack"_s, u"--force"_s, u"slips.txt"_s, u"forced.tst"_s}},
        LanguageCase{"PackWithoutWindows1251", {u"pack"_s, u"odd.txt"_s, u"odd.tst"_s}},
        LanguageCase{"CheckReadableAsPacked", {u"check"_s, u"slips.txt"_s}},
        LanguageCase{"MissingArgument", {u"check"_s}},
        LanguageCase{"UnknownOption", {u"check"_s, u"--bogus"_s, u"slips.txt"_s}},
        LanguageCase{"UnknownEncoding", {u"check"_s, u"--plain"_s, u"--encoding=koi8"_s, u"slips.txt"_s}},
        LanguageCase{"UnknownCommand", {u"frobnicate"_s}}, LanguageCase{"NoCommand", {}},
        LanguageCase{"Stats", {u"stats"_s, u"full1.txt"_s, u"full2.txt"_s, u"brief.txt"_s}},
        LanguageCase{"StatsTooFew", {u"stats"_s, u"full1.txt"_s, u"brief.txt"_s}},
        LanguageCase{"ImportGift", {u"import"_s, u"bank.gift"_s}},
        LanguageCase{"ImportAiken", {u"import"_s, u"--format=aiken"_s, u"-o"_s, u"out.txt"_s, u"bank.aiken"_s}},
        LanguageCase{"ImportRefusedTime", {u"import"_s, u"--time=30"_s, u"bank.gift"_s}},
        LanguageCase{"ImportRefusedReport", {u"import"_s, u"--report=полностью"_s, u"bank.gift"_s}},
        LanguageCase{"ImportNotUtf8", {u"import"_s, u"cp1251.gift"_s}},
        LanguageCase{"ImportUnknownFormat", {u"import"_s, u"--format=xml"_s, u"bank.gift"_s}},
        LanguageCase{"ExportRejected", {u"export"_s, u"rejected.txt"_s}},
        LanguageCase{"SittingsOfNoFolderYet", {u"sittings"_s, u"nowhere"_s}},
        LanguageCase{"SittingsNotAFolder", {u"sittings"_s, u"--report"_s, u"full1.txt"_s}},
        LanguageCase{"SittingsUsage", {u"sittings"_s, u"--reopen"_s, u"x"_s, u"--json"_s}},
        LanguageCase{"ReportNotAReport", {u"report"_s, u"notreport.txt"_s}},
        LanguageCase{"ReportCutShort", {u"report"_s, u"cut.txt"_s}},
        LanguageCase{"ReportEndsEarly", {u"report"_s, u"early.txt"_s}},
        LanguageCase{"ReportUnexpectedLine", {u"report"_s, u"badline.txt"_s}},
        LanguageCase{"ResultsFiguresDisagree", {u"results"_s, u"-o"_s, u"t.csv"_s, u"figures.txt"_s, u"full1.txt"_s}},
        LanguageCase{"StatsFiguresDisagree", {u"stats"_s, u"figures.txt"_s, u"full1.txt"_s, u"full2.txt"_s}},
        LanguageCase{"ResultsLeaveOut", {u"results"_s, u"-o"_s, u"t.csv"_s, u"full1.txt"_s, u"notreport.txt"_s}},
        LanguageCase{"ResultsOverInput", {u"results"_s, u"-o"_s, u"full1.txt"_s, u"full1.txt"_s}},
        LanguageCase{"UnpackNotScrambled", {u"unpack"_s, u"notreport.txt"_s}},
        LanguageCase{"CheckMissingFile", {u"check"_s, u"--plain"_s, u"missing.txt"_s}},
        LanguageCase{"CheckFolder", {u"check"_s, u"."_s}},
        LanguageCase{"PackTooLarge", {u"pack"_s, u"big.txt"_s, u"big.tst"_s}},
        LanguageCase{"CheckPackedTooLarge", {u"check"_s, u"big.txt"_s}},
        LanguageCase{"ReportTooLarge", {u"report"_s, u"big.txt"_s}},
        LanguageCase{"ImportTooLarge", {u"import"_s, u"big.txt"_s}},
        LanguageCase{"SittingsReportWithoutJournal", {u"sittings"_s, u"--report"_s, u"nojournal"_s}},
        LanguageCase{"SittingsReopenWithoutJournal", {u"sittings"_s, u"--reopen"_s, u"nojournal"_s}},
        LanguageCase{"PackIntoMissingFolder", {u"pack"_s, u"--force"_s, u"slips.txt"_s, u"nowhere/slips.tst"_s}},
        LanguageCase{"ResultsIntoMissingFolder", {u"results"_s, u"-o"_s, u"nowhere/t.csv"_s, u"full1.txt"_s}},
        LanguageCase{"UnpackUsage", {u"unpack"_s, u"--chunks"_s, u"--encoding=cp1251"_s, u"x"_s}},
        LanguageCase{"HelpOfTheTool", {u"--help"_s}}, LanguageCase{"HelpOfPack", {u"pack"_s, u"--help"_s}},
        LanguageCase{"HelpOfUnpack", {u"unpack"_s, u"--help"_s}},
        LanguageCase{"HelpOfCheck", {u"check"_s, u"--help"_s}}, LanguageCase{"HelpOfDump", {u"dump"_s, u"--help"_s}},
        LanguageCase{"HelpOfReport", {u"report"_s, u"--help"_s}},
        LanguageCase{"HelpOfResults", {u"results"_s, u"--help"_s}},
        LanguageCase{"HelpOfSittings", {u"sittings"_s, u"--help"_s}},
        LanguageCase{"HelpOfStats", {u"stats"_s, u"--help"_s}},
        LanguageCase{"HelpOfImport", {u"import"_s, u"--help"_s}},
        LanguageCase{"HelpOfExport", {u"export"_s, u"--help"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FigureCase {
    int points;
    const char* russian;
};

void PrintTo(const FigureCase& row, std::ostream* out) {
    *out << row.points;
}

class FigureWordsTest : public testing::TestWithParam<FigureCase> {};

// A figure and its noun agree in Russian, by the figure's last two digits; English says it as ever.
TEST_P(FigureWordsTest, AgreeWithTheFigureInRussian) {
    const FigureCase& row = GetParam();
    ToolFixture tool;
    const Participant someone{u"Иванов И.И."_s, u"ИС-21"_s, u"1"_s};
    WriteReportWithTheProgram(tool, u"full.txt"_s, u"отчет=подробный"_s, someone, {0b10, 0b01});
    // The score line, with a percent that is not that of its points.
    QList<QByteArray> lines = tool.ReadFile(u"full.txt"_s).split('\n');
    lines[7] = ToCp1251(u"Всего набрано балов %1 из 100 возможных. Т.е. 99%\r"_s.arg(row.points));
    tool.WriteFile(u"figures.txt"_s, lines.join('\n'));
    const QString points = QString::number(row.points);
    EXPECT_TRUE(
        tool.Run({u"report"_s, u"figures.txt"_s}).err.endsWith(u"99% for %1 of 100 points\n"_s.arg(points).toUtf8()));
    tool.UseLocale(u"ru_RU.UTF-8"_s);
    const QString russian = QString::fromUtf8(tool.Run({u"report"_s, u"figures.txt"_s}).err);
    EXPECT_TRUE(russian.endsWith(u"99% за %1 %2 из 100\n"_s.arg(points, QString::fromUtf8(row.russian))))
        << russian.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Counts, FigureWordsTest,
                         testing::Values(FigureCase{1, "балл"}, FigureCase{2, "балла"}, FigureCase{5, "баллов"},
                                         FigureCase{11, "баллов"}, FigureCase{21, "балл"}, FigureCase{22, "балла"},
                                         FigureCase{25, "баллов"}));

} // namespace
