// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's inputs and outputs against FIFOs, devices, huge sparse files, links and outputs that
// are inputs. Every run is bounded by the fixture's deadline, so a hang fails instead of stalling.
#include "ToolProcess.h"

#include <QFile>

#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

namespace fs = std::filesystem;

// Builds hostile files in the fixture's folder with POSIX calls (mkfifo, truncate, symlinks, hard
// links) and runs the tool against them in three parameterized suites: unpack targets that must be
// written in place or replaced whole, outputs that alias an input and must be refused, and inputs
// that must be refused with an exit code and reason. Each row carries a prepare callback that
// builds files before the run and, for outputs, a check callback that judges the run afterwards.
// The code compiles only without _WIN32, as it needs POSIX headers and device files; kScript is
// the minimal script packed to make a test file.
const QByteArray kScript("<тест></тест>");

// Goes through QString::toStdString, so the path reaches the POSIX calls and std::filesystem
// checks as UTF-8 bytes.
fs::path FsPath(const ToolFixture& tool, const QString& name) {
    return fs::path(tool.PathOf(name).toStdString());
}

// truncate extends the file past the written start bytes without writing data, so a 64 GiB file
// takes almost no disk; an ASSERT failure here returns from this helper only and the test goes on.
void MakeSparse(const ToolFixture& tool, const QString& name, off_t size, const QByteArray& start = {}) {
    tool.WriteFile(name, start);
    ASSERT_EQ(::truncate(FsPath(tool, name).c_str(), size), 0);
}

void MakeFifo(const ToolFixture& tool, const QString& name) {
    // Fails if the name already exists; mode 0600 keeps it to the test's user.
    ASSERT_EQ(::mkfifo(FsPath(tool, name).c_str(), 0600), 0);
}

// ---- Outputs ----

struct OutputCase {
    const char* name;
    QString output;
    // Runs after s.tst has been packed and before unpack writes to output.
    std::function<void(const ToolFixture&)> prepare;
    // Checks the run and what the output holds now, given the text that unpack writes.
    std::function<void(const ToolFixture&, const ToolRun&, const QByteArray& text)> check;
};

void PrintTo(const OutputCase& row, std::ostream* stream) {
    *stream << row.name;
}

class UnpackOutput : public testing::TestWithParam<OutputCase> {};

TEST_P(UnpackOutput, IsWrittenInPlaceOrReplacedWhole) {
    const OutputCase& row = GetParam();
    const ToolFixture tool;
    tool.WriteFile(u"s.txt"_s, kScript);
    // Packing happens for every row, so rows differ only in the unpack target and its preparation.
    ASSERT_EQ(tool.Run({u"pack"_s, u"s.txt"_s, u"s.tst"_s}).exitCode, 0);
    row.prepare(tool);
    // row.output is passed verbatim, so device rows give absolute paths and the rest names in the
    // fixture's folder.
    const ToolRun run = tool.Run({u"unpack"_s, u"s.tst"_s, row.output});
    row.check(tool, run, kScript);
}

// A FIFO with a reader already waiting: the test holds it open for reading and writing, so the
// tool's open does not wait and nothing is lost when it closes.
int g_fifoReader = -1;

INSTANTIATE_TEST_SUITE_P(
    Targets, UnpackOutput,
    testing::Values(OutputCase{"StandardOutputDevice", u"/dev/stdout"_s, [](const ToolFixture&) {},
                               [](const ToolFixture&, const ToolRun& run, const QByteArray& text) {
                                   EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                                   EXPECT_EQ(run.out, text);
                               }},
                    OutputCase{"Fifo", u"out.fifo"_s,
                               [](const ToolFixture& tool) {
                                   MakeFifo(tool, u"out.fifo"_s);
                                   // The descriptor lives in a global because prepare and check
                                   // are separate lambdas; prepare opens it and check reads and
                                   // closes it.
                                   g_fifoReader = ::open(FsPath(tool, u"out.fifo"_s).c_str(), O_RDWR | O_NONBLOCK);
                                   ASSERT_GE(g_fifoReader, 0);
                               },
                               [](const ToolFixture& tool, const ToolRun& run, const QByteArray& text) {
                                   EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                                   char buffer[4096];
                                   // A single read of up to 4096 bytes; the script is far shorter,
                                   // so one read is expected to take all the tool wrote.
                                   const ssize_t got = ::read(g_fifoReader, buffer, sizeof buffer);
                                   ::close(g_fifoReader);
                                   // A failed or empty read (got of -1 or 0) becomes an empty
                                   // array, so the comparison fails instead of building a
                                   // QByteArray with a negative size.
                                   EXPECT_EQ(QByteArray(buffer, got > 0 ? got : 0), text);
                                   // The path must still be a FIFO, so the tool wrote through it
                                   // rather than replacing it with a regular file.
                                   EXPECT_TRUE(fs::is_fifo(FsPath(tool, u"out.fifo"_s)));
                               }},
                    OutputCase{"NullDevice", u"/dev/null"_s, [](const ToolFixture&) {},
                               [](const ToolFixture&, const ToolRun& run, const QByteArray&) {
                                   EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                                   // /dev/null must remain a character device, i.e. not replaced
                                   // by a regular file.
                                   EXPECT_TRUE(fs::is_character_file("/dev/null"));
                               }},
                    OutputCase{"FullDevice", u"/dev/full"_s, [](const ToolFixture&) {},
                               [](const ToolFixture&, const ToolRun& run, const QByteArray&) {
                                   // Writes to /dev/full fail with no space left, which the tool
                                   // must report with exit 2 rather than claim success.
                                   EXPECT_EQ(run.exitCode, 2);
                                   EXPECT_TRUE(run.err.contains("Disk full while accessing")) << run.err.toStdString();
                                   EXPECT_TRUE(fs::is_character_file("/dev/full"));
                               }},
                    OutputCase{"RegularFile", u"out.txt"_s,
                               [](const ToolFixture& tool) { tool.WriteFile(u"out.txt"_s, QByteArray(5000, 'x')); },
                               [](const ToolFixture& tool, const ToolRun& run, const QByteArray& text) {
                                   EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                                   EXPECT_EQ(tool.ReadFile(u"out.txt"_s), text);
                               }},
                    OutputCase{"LinkToARegularFile", u"link.txt"_s,
                               [](const ToolFixture& tool) {
                                   tool.WriteFile(u"target.txt"_s, QByteArray("old"));
                                   fs::create_symlink("target.txt", FsPath(tool, u"link.txt"_s));
                               },
                               [](const ToolFixture& tool, const ToolRun& run, const QByteArray& text) {
                                   EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                                   // The link must survive and its target must hold the text, so
                                   // the output is followed through the link, not replaced.
                                   EXPECT_TRUE(fs::is_symlink(FsPath(tool, u"link.txt"_s)));
                                   EXPECT_EQ(tool.ReadFile(u"target.txt"_s), text);
                               }}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// ---- An output that is an input ----

struct SameFileCase {
    const char* name;
    QStringList arguments;
};

void PrintTo(const SameFileCase& row, std::ostream* stream) {
    *stream << row.name;
}

class OutputIsAnInput : public testing::TestWithParam<SameFileCase> {};

TEST_P(OutputIsAnInput, IsRefusedBeforeAnythingIsWritten) {
    const ToolFixture tool;
    tool.WriteFile(u"s.txt"_s, kScript);
    ASSERT_EQ(tool.Run({u"pack"_s, u"s.txt"_s, u"s.tst"_s}).exitCode, 0);
    // One short report is stored twice in CP1251, so a.rep and b.rep are distinct files with equal
    // content.
    const QByteArray report("ФИО: a\nГруппа: b\nID: c\nКраткая информация по прохождению теста:\nБыло задано: 1\n"
                            "Вы успели ответить на: 0\nИз них верно ответили на: 0\n"
                            "Всего набрано балов 0 из 1 возможных. Т.е. 0%\n");
    tool.WriteFile(u"a.rep"_s, ToCp1251(QString::fromUtf8(report)));
    tool.WriteFile(u"b.rep"_s, ToCp1251(QString::fromUtf8(report)));
    // link.txt reaches s.txt by name and hard.rep is a second name for a.rep's inode; the rows
    // below use these to hide an alias.
    fs::create_symlink("s.txt", FsPath(tool, u"link.txt"_s));
    fs::create_hard_link(FsPath(tool, u"a.rep"_s), FsPath(tool, u"hard.rep"_s));
    // Contents are snapshotted before the run so every file can be checked unchanged after it: the
    // refusal must come before any write.
    const QStringList files{u"s.txt"_s, u"s.tst"_s, u"a.rep"_s, u"b.rep"_s};
    QList<QByteArray> before;
    for (const QString& file : files) {
        before.append(tool.ReadFile(file));
    }

    const ToolRun run = tool.Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("nothing written")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(tool.ReadFile(files[i]), before[i]) << files[i].toStdString();
    }
    // The symlink must not have been replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(FsPath(tool, u"link.txt"_s)));
}

// Aliases are tried as the same name, through a symlink, through a hard link, and for results as
// the -o output equal to its first or its second input.
INSTANTIATE_TEST_SUITE_P(
    Commands, OutputIsAnInput,
    testing::Values(SameFileCase{"Pack", {u"pack"_s, u"s.txt"_s, u"s.txt"_s}},
                    SameFileCase{"PackThroughALink", {u"pack"_s, u"s.txt"_s, u"link.txt"_s}},
                    SameFileCase{"Unpack", {u"unpack"_s, u"s.tst"_s, u"s.tst"_s}},
                    SameFileCase{"Report", {u"report"_s, u"a.rep"_s, u"a.rep"_s}},
                    SameFileCase{"ReportThroughAHardLink", {u"report"_s, u"a.rep"_s, u"hard.rep"_s}},
                    SameFileCase{"Results", {u"results"_s, u"-o"_s, u"a.rep"_s, u"a.rep"_s, u"b.rep"_s}},
                    SameFileCase{"ResultsSecondInput", {u"results"_s, u"-o"_s, u"b.rep"_s, u"a.rep"_s, u"b.rep"_s}}),
    [](const testing::TestParamInfo<SameFileCase>& info) { return std::string(info.param.name); });

// ---- Inputs ----

struct InputCase {
    const char* name;
    std::function<void(const ToolFixture&)> prepare;
    QStringList arguments;
    int exitCode;
    const char* message;
};

void PrintTo(const InputCase& row, std::ostream* stream) {
    *stream << row.name;
}

class RefusedInput : public testing::TestWithParam<InputCase> {};

// Rows give their own exit code: 2 for a path that cannot be read as a regular file (FIFO, device,
// folder, missing), 1 for a regular file whose size or content is refused.
TEST_P(RefusedInput, EndsTheCommandAtOnceWithItsReason) {
    const InputCase& row = GetParam();
    const ToolFixture tool;
    row.prepare(tool);
    const ToolRun run = tool.Run(row.arguments);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_TRUE(run.err.contains(row.message)) << run.err.toStdString();
    // No row may create out, even the commands whose arguments name it.
    EXPECT_FALSE(tool.Exists(u"out"_s));
}

// Opening a FIFO with no writer for reading blocks; a tool that did so would be stopped by the
// fixture's deadline and fail the row.
const auto kFifo = [](const ToolFixture& tool) { MakeFifo(tool, u"in"_s); };
const auto kNothing = [](const ToolFixture&) {};
// off_t{64} << 30 is 68,719,476,736 bytes (64 GiB); the shift is done in off_t, because 64 << 30
// in int overflows.
const auto kSparse64GiB = [](const ToolFixture& tool) { MakeSparse(tool, u"in"_s, off_t{64} << 30); };

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedInput,
    testing::Values(
        InputCase{"CheckFifo", kFifo, {u"check"_s, u"in"_s}, 2, "cannot read in: not a regular file"},
        InputCase{"CheckPlainFifo", kFifo, {u"check"_s, u"--plain"_s, u"in"_s}, 2, "not a regular file"},
        InputCase{"PackFifo", kFifo, {u"pack"_s, u"in"_s, u"out"_s}, 2, "not a regular file"},
        InputCase{"UnpackEndlessDevice", kNothing, {u"unpack"_s, u"/dev/zero"_s, u"out"_s}, 2, "not a regular file"},
        InputCase{"ReportRandomDevice", kNothing, {u"report"_s, u"/dev/urandom"_s, u"out"_s}, 2, "not a regular file"},
        InputCase{"ResultsEndlessDevice", kNothing, {u"results"_s, u"/dev/zero"_s}, 2, "not a regular file"},
        InputCase{"DumpFolder", kNothing, {u"dump"_s, u"."_s}, 2, "not a regular file"},
        // The system's own words for a missing file.
        InputCase{"CheckMissing", kNothing, {u"check"_s, u"in"_s}, 2, "cannot read in: No such file or directory"},
        InputCase{"CheckSparse64GiB",
                  kSparse64GiB,
                  {u"check"_s, u"in"_s},
                  1,
                  "in: error: larger than 1 GiB: not a test file"},
        // A one-byte key and a gigabyte of payload: a gigabyte of empty strings.
        InputCase{"CheckSparseGiBOfEmptyStrings",
                  [](const ToolFixture& tool) {
                      // (off_t{1} << 30) is exactly 1 GiB, not larger than 1 GiB as in
                      // CheckSparse64GiB, so this file gets past the size check and is refused for
                      // its contents instead.
                      MakeSparse(tool, u"in"_s, off_t{1} << 30, QByteArray("\0\0\0\0\1\0\0\0", 8));
                  },
                  {u"check"_s, u"in"_s},
                  1,
                  "in: error: holds at least 1073741810 strings in at most 5 bytes of text: not a test file"},
        InputCase{"UnpackSparse64GiB", kSparse64GiB, {u"unpack"_s, u"in"_s, u"out"_s}, 1, "larger than 1 GiB"},
        InputCase{
            "ReportSparse64GiB", kSparse64GiB, {u"report"_s, u"in"_s, u"out"_s}, 1, "larger than 64 MiB: not a report"},
        InputCase{"PackSparseScriptOverItsLimit",
                  [](const ToolFixture& tool) { MakeSparse(tool, u"in"_s, (off_t{256} << 20) + 1); },
                  {u"pack"_s, u"in"_s, u"out"_s},
                  1,
                  "larger than 256 MiB: not a test script"},
        InputCase{"ImportSparseBankOverItsLimit",
                  [](const ToolFixture& tool) { MakeSparse(tool, u"in"_s, (off_t{256} << 20) + 1); },
                  {u"import"_s, u"-o"_s, u"out"_s, u"in"_s},
                  1,
                  "in: error: larger than 256 MiB: not a question bank"}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

} // namespace

#endif
