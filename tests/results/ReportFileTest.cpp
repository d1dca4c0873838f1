// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/FileError.h"
#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportFile.h"
#include "results/ReportTexts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#ifdef _WIN32
#include <share.h>
#endif

namespace tirvald {
namespace {

using test::ExampleParticipant;
using test::MakeExampleTest;
using test::MakeQuestion;
using test::Owned;
using test::ReadFileBytes;
using test::RunningAsRoot;
using test::TempDir;
using test::WriteFileText;

namespace fs = std::filesystem;

// Writes the example participant's report to whatever file the test names, in the form its
// scramble flag selects.
void WriteExampleReport(const CTest& test) {
    const auto participant = ExampleParticipant();
    WriteReport(test, participant.name, participant.group, participant.code);
}

// size is the reference file's length in bytes, checked before the comparison so that a changed or
// damaged reference fails plainly.
struct FixtureCase {
    ReportMode mode;
    const char* fixture;
    std::size_t size;
};

class PlainReport : public ::testing::TestWithParam<FixtureCase> {};

// false selects the plain form, whose output is compared whole against the reference file.
TEST_P(PlainReport, MatchesTheExampleByteForByte) {
    const FixtureCase& row = GetParam();
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    WriteExampleReport(*MakeExampleTest(row.mode, report.string(), false));

    const std::string expected = ReadFileBytes(fs::path(TIRVALD_FIXTURES_DIR) / row.fixture);
    ASSERT_EQ(expected.size(), row.size);
    EXPECT_EQ(ReadFileBytes(report), expected);
}

// Mode 0 and modes the script does not name write the full layout.
INSTANTIATE_TEST_SUITE_P(Layouts, PlainReport,
                         ::testing::Values(FixtureCase{ReportMode::Full, "example_full.txt", 494},
                                           FixtureCase{ReportMode::Brief, "example_brief.txt", 201},
                                           FixtureCase{ReportMode::None, "example_full.txt", 494},
                                           FixtureCase{static_cast<ReportMode>(5), "example_full.txt", 494}));

// The old file is longer than the new report, so any bytes left past the report's end would show
// up as trailing x's: the file must be truncated, not overwritten in place.
TEST(PlainReport, ReplacesALongerExistingFile) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    WriteFileText(report, std::string(5000, 'x'));
    WriteExampleReport(*MakeExampleTest(ReportMode::Brief, report.string(), false));
    EXPECT_EQ(ReadFileBytes(report), ReadFileBytes(fs::path(TIRVALD_FIXTURES_DIR) / "example_brief.txt"));
}

// A test whose question and answer texts hold line feeds, and a carriage return of their own.
std::unique_ptr<CTest> TestWithLineFeeds(std::string reportFile, bool scramble) {
    auto test = std::make_unique<CTest>(1, ReportMode::Full, std::move(reportFile), scramble);
    // Full mode, so the question and answer texts appear in the report.
    test->AddQuestion(MakeQuestion(1, 1, "line1\nline2", {"a\nb", "c\rd"}, 0b10, std::nullopt));
    return test;
}

TEST(PlainReport, EveryLineFeedBecomesCarriageReturnLineFeed) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    WriteReport(*TestWithLineFeeds(report.string(), false), "n", "g", "c");
    // Header entries such as "ФИО: n" hold no line feed and get "\r\n" appended. The question
    // entry ends in two line feeds, each turned into "\r\n", and nothing is added after it. The
    // lone "\r" in "c\rd" stays as it is.
    const std::string expected = Owned("ФИО: n\r\n"
                                       "Группа: g\r\n"
                                       "ID: c\r\n"
                                       "Полная информация по прохождению теста:\r\n"
                                       "Было задано: 1\r\n"
                                       "Вы успели ответить на: 0\r\n"
                                       "Из них верно ответили на: 0\r\n"
                                       "Всего набрано балов 0 из 1 возможных. Т.е. 0%\r\n"
                                       "Вопрос код=1 быллы за вопрос - 1\r\n"
                                       "line1\r\nline2\r\n"
                                       "Представленные ответы:\r\n"
                                       "(   верно)a\r\nb\r\n"
                                       "(не верно)c\rd\r\n"
                                       "Результат: Ответ не получен!\r\n\r\n"_cp1251);
    EXPECT_EQ(ReadFileBytes(report), expected);
}

// Many buffers' worth, with a line longer than any buffer: the same bytes as converting the
// whole report at once.
TEST(PlainReport, LargeReportEqualsTheEntriesConvertedAtOnce) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    CTest test(2001, ReportMode::Full, report.string(), false);
    // This line is split across buffers while being written, yet it must come out exactly as if
    // written whole.
    test.AddQuestion(MakeQuestion(0, 1, std::string(200000, 'L') + "\n" + std::string(70000, 'M'), {"a"}, 1, 1));
    // The 2000 short questions add many buffers' worth of entries, each with line feeds inside.
    for (int code = 1; code <= 2000; ++code) {
        test.AddQuestion(MakeQuestion(code, 1, "text\nof " + std::to_string(code), {"x", "y\nz"}, 1, std::nullopt));
    }
    WriteReport(test, "n", "g", "c");

    // The reference applies the plain form's rule entry by entry: each "\n" becomes "\r\n", and an
    // entry that does not already end in "\n" gets "\r\n" after it.
    std::string expected;
    for (const std::string& entry : GetReportEntries(test, "n", "g", "c")) {
        for (const char byte : entry) {
            if (byte == '\n') {
                expected += '\r';
            }
            expected += byte;
        }
        if (entry.back() != '\n') {
            expected += "\r\n";
        }
    }
    EXPECT_EQ(ReadFileBytes(report), expected);
}

TEST(ScrambledReport, HoldsOneStringPerEntry) {
    const TempDir dir;
    const fs::path report = dir / "report.bin";
    const auto test = MakeExampleTest(ReportMode::Full, report.string(), true);
    WriteExampleReport(*test);

    const auto participant = ExampleParticipant();
    const std::vector<std::string> strings = ReadScrambledStrings(report);
    // The example report has ten entries, and the scrambled file keeps them as ten separate
    // strings, in the order GetReportEntries gives.
    EXPECT_EQ(strings.size(), 10U);
    EXPECT_EQ(strings, GetReportEntries(*test, participant.name, participant.group, participant.code));
    // Searching the raw bytes for the first label, in the code page, shows the scrambled file does
    // not hold the text as it is.
    EXPECT_EQ(ReadFileBytes(report).find("ФИО"_cp1251), std::string::npos) << "the text must not show";
}

TEST(ScrambledReport, KeepsLineFeedsAsTheyAre) {
    const TempDir dir;
    const fs::path report = dir / "report.bin";
    WriteReport(*TestWithLineFeeds(report.string(), true), "n", "g", "c");
    const std::vector<std::string> strings = ReadScrambledStrings(report);
    // Eight header entries, then one entry for the whole question with its line feeds included.
    ASSERT_EQ(strings.size(), 9U);
    // In the scrambled form, a header entry gets no line ending appended.
    EXPECT_EQ(strings[0], "ФИО: n"_cp1251);
    EXPECT_EQ(strings[8], Owned("Вопрос код=1 быллы за вопрос - 1\n"
                                "line1\nline2\n"
                                "Представленные ответы:\n"
                                "(   верно)a\nb\n"
                                "(не верно)c\rd\n"
                                "Результат: Ответ не получен!\n\n"_cp1251));
}

// The parameters cover every report mode with both forms.
class NoReportFile : public ::testing::TestWithParam<std::tuple<ReportMode, bool>> {};

TEST_P(NoReportFile, WritesNothing) {
    const TempDir dir;
    // The working directory is moved into the empty temporary directory, so a file written under a
    // relative or default name would land there and show up in the check; it is restored before
    // the check.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.Path());
    const auto [mode, scramble] = GetParam();
    // std::nullopt gives the test no report file name.
    WriteExampleReport(*MakeExampleTest(mode, std::nullopt, scramble));
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

INSTANTIATE_TEST_SUITE_P(ModesAndForms, NoReportFile,
                         ::testing::Combine(::testing::Values(ReportMode::None, ReportMode::Brief, ReportMode::Full),
                                            ::testing::Bool()));

// The error, with its message naming the file as the script gave it.
FileError CatchFileError(const CTest& test) {
    // Returns the caught error. If none is thrown, the failure is recorded and a FileError with
    // cause Unknown and an empty message is returned, which the callers' cause checks then reject
    // as well.
    try {
        WriteExampleReport(test);
    } catch (const FileError& error) {
        return error;
    }
    ADD_FAILURE() << "no FileError was raised";
    return FileError(FileErrorCause::Unknown, "");
}

// The parameter is the scramble flag, so each error case runs for both the plain and the scrambled
// writer.
class ReportFileErrors : public ::testing::TestWithParam<bool> {
protected:
    bool Scrambled() const { return GetParam(); }
};

TEST_P(ReportFileErrors, MissingDirectoryIsAnInvalidPath) {
    const TempDir dir;
    const std::string name = (dir / "missing" / "report.txt").string();
    const FileError error = CatchFileError(*MakeExampleTest(ReportMode::Full, name, Scrambled()));
    EXPECT_EQ(error.GetCause(), FileErrorCause::InvalidPath);
    EXPECT_EQ(std::string(error.what()), name + " contains an invalid path.");
    // The writer must not create the missing directory along the way.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Refused as a device or a FIFO there is: never replaced, never written into.
TEST_P(ReportFileErrors, DirectoryInThePlaceOfTheFileIsLeftAlone) {
    const TempDir dir;
    const fs::path name = dir / "report.txt";
    fs::create_directory(name);
    // A file placed inside the directory shows whether the writer replaced or emptied it.
    WriteFileText(name / "inside", "kept");
    const FileError error = CatchFileError(*MakeExampleTest(ReportMode::Full, name.string(), Scrambled()));
    EXPECT_EQ(error.GetCause(), FileErrorCause::AccessDenied);
    EXPECT_EQ(std::string(error.what()), "Access to " + name.string() + " was denied.");
    EXPECT_EQ(ReadFileBytes(name / "inside"), "kept");
}

// POSIX permission bits: Windows has no write permission of a folder to take away, and its own
// read-only attribute is tested below.
#ifndef _WIN32
TEST_P(ReportFileErrors, ReadOnlyPlacesDenyAccessAndKeepTheOldReport) {
    // Permission bits do not stop root, so the denials below could not happen.
    if (RunningAsRoot()) {
        GTEST_SKIP() << "running as root, which writes whatever the permissions say";
    }
    const TempDir dir;
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path oldReport = locked / "old.txt";
    // The old report is written before the directory is locked, because the locked directory would
    // refuse to create it.
    WriteFileText(oldReport, "previous report");
    fs::permissions(oldReport, fs::perms::owner_read);
    // Read and search only: the directory's entries can be reached, but no file can be created in
    // it, and the old report itself is read-only.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    const std::string newName = (locked / "new.txt").string();
    const FileError created = CatchFileError(*MakeExampleTest(ReportMode::Full, newName, Scrambled()));
    EXPECT_EQ(created.GetCause(), FileErrorCause::AccessDenied);
    EXPECT_EQ(std::string(created.what()), "Access to " + newName + " was denied.");
    // A failed creation must leave no empty file behind.
    EXPECT_FALSE(fs::exists(newName));

    // Replacing the read-only old report must fail without truncating it.
    const FileError replaced = CatchFileError(*MakeExampleTest(ReportMode::Full, oldReport.string(), Scrambled()));
    EXPECT_EQ(replaced.GetCause(), FileErrorCause::AccessDenied);
    EXPECT_EQ(ReadFileBytes(oldReport), "previous report");
}
#else
TEST_P(ReportFileErrors, ReadOnlyAttributeDeniesAccessAndKeepsTheOldReport) {
    const TempDir dir;
    // Wine run as root writes read-only files all the same, as root does on Linux.
    const fs::path probe = dir / "probe.txt";
    // The probe checks whether this environment enforces the read-only attribute; opening in
    // append mode writes nothing, and success means the denial cannot be tested here.
    WriteFileText(probe, "");
    fs::permissions(probe, fs::perms::owner_read);
    if (std::FILE* writable = _wfopen(probe.c_str(), L"ab")) {
        std::fclose(writable);
        GTEST_SKIP() << "this system lets the user write read-only files";
    }
    const fs::path oldReport = dir / "old.txt";
    WriteFileText(oldReport, "previous report");
    fs::permissions(oldReport, fs::perms::owner_read);
    const FileError error = CatchFileError(*MakeExampleTest(ReportMode::Full, oldReport.string(), Scrambled()));
    EXPECT_EQ(error.GetCause(), FileErrorCause::AccessDenied);
    EXPECT_EQ(std::string(error.what()), "Access to " + oldReport.string() + " was denied.");
    EXPECT_EQ(ReadFileBytes(oldReport), "previous report");
}

// The report is opened without sharing, and a file another program holds open that way is told
// apart from one it may not write.
TEST_P(ReportFileErrors, FileHeldOpenWithoutSharingIsASharingViolation) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    WriteFileText(report, "held");
    // _SH_DENYRW keeps any other open from reading or writing the file while this handle is held.
    std::FILE* held = _wfsopen(report.c_str(), L"rb", _SH_DENYRW);
    ASSERT_NE(held, nullptr);
    const FileError error = CatchFileError(*MakeExampleTest(ReportMode::Full, report.string(), Scrambled()));
    // Closed right after the attempt, before the checks, so the file can be read back below.
    std::fclose(held);
    EXPECT_EQ(error.GetCause(), FileErrorCause::SharingViolation);
    EXPECT_EQ(std::string(error.what()), "A sharing violation occurred while accessing " + report.string() + ".");
    EXPECT_EQ(ReadFileBytes(report), "held");
}
#endif

// Names the instances Plain and Scrambled instead of by the parameter's index.
INSTANTIATE_TEST_SUITE_P(Forms, ReportFileErrors, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Scrambled" : "Plain");
});

} // namespace
} // namespace tirvald
