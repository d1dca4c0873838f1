// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include "files/TestLoader.h"
#include "model/CTest.h"
#include "results/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tirvald::tool::test {

namespace {

// Shared by every ToolFixture::Run and empty until SetToolPath is called; main sets it only when a
// path follows the gtest options.
QString g_toolPath;

} // namespace

void SetToolPath(const QString& path) {
    g_toolPath = path;
}

ToolFixture::ToolFixture()
    : m_environment(QProcessEnvironment::systemEnvironment()) {
    // An invalid scratch directory is only recorded as a failure, so the test goes on and its
    // later file writes fail on their own.
    EXPECT_TRUE(m_directory.isValid());
    // Forcing English here makes the expected messages independent of the machine's locale until
    // UseLocale lifts it.
    m_environment.insert(QStringLiteral("TIRVALD_LANG"), QStringLiteral("en"));
}

void ToolFixture::UseLocale(const QString& lang) {
    // LC_ALL and LC_MESSAGES override LANG under POSIX, LANGUAGE does too for gettext, and
    // TIRVALD_LANG was set by the constructor, so all four are cleared to leave LANG alone
    // deciding.
    for (const char* name : {"TIRVALD_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        m_environment.remove(QString::fromLatin1(name));
    }
    m_environment.insert(QStringLiteral("LANG"), lang);
}

ToolRun ToolFixture::Run(const QStringList& arguments) const {
    return Run(arguments, {});
}

ToolRun ToolFixture::Run(const QStringList& arguments, const QString& standardOutput) const {
    QProcess process;
    process.setWorkingDirectory(m_directory.path());
    process.setProcessEnvironment(m_environment);
    // With an output file set, the returned `out` stays empty because the tool's standard output
    // never reaches the pipe.
    if (!standardOutput.isEmpty()) {
        process.setStandardOutputFile(standardOutput);
    }
    process.start(g_toolPath, arguments);
    // After 30 seconds the failure is recorded but the run still returns whatever exit code and
    // output QProcess holds; the NormalExit check below catches a crash.
    EXPECT_TRUE(process.waitForFinished(30000)) << "tool did not finish: " << g_toolPath.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString ToolFixture::PathOf(const QString& name) const {
    return m_directory.filePath(name);
}

void ToolFixture::WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    // ASSERT_* in this helper ends only the helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void ToolFixture::WriteFile(const QString& name, std::string_view bytes) const {
    WriteFile(name, ToBytes(bytes));
}

QByteArray ToolFixture::ReadFile(const QString& name) const {
    QFile file(PathOf(name));
    // On a failed open the failure is recorded and an empty array comes back.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

bool ToolFixture::Exists(const QString& name) const {
    return QFile::exists(PathOf(name));
}

QByteArray ToBytes(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QByteArray ToCp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    QByteArray bytes = encoder.encode(text);
    // Any character with no Windows-1251 byte makes the encoder report an error, which fails the
    // test here.
    EXPECT_FALSE(encoder.hasError());
    return bytes;
}

QString FromCp1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

void WriteReportWithTheProgram(const ToolFixture& tool, const QString& file, const QString& settings,
                               const Participant& who, std::array<std::uint32_t, 2> given) {
    const QString script = u"<тест файл=%1 %2><вопрос код=12 время=30с баллы=3>Сколько будет 2+2?<ответ>3</ответ>"
                           u"<ответ верно>4</ответ></вопрос><вопрос код=5 время=30с баллы=2>Столица Франции?"
                           u"<ответ верно>Париж</ответ><ответ>Лион</ответ></вопрос></тест>"_s.arg(file, settings);
    // The script goes through the program's own loader in Windows-1251, the same way the tool
    // reads a real test file.
    auto test = tirvald::LoadTestWithDiagnostics({ToCp1251(script).toStdString()}).test;
    ASSERT_TRUE(test);
    for (int index = 0; index < 2; ++index) {
        // A zero leaves that question unanswered; only indexes 0 and 1 exist, matching the two
        // questions of the script.
        if (given[index] != 0) {
            test->GetQuestion(index)->SetGivenAnswer(given[index]);
        }
    }
    const QString previous = QDir::currentPath();
    // WriteReport writes into the current directory, so the process switches to the scratch
    // directory and back; an early ASSERT return above happens before the switch and leaves it
    // unchanged.
    QDir::setCurrent(tool.PathOf(u"."_s));
    WriteReport(*test, ToCp1251(who.name).toStdString(), ToCp1251(who.group).toStdString(),
                ToCp1251(who.id).toStdString());
    QDir::setCurrent(previous);
}

} // namespace tirvald::tool::test

int main(int argc, char* argv[]) {
    // InitGoogleTest removes the gtest flags from argc and argv, so argv[1] is what remains, the
    // tool's path.
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases for CTest runs without the tool's path; every run of a case has it.
    if (argc < 2 && !GTEST_FLAG_GET(list_tests)) {
        std::fprintf(stderr, "usage: %s [gtest options] PATH-OF-tirvald-tool\n", argv[0]);
        return 2;
    }
    if (argc >= 2) {
        tirvald::tool::test::SetToolPath(QString::fromLocal8Bit(argv[1]));
    }
    return RUN_ALL_TESTS();
}
