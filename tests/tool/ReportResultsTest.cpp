// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"
#include "ToolProcess.h"

#include "files/TestLoader.h"
#include "model/CTest.h"
#include "results/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#endif

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// The participant every report in this file is written for, given as name, group and id in the
// order the report header shows them.
const Participant kPetrov{u"Петров П.П."_s, u"ИС-21"_s, u"7"_s};

// The UTF-8 text the tool shows for a detailed report of this participant with answers {0b01, 0}.
// Code 12, worth 3 points, is answered with "4", the right option. Code 5, worth 2, is left
// unanswered. So 1 of 2 questions is answered, 1 is right, and 3 of 5 points give 60%. For two
// options, 0b01 marks the second listed option and 0b10 the first.
const QByteArray kFullReport("ФИО: Петров П.П.\n"
                             "Группа: ИС-21\n"
                             "ID: 7\n"
                             "Полная информация по прохождению теста:\n"
                             "Было задано: 2\n"
                             "Вы успели ответить на: 1\n"
                             "Из них верно ответили на: 1\n"
                             "Всего набрано балов 3 из 5 возможных. Т.е. 60%\n"
                             "Вопрос код=12 быллы за вопрос - 3\n"
                             "Сколько будет 2+2?\n"
                             "Представленные ответы:\n"
                             "(не верно)(не выбран)3\n"
                             "(   верно)(   выбран)4\n"
                             "Результат: Зачтено + 3\n"
                             "\n"
                             "Вопрос код=5 быллы за вопрос - 2\n"
                             "Столица Франции?\n"
                             "Представленные ответы:\n"
                             "(   верно)Париж\n"
                             "(не верно)Лион\n"
                             "Результат: Ответ не получен!\n"
                             "\n");

// The brief report is the same text cut before the first "Вопрос", keeping the header and totals
// only, with its title word changed. first() returns a copy, so the replace leaves kFullReport
// unchanged.
const QByteArray kBriefReport =
    kFullReport.first(kFullReport.indexOf("Вопрос")).replace("Полная информация", "Краткая информация");

// settings holds the attributes of the test that the program writes the report from; expected is
// what the tool must show for it.
struct ReportCase {
    const char* name;
    QString settings;
    QByteArray expected;
};

// Prints the case name for gtest instead of the expected bytes.
void PrintTo(const ReportCase& c, std::ostream* stream) {
    *stream << c.name;
}

class ReportOfEitherForm : public testing::TestWithParam<ReportCase> {};

// Whether the report is scrambled (кодировать) or plain, detailed or brief, report prints the same
// plain UTF-8 text on stdout with nothing on stderr. Given a second argument, it writes the same
// bytes to a file of that name.
TEST_P(ReportOfEitherForm, ReadsAsThePlainFormInUtf8) {
    const ToolFixture tool;
    WriteReportWithTheProgram(tool, u"report.dat"_s, GetParam().settings, kPetrov, {0b01, 0});

    const ToolRun run = tool.Run({u"report"_s, u"report.dat"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, GetParam().expected);
    EXPECT_TRUE(run.err.isEmpty());

    EXPECT_EQ(tool.Run({u"report"_s, u"report.dat"_s, u"report.txt"_s}).exitCode, 0);
    EXPECT_EQ(tool.ReadFile(u"report.txt"_s), GetParam().expected);
}

// The attribute order is swapped between cases, so the scrambled form is requested both before and
// after отчет=.
INSTANTIATE_TEST_SUITE_P(Forms, ReportOfEitherForm,
                         testing::Values(ReportCase{"PlainFull", u"отчет=подробный"_s, kFullReport},
                                         ReportCase{"ScrambledFull", u"отчет=подробный кодировать"_s, kFullReport},
                                         ReportCase{"PlainBrief", u"отчет=краткий"_s, kBriefReport},
                                         ReportCase{"ScrambledBrief", u"кодировать отчет=краткий"_s, kBriefReport}),
                         [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

// Each copy cut short at any byte, of either form, is named and left out; the whole one is read.
TEST_P(ReportOfEitherForm, EveryCopyCutShortIsRefused) {
    // results gets the whole report and every prefix of it, from the empty one up to one byte
    // short. A report of N bytes gives N cut files, and each must be named in one "not a report"
    // error. The table keeps just its header and the whole report's row, and the refused files
    // make the exit code 1.
    const ReportCase& row = GetParam();
    const ToolFixture tool;
    WriteReportWithTheProgram(tool, u"whole.rep"_s, row.settings, kPetrov, {0b01, 0});
    const QByteArray whole = tool.ReadFile(u"whole.rep"_s);
    QStringList arguments{u"results"_s, u"whole.rep"_s};
    for (qsizetype size = 0; size < whole.size(); ++size) {
        const QString name = u"cut%1.rep"_s.arg(size);
        tool.WriteFile(name, whole.first(size));
        arguments.append(name);
    }
    const ToolRun run = tool.Run(arguments);
    EXPECT_EQ(run.exitCode, 1);
    const QList<QByteArray> rows = run.out.trimmed().split('\n');
    ASSERT_EQ(rows.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(rows[1].startsWith("whole.rep,")) << rows[1].toStdString();
    EXPECT_EQ(run.err.count(": error: not a report: "), whole.size()) << run.err.toStdString();

    // For the half-length prefix and the one a byte short, report must print nothing on stdout,
    // not even a partial report, and must name the file in its error.
    for (const qsizetype size : {whole.size() / 2, whole.size() - 1}) {
        const ToolRun report = tool.Run({u"report"_s, u"cut%1.rep"_s.arg(size)});
        EXPECT_EQ(report.exitCode, 1);
        EXPECT_TRUE(report.out.isEmpty()) << report.out.toStdString();
        EXPECT_TRUE(report.err.startsWith(u"cut%1.rep: error: not a report: "_s.arg(size).toUtf8()))
            << report.err.toStdString();
    }
}

#ifndef _WIN32
// What the tool writes to a terminal: its standard output on a pseudo-terminal of its own.
QByteArray RunOnTerminal(const ToolFixture& tool, const QStringList& arguments) {
    // grantpt and unlockpt must succeed before the slave side named by ptsname can be opened. The
    // tool runs with that slave as its terminal, and its output is read back from the master.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(::grantpt(master), 0);
    EXPECT_EQ(::unlockpt(master), 0);
    tool.Run(arguments, QString::fromLocal8Bit(::ptsname(master)));
    QByteArray shown;
    char buffer[4096];
    // Reading stops when poll sees nothing more for 200 ms, or when read returns end of file or an
    // error, so the loop ends even though the master stays open.
    for (pollfd ready{master, POLLIN, 0}; ::poll(&ready, 1, 200) > 0 && (ready.revents & POLLIN) != 0;) {
        const auto count = ::read(master, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        shown.append(buffer, count);
    }
    ::close(master);
    return shown;
}

// On the terminal, ESC and BEL must come out as the text \x1b and \x07 with no raw ESC left, while
// the same command writing to a pipe passes the bytes through unchanged.
TEST(Report, ShowsControlCharactersEscapedOnATerminalOnly) {
    const ToolFixture tool;
    // A participant's entry that would retitle the terminal and ring its bell.
    WriteReportWithTheProgram(tool, u"r.txt"_s, {}, {u"Петров\x1b]0;x\x07"_s, u"ИС-21"_s, u"7"_s}, {2, 0});
    const QByteArray shown = RunOnTerminal(tool, {u"report"_s, u"r.txt"_s});
    EXPECT_TRUE(shown.contains("ФИО: Петров\\x1b]0;x\\x07")) << shown.toStdString();
    EXPECT_FALSE(shown.contains('\x1b'));
    EXPECT_TRUE(tool.Run({u"report"_s, u"r.txt"_s}).out.contains("ФИО: Петров\x1b]0;x\x07\n"));
}
#endif

// Both the script source and its packed form are refused with exit code 1, nothing on stdout, and
// an error that starts with the file's name.
TEST(Report, RefusesWhatIsNoReport) {
    const ToolFixture tool;
    tool.WriteFile(u"script.txt"_s, QByteArray("<тест></тест>"));
    ASSERT_EQ(tool.Run({u"pack"_s, u"script.txt"_s, u"script.tst"_s}).exitCode, 0);
    for (const QString& file : {u"script.txt"_s, u"script.tst"_s}) {
        const ToolRun run = tool.Run({u"report"_s, file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(file.toUtf8() + ": error: ")) << run.err.toStdString();
    }
}

// Three reports, one of each layout and form, alongside three files that are not reports: plain
// text, a detailed report cut before its last question, and a packed script.
class ResultsTable : public testing::Test {
protected:
    void SetUp() override {
        WriteReportWithTheProgram(m_tool, u"a.txt"_s, u"отчет=подробный"_s, kPetrov, {0b01, 0});
        // The name holds a comma and double quotes, so its CSV cell must be quoted with each quote
        // doubled.
        WriteReportWithTheProgram(m_tool, u"b.rep"_s, u"отчет=подробный кодировать"_s,
                                  {u"Иванов, \"И\""_s, u"ИС-22"_s, u"8"_s}, {0b10, 0b10});
        WriteReportWithTheProgram(m_tool, u"c.txt"_s, u"кодировать отчет=краткий"_s, {u"Сидоров"_s, u"ИС-21"_s, u"9"_s},
                                  {0, 0});
        m_tool.WriteFile(u"broken.txt"_s, QByteArray("hello\n"));
        const QByteArray full = m_tool.ReadFile(u"a.txt"_s);
        // The report on disk is in Windows-1251, so the search word is converted first. The cut
        // drops the last question while the header totals still count it.
        m_tool.WriteFile(u"cut.txt"_s, full.first(full.lastIndexOf(ToCp1251(u"Вопрос"_s))));
        m_tool.WriteFile(u"script.txt"_s, QByteArray("<тест></тест>"));
        ASSERT_EQ(m_tool.Run({u"pack"_s, u"script.txt"_s, u"script.tst"_s}).exitCode, 0);
    }

    ToolFixture m_tool;
};

// TEST stands for the test column of the full reports, which the same test gives the same
// fingerprint; a brief report holds nothing to tell its test by.
const QByteArray kTable("file,test,name,group,id,layout,asked,answered,correct,points,possible,percent,q5,q12\r\n"
                        "a.txt,TEST,Петров П.П.,ИС-21,7,full,2,1,1,3,5,60,,3\r\n"
                        "b.rep,TEST,\"Иванов, \"\"И\"\"\",ИС-22,8,full,2,2,1,2,5,40,2,0\r\n"
                        "c.txt,,Сидоров,ИС-21,9,brief,2,0,0,0,5,0,,\r\n");

// `table` with the test column of its full reports as TEST, when they all share one fingerprint.
QByteArray WithTestShown(QByteArray table) {
    // Group 1 is the first field, the file name. Group 2 is a "#" followed by eight lowercase hex
    // digits in the second field. Either a comma or a semicolon may separate them, so the Excel
    // dialect matches too, and MultilineOption lets ^ match at every row. Brief rows have an empty
    // test field and do not match.
    const QRegularExpression fingerprint(u"^([^,;]+)[,;](#[0-9a-f]{8})[,;]"_s, QRegularExpression::MultilineOption);
    QSet<QString> seen;
    for (auto match = fingerprint.globalMatch(QString::fromUtf8(table)); match.hasNext();) {
        seen.insert(match.next().captured(2));
    }
    // The fingerprint is replaced, everywhere in the table, only when exactly one is seen. With
    // two or with none the table stays as it is, and a comparison with TEST then fails.
    if (seen.size() == 1) {
        table.replace(seen.begin()->toUtf8(), "TEST");
    }
    return table;
}

// The rows follow the order of the arguments, leaving out files that are not reports, and the
// errors come in the same order. Any refused file makes the exit code 1. Questions become columns
// in code order, q5 before q12, and an unanswered question leaves its cell empty, as q5 does for
// a.txt.
TEST_F(ResultsTable, CollectsEveryReportAndNamesTheBrokenOnes) {
    const ToolRun run =
        m_tool.Run({u"results"_s, u"a.txt"_s, u"broken.txt"_s, u"b.rep"_s, u"script.tst"_s, u"c.txt"_s, u"cut.txt"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(WithTestShown(run.out), kTable);
    const QList<QByteArray> errors = run.err.trimmed().split('\n');
    ASSERT_EQ(errors.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(errors[0].startsWith("broken.txt: error: not a report")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("script.tst: error: not a report")) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].startsWith("cut.txt: error: not a report")) << errors[2].toStdString();
}

// With -o the table goes to the file and stdout stays empty; when every file is a report, the exit
// code is 0.
TEST_F(ResultsTable, WritesTheTableToAFileAndSucceedsWhenAllAreReports) {
    const ToolRun run = m_tool.Run({u"results"_s, u"-o"_s, u"table.csv"_s, u"a.txt"_s, u"b.rep"_s, u"c.txt"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(WithTestShown(m_tool.ReadFile(u"table.csv"_s)), kTable);
}

// A file that cannot be read gives exit code 2 rather than the 1 for a file that is not a report.
// The table still holds the header and the a.txt row.
TEST_F(ResultsTable, AMissingFileIsAFileErrorAndTheOthersAreStillCollected) {
    const ToolRun run = m_tool.Run({u"results"_s, u"a.txt"_s, u"missing.txt"_s});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(WithTestShown(run.out), kTable.first(kTable.indexOf("b.rep")));
    EXPECT_TRUE(run.err.contains("missing.txt")) << run.err.toStdString();
}

#ifndef _WIN32
TEST_F(ResultsTable, AFileTooLargeOrContradictoryIsLeftOutAndTheOthersAreStillCollected) {
    m_tool.WriteFile(u"big.rep"_s, QByteArray());
    // Far below the size of a scrambled script, far above that of any report.
    ASSERT_EQ(::truncate(m_tool.PathOf(u"big.rep"_s).toLocal8Bit().constData(), off_t{65} << 20), 0);
    QByteArray edited = m_tool.ReadFile(u"a.txt"_s);
    // Putting a formula in place of the percentage leaves figures that no longer agree, so
    // formula.txt is refused and never reaches the table.
    edited.replace(ToCp1251(u"Т.е. 60%"_s), ToCp1251(u"Т.е. =HYPERLINK(\"x\")%"_s));
    m_tool.WriteFile(u"formula.txt"_s, edited);
    const ToolRun run = m_tool.Run({u"results"_s, u"a.txt"_s, u"big.rep"_s, u"formula.txt"_s, u"b.rep"_s, u"c.txt"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(WithTestShown(run.out), kTable);
    EXPECT_TRUE(run.err.contains("big.rep: error: larger than 64 MiB: not a report")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("formula.txt: error: not a report: the figures disagree")) << run.err.toStdString();
}
#endif

// The script names its report in Windows-1251: the program creates it under its real name,
// which the tool's summary shows and the tool opens.
TEST(ReportFileName, CyrillicIsTheSameFileForTheProgramAndTheTool) {
    // The report name holds ё. The program must create the file under that name, the tool must
    // open it by the same name, and check's summary must show the name in UTF-8.
    const ToolFixture tool;
    WriteReportWithTheProgram(tool, u"отчёт.txt"_s, u"отчет=краткий"_s, kPetrov, {0b01, 0});
    EXPECT_TRUE(QFile::exists(tool.PathOf(u"отчёт.txt"_s)));
    const ToolRun report = tool.Run({u"report"_s, u"отчёт.txt"_s});
    EXPECT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_EQ(report.out, kBriefReport);

    tool.WriteFile(u"s.txt"_s, QByteArray("<тест файл=отчёт.txt></тест>"));
    const ToolRun check = tool.Run({u"check"_s, u"--plain"_s, u"s.txt"_s});
    EXPECT_TRUE(check.out.contains("report file: отчёт.txt\n")) << check.out.toStdString();
}

// One CSV dialect: the options passed to results and the exact table expected.
struct CsvCase {
    const char* name;
    QStringList options;
    QByteArray expected;
};

void PrintTo(const CsvCase& c, std::ostream* stream) {
    *stream << c.name;
}

class SpreadsheetSafeCsv : public testing::TestWithParam<CsvCase> {};

// A participant's entry that a spreadsheet would evaluate is made text; the numbers of the
// number columns, negative ones included, stay numbers.
TEST_P(SpreadsheetSafeCsv, DefusesFormulasAndKeepsNumbers) {
    const ToolFixture tool;
    // Name, group and id each start with a character a spreadsheet would treat as a formula or a
    // number, so each gets an apostrophe prefix, even "-7" in the id column, while points and
    // percent stay bare. The name is also quoted because it holds quotes. With answers {0b01,
    // 0b01}, code 12 is right (3 points) and code 5 picks the wrong option (0), giving 3 of 5, or
    // 60%.
    WriteReportWithTheProgram(tool, u"r.txt"_s, u"отчет=подробный"_s, {u"=HYPERLINK(\"x\";1)"_s, u"@ИС"_s, u"-7"_s},
                              {0b01, 0b01});
    const ToolRun run = tool.Run(QStringList{u"results"_s} + GetParam().options + QStringList{u"r.txt"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(WithTestShown(run.out), GetParam().expected);
}

// The Excel dialect adds a UTF-8 byte order mark and separates with semicolons; the cells are the
// same.
INSTANTIATE_TEST_SUITE_P(
    Dialects, SpreadsheetSafeCsv,
    testing::Values(CsvCase{"Standard",
                            {},
                            "file,test,name,group,id,layout,asked,answered,correct,points,possible,percent,q5,q12\r\n"
                            "r.txt,TEST,\"'=HYPERLINK(\"\"x\"\";1)\",'@ИС,'-7,full,2,2,1,3,5,60,0,3\r\n"},
                    CsvCase{"Excel",
                            {u"--excel"_s},
                            "\xEF\xBB\xBF"
                            "file;test;name;group;id;layout;asked;answered;correct;points;possible;percent;q5;q12\r\n"
                            "r.txt;TEST;\"'=HYPERLINK(\"\"x\"\";1)\";'@ИС;'-7;full;2;2;1;3;5;60;0;3\r\n"}),
    [](const testing::TestParamInfo<CsvCase>& info) { return std::string(info.param.name); });

// results lists the reports under a folder in path order: "class/b/2.txt" comes before
// "class/b/deeper/3.txt" because '2' sorts before 'd'. It reads each folder once, whatever path
// reaches it. The link leads back to class, which is already being walked, so each of the three
// reports appears once, and the FIFO is passed over without blocking the run.
TEST(ReportFolders, AreWalkedInPathOrderOnceEachPastLinksAndFifos) {
    const ToolFixture tool;
    ASSERT_TRUE(QDir(tool.PathOf(u"."_s)).mkpath(u"class/b/deeper"_s));
    ASSERT_TRUE(QDir(tool.PathOf(u"."_s)).mkpath(u"class/a"_s));
    WriteReportWithTheProgram(tool, u"class/b/deeper/3.txt"_s, u"отчет=подробный"_s, kPetrov, {0b01, 0});
    WriteReportWithTheProgram(tool, u"class/b/2.txt"_s, u"отчет=подробный кодировать"_s, kPetrov, {0b10, 0});
    WriteReportWithTheProgram(tool, u"class/a/1.txt"_s, u"отчет=краткий"_s, kPetrov, {0, 0});
    // A link back up would loop, and a FIFO would block a reader for ever.
    ASSERT_TRUE(QFile::link(tool.PathOf(u"class"_s), tool.PathOf(u"class/b/loop"_s)));
    ASSERT_EQ(mkfifo(tool.PathOf(u"class/a/pipe"_s).toLocal8Bit().constData(), 0600), 0);

    const ToolRun run = tool.Run({u"results"_s, u"class"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList files;
    // mid(1) skips the header row; each row's file path is its first field.
    for (const QByteArray& line : run.out.split('\n').mid(1)) {
        if (!line.isEmpty()) {
            files.append(QString::fromUtf8(line.first(line.indexOf(','))));
        }
    }
    EXPECT_EQ(files, (QStringList{u"class/a/1.txt"_s, u"class/b/2.txt"_s, u"class/b/deeper/3.txt"_s}));

    const ToolRun shown = tool.Run({u"report"_s, u"class/b"_s});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // From class/b the link leads up to class, whose folder a is new and whose b is walked already.
    EXPECT_EQ(shown.out.count("==> "), 3) << shown.out.toStdString();
    EXPECT_TRUE(shown.out.contains("==> class/b/loop/a/1.txt <==\nФИО: Петров П.П.\n"));
}

#ifndef _WIN32
// Names from an archive made on Windows are Windows-1251 bytes: read like any other, shown escaped.
TEST(ReportFolders, ReadNamesThatAreNotUtf8AndShowThemEscaped) {
    const ToolFixture tool;
    WriteReportWithTheProgram(tool, u"a.txt"_s, u"отчет=подробный"_s, kPetrov, {0b01, 0});
    const std::string folder = tool.PathOf(u"class"_s).toStdString();
    // The folder and the files inside it get raw byte names that are not UTF-8. The tool must read
    // them like any others and show each such byte as \xNN, followed by the fingerprint in its
    // row.
    const std::string odd = folder + "/\xCF\xE5\xF2\xF0";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(odd.c_str(), 0700), 0);
    ASSERT_TRUE(std::filesystem::copy_file(tool.PathOf(u"a.txt"_s).toStdString(), odd + "/1.txt"));
    ASSERT_TRUE(std::filesystem::copy_file(tool.PathOf(u"a.txt"_s).toStdString(), odd + "/\xE9.txt"));
    // The empty file is made under a plain name and then renamed to a raw byte name. Being empty,
    // it is refused as neither form of report, and that alone makes the exit code 1.
    QFile garbage(tool.PathOf(u"class/x.txt"_s));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.close();
    ASSERT_EQ(::rename(tool.PathOf(u"class/x.txt"_s).toStdString().c_str(), (folder + "/\xFF.txt").c_str()), 0);

    const ToolRun run = tool.Run({u"results"_s, u"class"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains("\nclass/\\xCF\\xE5\\xF2\\xF0/1.txt,#")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nclass/\\xCF\\xE5\\xF2\\xF0/\\xE9.txt,#")) << run.out.toStdString();
    EXPECT_EQ(run.err, "class/\\xFF.txt: error: not a report: neither a plain nor a scrambled report\n");
}

// A tree deeper than any path the system takes in one call: its folders are made each relative to
// the one above, with a link back to the top and a FIFO at the bottom, and every command that reads
// folders finds the report there, in path order beside one at the top.
TEST(ReportFolders, AreWalkedAtAnyDepth) {
    // kLevels folders of "/d" add 2 × 2100 = 4200 bytes to the path of the bottom folder.
    constexpr int kLevels = 2100;
    const ToolFixture tool;
    ASSERT_TRUE(QDir(tool.PathOf(u"."_s)).mkpath(u"deep"_s));
    WriteReportWithTheProgram(tool, u"deep/top.txt"_s, u"отчет=подробный"_s, kPetrov, {0b01, 0});
    QFile top(tool.PathOf(u"deep/top.txt"_s));
    ASSERT_TRUE(top.open(QIODevice::ReadOnly));
    const QByteArray report = top.readAll();
    // The returned descriptor is the bottom folder. The file, link and FIFO are all made relative
    // to it with openat, symlinkat and mkfifoat rather than through the full path.
    const int folder = tirvald::test::MakeFolderChain(QFile::encodeName(tool.PathOf(u"deep"_s)).toStdString(), kLevels);
    ASSERT_GE(folder, 0);
    const QString bottom = u"deep"_s + u"/d"_s.repeated(kLevels);
    // O_EXCL makes creation fail if r.txt already exists, so the report written here is a new
    // file.
    const int file = ::openat(folder, "r.txt", O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(file, 0);
    EXPECT_EQ(::write(file, report.constData(), static_cast<std::size_t>(report.size())), report.size());
    ::close(file);
    EXPECT_EQ(::symlinkat(tool.PathOf(u"deep"_s).toLocal8Bit().constData(), folder, "loop"), 0);
    EXPECT_EQ(::mkfifoat(folder, "pipe", 0600), 0);
    ::close(folder);

    const ToolRun results = tool.Run({u"results"_s, u"deep"_s});
    EXPECT_EQ(results.exitCode, 0) << results.err.toStdString();
    const QList<QByteArray> rows = results.out.split('\n');
    ASSERT_GE(rows.size(), 3) << results.out.left(400).toStdString();
    // In path order "deep/d…" sorts before "deep/top.txt", so the bottom folder's row comes first.
    EXPECT_TRUE(rows[1].startsWith((bottom + u"/r.txt,#"_s).toUtf8()));
    EXPECT_TRUE(rows[2].startsWith("deep/top.txt,#"));

    const ToolRun shown = tool.Run({u"report"_s, u"deep"_s});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // Only two reports are shown, because the link back to deep reaches folders already walked.
    EXPECT_EQ(shown.out.count("==> "), 2);
    EXPECT_TRUE(shown.out.contains((u"==> "_s + bottom + u"/r.txt <==\nФИО: Петров П.П.\n"_s).toUtf8()));

    // stats must also get through the same tree and exit with 0.
    const ToolRun stats = tool.Run({u"stats"_s, u"deep"_s});
    EXPECT_EQ(stats.exitCode, 0) << stats.err.toStdString();
    // The three entries made at the bottom are named so that the chain can be removed.
    tirvald::test::RemoveFolderChain(QFile::encodeName(tool.PathOf(u"deep"_s)).toStdString(),
                                     {"r.txt", "loop", "pipe"});
}
#endif

// Four reports of one test, with different answers and forms, plus one report of another test.
class Stats : public testing::Test {
protected:
    void SetUp() override {
        // Code 12 (3 points): a right, b and c wrong. Code 5 (2 points): a silent, b right, c wrong.
        WriteReportWithTheProgram(m_tool, u"a.txt"_s, u"отчет=подробный"_s, kPetrov, {0b01, 0});
        WriteReportWithTheProgram(m_tool, u"b.rep"_s, u"отчет=подробный кодировать"_s, kPetrov, {0b10, 0b10});
        WriteReportWithTheProgram(m_tool, u"c.txt"_s, u"отчет=подробный"_s, kPetrov, {0b11, 0b01});
        WriteReportWithTheProgram(m_tool, u"brief.txt"_s, u"отчет=краткий"_s, kPetrov, {0, 0});
        // A test of code 12 alone, its figures made to agree.
        const QByteArray other = kFullReport.first(kFullReport.indexOf("Вопрос код=5"))
                                     .replace("Было задано: 2", "Было задано: 1")
                                     .replace("3 из 5 возможных. Т.е. 60%", "3 из 3 возможных. Т.е. 100%");
        // kFullReport is UTF-8 while the reports on disk are Windows-1251, so this report is
        // converted before it is written. Its question set differs, so it gets a fingerprint of
        // its own.
        m_tool.WriteFile(u"other.txt"_s, ToCp1251(QString::fromUtf8(other)));
    }

    ToolFixture m_tool;
};

// Of the five files, only the full reports of the test most of them share are analysed: a, b and
// c. brief.txt holds no answers and is left out, and other.txt is counted among the tests. With
// three reports, fewer than ten, the caution line comes first.
TEST_F(Stats, AnalysesTheFullReportsOfOneTestAndNamesTheRest) {
    const ToolRun run = m_tool.Run({u"stats"_s, u"--json"_s, u"s.json"_s, u"--csv"_s, u"s.csv"_s, u"--html"_s,
                                    u"s.html"_s, u"a.txt"_s, u"b.rep"_s, u"brief.txt"_s, u"c.txt"_s, u"other.txt"_s});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("brief.txt: left out")) << run.err.toStdString();
    // other.txt is of another test: named among the tests, and not analysed.
    EXPECT_TRUE(run.err.contains("note: the reports are of 2 tests: ")) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Reports: 3\nCaution: figures from 3 participants vary a lot; below 10 no "
                                   "discrimination is judged.\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\n  5: Столица Франции?\n  12: Сколько будет 2+2?\n")) << run.out.toStdString();

    // x12 = 3, 0, 0 and x5 = 0, 2, 0: T = 3, 2, 0.
    const QJsonObject json = QJsonDocument::fromJson(m_tool.ReadFile(u"s.json"_s)).object();
    // From T = 3, 2, 0 the mean is 5/3 and the median 2.
    const QJsonObject test = json[u"test"_s].toObject();
    EXPECT_DOUBLE_EQ(test[u"mean"_s].toDouble(), 5.0 / 3);
    EXPECT_DOUBLE_EQ(test[u"median"_s].toDouble(), 2);
    EXPECT_TRUE(test[u"kurtosis"_s].isNull()); // three reports are too few
    const QJsonArray questions = json[u"questions"_s].toArray();
    ASSERT_EQ(questions.size(), 2);
    const QJsonObject five = questions[0].toObject();
    EXPECT_EQ(five[u"code"_s].toInt(), 5);
    EXPECT_EQ(five[u"text"_s].toString(), u"Столица Франции?"_s);
    // Code 5 is answered by b and c. Its facility is the mean score over its 2 points: (0 + 2 + 0)
    // / 3 / 2 = 1/3, given as the percentage 100/3.
    EXPECT_EQ(five[u"answered"_s].toInt(), 2);
    EXPECT_DOUBLE_EQ(five[u"facility"_s].toDouble(), 100.0 / 3);
    const QJsonObject twelve = questions[1].toObject();
    // The options of code 12: "3" chosen by b and c, "4" (right) by a and c. Top group a, bottom c.
    const QJsonArray options = twelve[u"options"_s].toArray();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].toObject()[u"text"_s].toString(), u"3"_s);
    EXPECT_FALSE(options[0].toObject()[u"correct"_s].toBool());
    // "3" is chosen by b and c, 2 of 3 reports, which is 200/3 percent. "4" is chosen by a in the
    // top group and by c in the bottom group, giving 100 for each.
    EXPECT_DOUBLE_EQ(options[0].toObject()[u"chosen"_s].toDouble(), 200.0 / 3);
    EXPECT_DOUBLE_EQ(options[1].toObject()[u"upper"_s].toDouble(), 100);
    EXPECT_DOUBLE_EQ(options[1].toObject()[u"lower"_s].toDouble(), 100);

    const QByteArray csv = m_tool.ReadFile(u"s.csv"_s);
    // Rows start with code 5, the lower code, showing its 2 points, 3 attempts and 2 answers, then
    // the facility at full precision.
    EXPECT_TRUE(csv.startsWith("code,points,attempts,answered,facility,sd,intended_weight,effective_weight,"
                               "discrimination,efficiency,text\r\n5,2,3,2,33.33333333333333"))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains(",Столица Франции?\r\n")) << csv.toStdString();

    const QByteArray html = m_tool.ReadFile(u"s.html"_s);
    // The page must stand alone: charts are inline SVG, and there is no script, no link out and no
    // src.
    EXPECT_TRUE(html.contains("<svg")) << "charts are drawn inline";
    EXPECT_FALSE(html.contains("<script") || html.contains("http:") || html.contains("https:") || html.contains("src="))
        << "the page needs nothing but itself";
    EXPECT_LT(html.indexOf("need attention"), html.indexOf("<h2>The test</h2>")) << "attention comes first";
    EXPECT_FALSE(html.contains(">nan") || html.contains(">-nan"));
    EXPECT_TRUE(html.contains("<p class=\"question\">Столица Франции?</p>"));
}

// Under a Russian locale the words are Russian and figures have decimal commas, so the CSV is
// separated by semicolons (a comma inside a figure would split it); the JSON is for programs and
// stays as it is.
TEST_F(Stats, RussianLocaleWritesRussianWordsAndDecimalCommas) {
    const QStringList reports{u"a.txt"_s, u"b.rep"_s, u"c.txt"_s, u"brief.txt"_s, u"other.txt"_s};
    const ToolRun english =
        m_tool.Run(QStringList{u"stats"_s, u"--json"_s, u"e.json"_s, u"--csv"_s, u"e.csv"_s} + reports);
    ASSERT_EQ(english.exitCode, 0) << english.err.toStdString();
    m_tool.UseLocale(u"ru_RU.UTF-8"_s);
    const ToolRun russian = m_tool.Run(
        QStringList{u"stats"_s, u"--json"_s, u"r.json"_s, u"--csv"_s, u"r.csv"_s, u"--html"_s, u"r.html"_s} + reports);
    ASSERT_EQ(russian.exitCode, 0) << russian.err.toStdString();

    // The JSON is byte for byte the same under either locale.
    EXPECT_EQ(m_tool.ReadFile(u"r.json"_s), m_tool.ReadFile(u"e.json"_s));
    EXPECT_TRUE(russian.err.contains(u"brief.txt: пропущен"_s.toUtf8())) << russian.err.toStdString();
    EXPECT_TRUE(russian.err.contains(u"примечание: отчёты относятся к разным тестам (2): "_s.toUtf8()))
        << russian.err.toStdString();
    EXPECT_TRUE(russian.err.contains(u" (отчётов: 3)"_s.toUtf8()) && russian.err.contains(u" (отчётов: 1)"_s.toUtf8()))
        << russian.err.toStdString();
    // Mean 5/3 and the facility of code 5, 1/3 of 100, rounded for a reader.
    EXPECT_TRUE(russian.out.startsWith(u"Отчётов: 3\n"_s.toUtf8())) << russian.out.toStdString();
    // For a reader, 5/3 rounds to 1,67 and the facility 33.33 to 33,3, while the CSV keeps the
    // full figure.
    EXPECT_TRUE(russian.out.contains(u"Средний балл: 1,67\n"_s.toUtf8())) << russian.out.toStdString();
    EXPECT_TRUE(russian.out.contains(" 33,3 ")) << russian.out.toStdString();

    // A spreadsheet set to Russian reads it as the English one: the same cells, each figure with a
    // comma for its point.
    const QByteArray csv = m_tool.ReadFile(u"r.csv"_s);
    // The Russian CSV starts with a UTF-8 byte order mark, which mid(3) strips before the rows are
    // compared.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << csv.toStdString();
    const QStringList russianRows = QString::fromUtf8(csv.mid(3)).split(u"\r\n"_s);
    const QStringList englishRows = QString::fromUtf8(m_tool.ReadFile(u"e.csv"_s)).split(u"\r\n"_s);
    ASSERT_EQ(russianRows.size(), englishRows.size());
    EXPECT_EQ(russianRows.front(), u"код;баллы;попытки;ответили;лёгкость;СКО;задуманный вес;действующий вес;"
                                   u"различение;эффективность;текст"_s);
    // Each cell must equal its English counterpart with every point turned into a comma, so the
    // two files hold the same cells in the same places.
    for (qsizetype row = 1; row < russianRows.size(); ++row) {
        const QStringList figures = englishRows[row].split(u',');
        const QStringList cells = russianRows[row].split(u';');
        ASSERT_EQ(cells.size(), figures.size()) << russianRows[row].toStdString();
        for (qsizetype k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(cells[k], QString(figures[k]).replace(u'.', u',')) << russianRows[row].toStdString();
        }
    }
    EXPECT_TRUE(russianRows[1].startsWith(u"5;2;3;2;33,33333333333333"_s)) << russianRows[1].toStdString();

    const QString html = QString::fromUtf8(m_tool.ReadFile(u"r.html"_s));
    EXPECT_TRUE(html.contains(u"<html lang=\"ru\">"_s));
    EXPECT_TRUE(html.contains(u"<h1>Анализ вопросов по отчётам: 3</h1>"_s));
    EXPECT_TRUE(html.contains(u"<p>Лёгкость 33,3, различение -50,0, ответили 2 из 3.</p>"_s)) << html.toStdString();
    // Coordinates of the charts stay numbers that SVG reads.
    EXPECT_FALSE(html.contains(QRegularExpression(u"(x|y|width|height)=\"[0-9]+,"_s)));
    // No English text is left between the tags, apart from the style sheet.
    const QString shown = html.section(u"</style>"_s, 1).remove(QRegularExpression(u"<[^>]*>"_s));
    EXPECT_FALSE(shown.contains(QRegularExpression(u"[A-Za-z]{2,}"_s))) << shown.toStdString();
}

// Two variants of one script: the same codes, points and answers, another question text.
TEST_F(Stats, TellsVariantsApartAndLetsFileOrderPickNone) {
    // The variant keeps the codes, points and answers and changes only the text of code 12, yet it
    // gets a fingerprint of its own.
    const QByteArray variant =
        m_tool.ReadFile(u"a.txt"_s).replace(ToCp1251(u"Сколько будет 2+2?"_s), ToCp1251(u"Сколько будет 1+3?"_s));
    m_tool.WriteFile(u"v1.txt"_s, variant);
    m_tool.WriteFile(u"v2.txt"_s, variant);
    m_tool.WriteFile(u"v3.txt"_s, variant);

    // With three reports of one test and one of the variant, results still writes every row, notes
    // the two tests on stderr and exits with 0.
    const ToolRun results = m_tool.Run({u"results"_s, u"a.txt"_s, u"b.rep"_s, u"c.txt"_s, u"v1.txt"_s});
    EXPECT_EQ(results.exitCode, 0) << results.err.toStdString();
    EXPECT_TRUE(results.err.startsWith("note: the reports are of 2 tests")) << results.err.toStdString();
    const QList<QByteArray> rows = results.out.split('\n');
    // The test column of a row is its second field; value() returns an empty array past the end
    // instead of failing.
    const auto testOf = [&rows](int row) { return rows.value(row).split(',').value(1); };
    EXPECT_EQ(testOf(1), testOf(2));
    EXPECT_EQ(testOf(2), testOf(3));
    EXPECT_NE(testOf(1), testOf(4));
    // --test is given the fingerprint without its "#" here and with it further down. Only the
    // v1.txt row is written, and no note is printed, since one test was asked for.
    const ToolRun one = m_tool.Run(
        {u"results"_s, u"--test"_s, QString::fromUtf8(testOf(4).mid(1)), u"a.txt"_s, u"v1.txt"_s, u"b.rep"_s});
    EXPECT_EQ(one.out.count('\n'), 2) << one.out.toStdString();
    EXPECT_TRUE(one.out.contains("\nv1.txt,")) << one.out.toStdString();
    EXPECT_TRUE(one.err.isEmpty()) << one.err.toStdString();

    // Three and three: neither is taken for the test because of the order of the files.
    const QStringList six{u"a.txt"_s, u"b.rep"_s, u"c.txt"_s, u"v1.txt"_s, u"v2.txt"_s, u"v3.txt"_s};
    // With three reports of each test, stats does not choose by file order. It exits with 1 and
    // nothing on stdout until --test names one.
    const ToolRun tied = m_tool.Run(QStringList{u"stats"_s} + six);
    EXPECT_EQ(tied.exitCode, 1);
    EXPECT_TRUE(tied.out.isEmpty());
    EXPECT_TRUE(tied.err.contains("the reports are of 2 tests with as many reports each")) << tied.err.toStdString();
    const ToolRun chosen = m_tool.Run(QStringList{u"stats"_s, u"--test"_s, QString::fromUtf8(testOf(1))} + six);
    EXPECT_EQ(chosen.exitCode, 0) << chosen.err.toStdString();
    EXPECT_TRUE(chosen.out.contains("Сколько будет 2+2?")) << chosen.out.toStdString();
    EXPECT_FALSE(chosen.out.contains("1+3")) << chosen.out.toStdString();
}

// Six questions that four participants answered in a symmetric pattern all land on one point of
// the facility-discrimination chart: four labels find a free place around it, the other two are
// listed under the chart.
TEST(StatsPage, DrawsNoLabelOverAnother) {
    // Six two-option questions, codes 1 to 6, each with "a" as the right option, listed first.
    const ToolFixture tool;
    QString questions;
    for (int code = 1; code <= 6; ++code) {
        questions += u"<вопрос код=%1 время=30с баллы=1>q%1<ответ верно>a</ответ><ответ>b</ответ></вопрос>"_s.arg(code);
    }
    // All right, all wrong, the first half right, the second half right.
    const auto isRight = [](std::size_t report, int index) {
        // Each question is right in report 0, wrong in report 1, and right in exactly one of
        // reports 2 and 3. That gives two right answers of four for every question, and so the
        // same facility for all six.
        return report == 0 || (report == 2 && index < 3) || (report == 3 && index >= 3);
    };
    QStringList files;
    for (std::size_t report = 0; report < 4; ++report) {
        const QString file = u"r%1.txt"_s.arg(report);
        // The script is converted to Windows-1251 before loading; its файл= attribute names the
        // report that WriteReport writes.
        auto test = tirvald::LoadTestWithDiagnostics(
                        {ToCp1251(u"<тест файл=%1 отчет=подробный>%2</тест>"_s.arg(file, questions)).toStdString()})
                        .test;
        ASSERT_TRUE(test);
        for (int index = 0; index < 6; ++index) {
            // 0b10 picks the first listed option, the right "a", and 0b01 picks the wrong "b".
            test->GetQuestion(index)->SetGivenAnswer(isRight(report, index) ? 0b10 : 0b01);
        }
        // WriteReport writes to the current folder, so the current folder is switched to the
        // fixture's folder for the call and back afterwards.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(tool.PathOf(u"."_s));
        WriteReport(*test, "n", "g", "c");
        QDir::setCurrent(previous);
        files.append(file);
    }
    const ToolRun run = tool.Run(QStringList{u"stats"_s, u"--html"_s, u"s.html"_s} + files);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString html = QString::fromUtf8(tool.ReadFile(u"s.html"_s));
    // The scatter chart is the SVG after the element labelled by scatter-title, up to its closing
    // tag.
    const QString chart = html.section(u"aria-labelledby=\"scatter-title\""_s, 1).section(u"</svg>"_s, 0, 0);
    EXPECT_EQ(chart.count(u"<circle"_s), 6) << chart.toStdString();
    // There are six points, four of them labelled with a plain number at numeric coordinates, and
    // questions 5 and 6 are named in the note below the chart.
    EXPECT_EQ(chart.count(QRegularExpression(u"<text x=\"[0-9.]+\" y=\"[0-9.]+\">[1-6]</text>"_s)), 4)
        << chart.toStdString();
    EXPECT_TRUE(chart.contains(u"Not labelled, too close to others: 5 ("_s)) << chart.toStdString();
    EXPECT_TRUE(chart.contains(u", 6 ("_s)) << chart.toStdString();
}

// a.txt is the only full report of its test: brief.txt is left out and other.txt belongs to
// another test. The analysis needs two such reports, so it refuses with exit code 1 and nothing on
// stdout.
TEST_F(Stats, NeedsTwoFullReportsOfOneTest) {
    const ToolRun run = m_tool.Run({u"stats"_s, u"a.txt"_s, u"brief.txt"_s, u"other.txt"_s});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("needs 2")) << run.err.toStdString();
}

} // namespace
