// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile files around the core's reads and writes: FIFOs, devices, huge sparse files, planted
// links, full disks, writers stopped or killed half way. Every case that could hang or end its
// process runs in a child with a deadline.
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/FileError.h"
#include "files/FileOutput.h"
#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportFile.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tirvald {
namespace {

using test::ChildOutcome;
using test::MakeExampleTest;
using test::MakeQuestion;
using test::ReadFileBytes;
using test::RunInChild;
using test::RunningAsRoot;
using test::TempDir;
using test::WriteFileText;

namespace fs = std::filesystem;

// Writes the header as the file's only data, then extends the file with truncate to the full size.
// The rest is a hole that reads as zeros and takes almost no disk, even at 64 GiB. A size below
// the header's length would cut the header. The ASSERT returns from this helper only, so the
// caller goes on with whatever file is there.
void MakeSparseFile(const fs::path& path, off_t size, std::string_view header = {}) {
    WriteFileText(path, header);
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// Collects bare file names, not full paths, so they compare with names such as "report.txt". The
// order is whatever the directory yields, which is why callers compare only against a single name
// or a count.
std::vector<fs::path> EntriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename());
    }
    return entries;
}

// ---- Reads ----

struct RefusedRead {
    // Names the generated test case; see the last argument of the instantiation.
    const char* name;
    // Builds the hostile file inside the given temporary folder, or ignores the folder, and
    // returns the path to read.
    std::function<fs::path(const fs::path& dir)> make;
    // The coarse category the read must report, compared through Failure().
    ReadFailure failure;
    // Only kind, file, limit, strings and systemError are compared. Fields a row's designated
    // initializer leaves out keep their defaults and must match too.
    ReadProblem problem; // its kind and values
};

class RefusedScrambledRead : public ::testing::TestWithParam<RefusedRead> {};

// Each in a child with a deadline: a FIFO that blocked the open would hang it, a file allocated
// whole would end it.
TEST_P(RefusedScrambledRead, IsRefusedAtOnceWithItsReason) {
    const RefusedRead& row = GetParam();
    const TempDir dir;
    // The path is made in the parent, so the child only reads it; a FIFO with no writer is what
    // would block an open there.
    const fs::path path = row.make(dir.Path());
    const ChildOutcome outcome = RunInChild(
        [&] {
            const ScrambledFileContents contents = ReadScrambledFile(path);
            // Exit code 1 when the read returned strings or no problem at all: a refused read must
            // give both no strings and a reason.
            if (!contents.strings.empty() || !contents.problem) {
                return 1;
            }
            const ReadProblem& problem = *contents.problem;
            // Exit code 0 only when every compared field matches the row; any difference gives 2,
            // so a wrong reason is told apart from a missing one.
            return problem.Failure() == row.failure && problem.kind == row.problem.kind &&
                           problem.file == row.problem.file && problem.limit == row.problem.limit &&
                           problem.strings == row.problem.strings && problem.systemError == row.problem.systemError
                       ? 0
                       : 2;
        },
        20);
    // finished is false when the child was stopped at its deadline instead of returning.
    EXPECT_TRUE(outcome.finished) << "the read hung";
    EXPECT_EQ(outcome.exitCode, 0);
    // ScrambledFileProblem, asked in this process for the same path, must also find a problem.
    EXPECT_EQ(ScrambledFileProblem(path).has_value(), true);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedScrambledRead,
    ::testing::Values(RefusedRead{"Fifo",
                                  [](const fs::path& dir) {
                                      ::mkfifo((dir / "test.tst").c_str(), 0600);
                                      return dir / "test.tst";
                                  },
                                  ReadFailure::Unreadable,
                                  {.kind = ReadProblemKind::NotRegularFile}},
                      RefusedRead{"Folder",
                                  [](const fs::path& dir) { return dir; },
                                  ReadFailure::Unreadable,
                                  {.kind = ReadProblemKind::NotRegularFile}},
                      RefusedRead{"EndlessDevice",
                                  [](const fs::path&) { return fs::path("/dev/zero"); },
                                  ReadFailure::Unreadable,
                                  {.kind = ReadProblemKind::NotRegularFile}},
                      RefusedRead{"Missing",
                                  [](const fs::path& dir) { return dir / "missing.tst"; },
                                  ReadFailure::Unreadable,
                                  {.kind = ReadProblemKind::SystemRefused, .systemError = ENOENT}},
                      RefusedRead{"Sparse64GiB",
                                  [](const fs::path& dir) {
                                      // off_t{64} << 30 is 68,719,476,736 bytes; shifting an off_t
                                      // instead of an int keeps the value from overflowing 32
                                      // bits.
                                      MakeSparseFile(dir / "big.tst", off_t{64} << 30);
                                      return dir / "big.tst";
                                  },
                                  ReadFailure::TooLarge,
                                  {.kind = ReadProblemKind::OverLimit, .limit = kScrambledFileLimit}},
                      RefusedRead{"OneByteOverTheLimit",
                                  [](const fs::path& dir) {
                                      // (1 << 30) + 1 is 1,073,741,825 bytes, one byte past a
                                      // gibibyte; the row expects the over-limit refusal, not a
                                      // read.
                                      MakeSparseFile(dir / "big.tst", (off_t{1} << 30) + 1);
                                      return dir / "big.tst";
                                  },
                                  ReadFailure::TooLarge,
                                  {.kind = ReadProblemKind::OverLimit, .limit = kScrambledFileLimit}},
                      // A one-byte key and a gigabyte of payload: a gigabyte of empty strings.
                      RefusedRead{"SparseGiBOfEmptyStrings",
                                  [](const fs::path& dir) {
                                      // The file is exactly 1 << 30 bytes: the eight-byte header
                                      // followed by a hole of zeros.
                                      MakeSparseFile(dir / "empty.tst", off_t{1} << 30,
                                                     std::string_view("\0\0\0\0\1\0\0\0", 8));
                                      return dir / "empty.tst";
                                  },
                                  ReadFailure::TooLarge,
                                  {.kind = ReadProblemKind::TooManyStrings, .limit = 5, .strings = 1073741810}}),
    [](const ::testing::TestParamInfo<RefusedRead>& info) { return std::string(info.param.name); });

// A file within the limit whose header shows it holds nothing costs no memory for its size.
TEST(ScrambledReadMemory, HeaderThatFitsNothingAllocatesNothing) {
    const TempDir dir;
    struct Case {
        const char* name;
        std::string header;
    };
    const std::string validKeyTooLong{"\xff\xff\xff\x7f\x01\x00\x00\x00", 8};
    // Both cases reuse one path; MakeSparseFile writes it afresh for each.
    for (const Case& row : {Case{"zeros", std::string(8, '\0')}, Case{"key beyond the end", validKeyTooLong}}) {
        const fs::path path = dir / "sparse.tst";
        // 1000 * 1000 * 1000 is 10^9 bytes, just under a gibibyte, so the size alone does not
        // refuse the file and only the header decides.
        MakeSparseFile(path, 1000 * 1000 * 1000, row.header);
        const ChildOutcome outcome = RunInChild(
            [&] {
                // Peak resident size is sampled just before and after the read, so whatever the
                // child held before counts in both samples and drops out of the difference.
                rusage before{};
                ::getrusage(RUSAGE_SELF, &before);
                const bool empty = ReadScrambledStrings(path).empty();
                rusage after{};
                ::getrusage(RUSAGE_SELF, &after);
                // Peak resident size in KiB: a read of the whole file would add a gigabyte.
                return empty && after.ru_maxrss - before.ru_maxrss < 64 * 1024 ? 0 : 1;
            },
            60);
        // Each case is named in the failure message, since both run in one test.
        EXPECT_TRUE(outcome.finished) << row.name;
        EXPECT_EQ(outcome.exitCode, 0) << row.name;
    }
}

// ---- Writes ----

// Throws the hook's exception from between the complete temporary file and the rename.
class BeforeReplaceScope {
public:
    // Installs the hook for the whole process. The destructor puts an empty hook back, so later
    // tests write without it. Copying is deleted, so no second object can clear the hook early.
    explicit BeforeReplaceScope(OutputFile::BeforeReplace hook) { OutputFile::SetBeforeReplace(std::move(hook)); }
    ~BeforeReplaceScope() { OutputFile::SetBeforeReplace({}); }
    BeforeReplaceScope(const BeforeReplaceScope&) = delete;
    BeforeReplaceScope& operator=(const BeforeReplaceScope&) = delete;
};

// Every test runs twice, once for the plain report and once for the scrambled one; see
// Scrambled().
class ReportWrite : public ::testing::TestWithParam<bool> {
protected:
    // Every test starts with a report already at the name, so each can check that a failed write
    // leaves those bytes as they were.
    void SetUp() override { WriteFileText(m_report, "old report"); }

    bool Scrambled() const { return GetParam(); }

    // After a write that failed or was stopped: the old report as it was, and nothing beside it.
    void ExpectTheOldReportAlone() const {
        EXPECT_EQ(ReadFileBytes(m_report), "old report");
        // Only the report remains in the folder; a leftover temporary file would make a second
        // entry.
        EXPECT_EQ(EntriesOf(m_dir.Path()), std::vector<fs::path>{"report.txt"});
    }

    // Passes the path in Windows-1251, as a script names its report, so the writer's own
    // conversion back to a file name is part of what is tested.
    void WriteReport(const fs::path& path) const {
        ::tirvald::WriteReport(*MakeExampleTest(ReportMode::Full, PathToWindows1251(path), Scrambled()), "n", "g", "c");
    }

    // The report as the writer makes it, for comparing what a file holds.
    std::string FreshReport(const fs::path& dir) const {
        // Written beside the report under another name and removed at once, so entry counts in
        // that folder stay as the caller expects.
        const fs::path path = dir / "fresh";
        WriteReport(path);
        std::string bytes = ReadFileBytes(path);
        fs::remove(path);
        return bytes;
    }

    // Declared before m_report, which is built from it; members are initialised in this order.
    const TempDir m_dir;
    const fs::path m_report = m_dir / "report.txt";
};

TEST_P(ReportWrite, SeamSeesTheOldReportIntactUntilTheNewOneIsComplete) {
    const fs::path& report = m_report;
    // Both files are read from inside the hook, between the complete temporary file and the
    // rename.
    std::string atSeam;
    std::string temporaryAtSeam;
    {
        const BeforeReplaceScope scope([&](const fs::path& temporary) {
            atSeam = ReadFileBytes(report);
            temporaryAtSeam = ReadFileBytes(temporary);
            // The temporary file sits in the report's own folder, so the replacement is a rename
            // within one folder.
            EXPECT_EQ(temporary.parent_path(), report.parent_path());
        });
        WriteReport(report);
    }
    // At the seam the old report is still in place, untouched.
    EXPECT_EQ(atSeam, "old report");
    // What stood in the temporary file is byte for byte what the report holds afterwards, so
    // nothing is written after the rename.
    EXPECT_EQ(temporaryAtSeam, ReadFileBytes(report));
    EXPECT_EQ(EntriesOf(m_dir.Path()), std::vector<fs::path>{"report.txt"});
}

TEST_P(ReportWrite, FailureAtTheSeamKeepsTheOldReportAndLeavesNoTemporaryFile) {
    // A disk-full error raised at the seam must reach the caller unchanged, and the temporary file
    // must be gone afterwards.
    const BeforeReplaceScope scope([](const fs::path&) { throw FileError(FileErrorCause::DiskFull, "x"); });
    EXPECT_THROW(WriteReport(m_report), FileError);
    ExpectTheOldReportAlone();
}

// The killed writer's temporary file stays behind, hidden; the report is the old one.
TEST_P(ReportWrite, KilledBeforeTheRenameKeepsTheOldReport) {
    const ChildOutcome outcome = RunInChild([&] {
        // SIGKILL cannot be caught, so no cleanup in the writer runs. The hook is set without a
        // scope because the child process ends here.
        OutputFile::SetBeforeReplace([](const fs::path&) { std::raise(SIGKILL); });
        WriteReport(m_report);
        return 0;
    });
    EXPECT_EQ(outcome.signal, SIGKILL);
    // Only the report is checked, not the folder, since the killed writer's temporary file stays
    // behind.
    EXPECT_EQ(ReadFileBytes(m_report), "old report");
}

// Runs `write` in a child whose files may not grow past 100 bytes: a write past that fails as on
// a full disk (EFBIG), part way. Exit code 0 when it raised the disk-full error naming `path`.
ChildOutcome WriteOnAFullDisk(const std::function<void()>& write, const fs::path& path) {
    return RunInChild([&] {
        // With SIGXFSZ ignored, reaching the limit no longer ends the process; the write fails
        // with EFBIG and the writer sees an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both 100 bytes, so the child cannot raise the limit again.
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            write();
        } catch (const FileError& error) {
            // Exit 0 needs both the DiskFull cause and the exact message with the path in
            // Windows-1251. Another FileError gives 2, no error at all gives 1, and any other
            // exception leaves the lambda uncaught.
            return error.GetCause() == FileErrorCause::DiskFull &&
                           std::string(error.what()) == "Disk full while accessing " + PathToWindows1251(path) + "."
                       ? 0
                       : 2;
        }
        return 1;
    });
}

// With a small report and with one larger than any buffer.
TEST_P(ReportWrite, FullDiskKeepsTheOldReportAndLeavesNoTemporaryFile) {
    const fs::path& report = m_report;
    // Unlike WriteReport above, this test is given report.string() as its name directly.
    CTest large(1, ReportMode::Full, report.string(), Scrambled());
    // One question of 1 << 20 = 1,048,576 characters, far past the 100-byte limit and past any
    // buffer, so the failure comes in the middle of the write.
    large.AddQuestion(MakeQuestion(1, 1, std::string(1 << 20, 'q'), {"a"}, 1, std::nullopt));
    // Both rounds run against the same old report; checking after each shows that the first
    // failure left nothing for the second to trip on.
    for (const bool big : {false, true}) {
        const ChildOutcome outcome =
            WriteOnAFullDisk([&] { big ? ::tirvald::WriteReport(large, "n", "g", "c") : WriteReport(report); }, report);
        EXPECT_EQ(outcome.exitCode, 0) << (big ? "large" : "small");
        ExpectTheOldReportAlone();
    }
}

TEST_P(ReportWrite, PlantedLinkIsReplacedAndItsTargetLeftAlone) {
    const TempDir dir;
    const fs::path victim = dir / "victim.txt";
    WriteFileText(victim, "not yours");
    const fs::path report = dir / "report.txt";
    // Before the write, the report's name is a symbolic link to another file.
    fs::create_symlink(victim, report);
    WriteReport(report);
    EXPECT_EQ(ReadFileBytes(victim), "not yours");
    // symlink_status does not follow links, so this holds only if the link itself was replaced by
    // a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(report)));
    // The contents equal a report written from scratch in the same folder.
    EXPECT_EQ(ReadFileBytes(report), FreshReport(dir.Path()));
}

TEST_P(ReportWrite, NewReportHasTheUsualModeLessTheUmask) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    // umask is per process, so it is set only for the write and restored at once; 027 clears group
    // write and every bit for others.
    const mode_t previous = ::umask(027);
    WriteReport(report);
    ::umask(previous);
    // With umask 027 the file must come out as 0640: owner read and write, group read, nothing for
    // others.
    EXPECT_EQ(fs::status(report).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A report target that is no regular file; make returns its path and creates it in the folder
// where needed.
struct SpecialTarget {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
};

// Each target is tried with both report forms; the bool says whether the report is scrambled.
class SpecialReportTarget : public ::testing::TestWithParam<std::tuple<SpecialTarget, bool>> {};

// A FIFO would freeze the end of the test, a device would be written into: both are refused
// before anything is opened, as access denied.
TEST_P(SpecialReportTarget, IsRefusedAsAccessDenied) {
    const auto& [target, scrambled] = GetParam();
    const TempDir dir;
    const fs::path path = target.make(dir.Path());
    // The message must name the path in Windows-1251, the same text the writer was given.
    const std::string name = PathToWindows1251(path);
    const ChildOutcome outcome = RunInChild(
        [&] {
            try {
                ::tirvald::WriteReport(*MakeExampleTest(ReportMode::Full, name, scrambled), "n", "g", "c");
            } catch (const FileError& error) {
                // 0 only for AccessDenied with the exact message; 2 for another FileError; 1 if
                // the write went through.
                return error.GetCause() == FileErrorCause::AccessDenied &&
                               std::string(error.what()) == "Access to " + name + " was denied."
                           ? 0
                           : 2;
            }
            return 1;
        },
        20);
    EXPECT_TRUE(outcome.finished) << "the write hung";
    EXPECT_EQ(outcome.exitCode, 0);
    // The FIFO is still a FIFO and /dev/full is still a device: no rename replaced the target
    // either.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path)));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SpecialReportTarget,
    ::testing::Combine(::testing::Values(SpecialTarget{"Fifo",
                                                       [](const fs::path& dir) {
                                                           ::mkfifo((dir / "report.txt").c_str(), 0600);
                                                           return dir / "report.txt";
                                                       }},
                                         SpecialTarget{"Device",
                                                       [](const fs::path&) { return fs::path("/dev/full"); }}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SpecialTarget, bool>>& info) {
        // Gives names such as FifoScrambled or DevicePlain.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Scrambled" : "Plain");
    });

// As a user without rights there, whoever runs the tests: the old report stays.
TEST_P(ReportWrite, ReadOnlyFolderDeniesAccessAndKeepsTheOldReport) {
    const TempDir dir;
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path report = locked / "report.txt";
    WriteFileText(report, "old report");
    // The locked folder becomes read and search only for everyone, so no file can be created in
    // it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    // The temporary folder gets search rights for group and others, so a user other than its owner
    // can reach the locked folder through it.
    fs::permissions(dir.Path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    const ChildOutcome outcome = RunInChild([&] {
        // Root passes any permission check, so as root the child first changes to another group
        // and user. The group goes first, since after setuid the process may no longer change it.
        // Exit 5 if either call fails.
        if (RunningAsRoot() && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            return 5;
        }
        try {
            WriteReport(report);
        } catch (const FileError& error) {
            return error.GetCause() == FileErrorCause::AccessDenied ? 0 : 2;
        }
        return 1;
    });
    EXPECT_EQ(outcome.exitCode, 0);
    // Owner rights come back before the report is read and before the temporary folder is removed.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ReadFileBytes(report), "old report");
    EXPECT_EQ(EntriesOf(locked), std::vector<fs::path>{"report.txt"});
}

// Two writers of one name leave one whole report, never a mixture of both.
TEST_P(ReportWrite, ConcurrentWritersLeaveOneWholeReport) {
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    // Each thread builds its own test and writes thirty times under its name, so the two writers'
    // renames interleave at one path.
    const auto writer = [&](const char* name) {
        auto test = MakeExampleTest(ReportMode::Full, report.string(), Scrambled());
        for (int round = 0; round < 30; ++round) {
            ::tirvald::WriteReport(*test, name, "g", "c");
        }
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();

    // Read once both threads have joined; whichever rename came last decides the contents.
    const std::string bytes = ReadFileBytes(report);
    std::vector<std::string> whole;
    // Each writer's report is also made alone, in plain form, under a file named after the writer,
    // to compare the shared one against.
    for (const char* name : {"first", "second"}) {
        ::tirvald::WriteReport(*MakeExampleTest(ReportMode::Full, (dir / name).string(), false), name, "g", "c");
        whole.push_back(ReadFileBytes(dir / name));
    }
    // A scrambled report can't be compared byte for byte with a plain one, so its strings are read
    // back: the first must name one of the two writers, and there must be ten strings.
    if (Scrambled()) {
        const auto entries = ReadScrambledStrings(report);
        ASSERT_FALSE(entries.empty());
        EXPECT_TRUE(entries[0] == "ФИО: first"_cp1251 || entries[0] == "ФИО: second"_cp1251);
        EXPECT_EQ(entries.size(), 10U);
    } else {
        EXPECT_TRUE(bytes == whole[0] || bytes == whole[1]) << bytes;
    }
    // Three entries: the shared report plus the two reference files written above.
    EXPECT_EQ(EntriesOf(dir.Path()).size(), 3U) << "no temporary file is left";
}

// The script names its report in Windows-1251; the file gets the name in UTF-8, and messages
// name it, and any folder on its path, in Windows-1251 again.
TEST_P(ReportWrite, CyrillicNameIsCreatedInUtf8AndNamedInWindows1251) {
    const TempDir dir;
    // Appending an empty path leaves a trailing separator, so the Cyrillic name can be joined as a
    // plain string.
    const std::string folder = (dir / "").string();
    ::tirvald::WriteReport(*MakeExampleTest(ReportMode::Full, folder + std::string("отчёт.txt"_cp1251), Scrambled()),
                           "n", "g", "c");
    // On disk the name is in UTF-8.
    EXPECT_TRUE(fs::is_regular_file(dir / "отчёт.txt"));

    // The folder on this path does not exist, so the write fails.
    const std::string missing = folder + std::string("папка/отчёт.txt"_cp1251);
    try {
        ::tirvald::WriteReport(*MakeExampleTest(ReportMode::Full, missing, Scrambled()), "n", "g", "c");
        FAIL() << "no error for a missing folder";
    } catch (const FileError& error) {
        // The message repeats the name exactly as given, in Windows-1251.
        EXPECT_EQ(std::string(error.what()), missing + " contains an invalid path.");
    }
}

TEST_P(ReportWrite, DiskFullNamesACyrillicFolderInWindows1251) {
    const TempDir dir;
    fs::create_directory(dir / "папка");
    const fs::path report = dir / "папка" / "отчёт.txt";
    // The conversion keeps the folder name, as well as the file name, in Windows-1251.
    EXPECT_NE(PathToWindows1251(report).find("папка/отчёт.txt"_cp1251), std::string::npos);
    // Exit code 0 means the disk-full message named this Cyrillic path in Windows-1251.
    EXPECT_EQ(WriteOnAFullDisk([&] { WriteReport(report); }, report).exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, ReportWrite, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "Scrambled" : "Plain");
});

// ---- Names ----

TEST(Windows1251Names, EveryByteRoundTripsThroughUtf8) {
    // Every byte but zero, 1 through 255, in one string.
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    // Windows-1251 to UTF-8 and back must give the same 255 bytes.
    EXPECT_EQ(Utf8ToWindows1251(Windows1251ToUtf8(all)), all);
    // As a path the string starts at byte 2, without its first byte.
    EXPECT_EQ(PathToWindows1251(PathFromWindows1251(all.substr(1))), all.substr(1));
}

TEST(Windows1251Names, ConvertsKnownTextsAndReplacesWhatHasNoByte) {
    struct Row {
        std::string utf8;
        std::string cp1251;
    };
    // Characters with no Windows-1251 byte, and malformed UTF-8, become '?'. The two Japanese
    // characters give two. A lead byte before '(' gives one and keeps the '('. A cut-short
    // sequence or an overlong encoding gives one '?' per byte.
    for (const Row& row : {Row{"отчёт.txt", std::string("отчёт.txt"_cp1251)}, Row{"№ €", "\xB9 \x88"},
                           Row{"日本", "??"}, Row{"\xC3(", "?("}, Row{"\xE2\x82", "??"}, Row{"\xC0\x80", "??"}}) {
        EXPECT_EQ(Utf8ToWindows1251(row.utf8), row.cp1251) << row.utf8;
    }
    EXPECT_EQ(Windows1251ToUtf8("отчёт.txt"_cp1251), "отчёт.txt");
    // PathFromWindows1251 gives a path whose native form is UTF-8.
    EXPECT_EQ(PathFromWindows1251("отчёт.txt"_cp1251).native(), "отчёт.txt");
}

} // namespace
} // namespace tirvald

#endif
