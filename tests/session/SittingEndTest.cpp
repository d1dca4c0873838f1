// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a sitting when files fail: the report the script names comes first, the sitting's own
// folder keeps a full report as best it can, and nothing in that folder may stop the end.
#include "session/ExamSession.h"
#include "session/JournalFile.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include "TestBuilder.h"
#include "TestFiles.h"
#include "files/Windows1251.h"
#include "results/ReportFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#endif

namespace tirvald {
namespace {

namespace fs = std::filesystem;

using test::ExampleParticipant;
using test::MakeExampleTest;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileText;

// Reads a results fixture by going two folders above the configured fixtures folder and then into
// results/fixtures. example_full.txt is the full plain report of the example, and
// example_brief.txt is its brief one.
std::string Fixture(const char* name) {
    return ReadFileBytes(fs::path(TIRVALD_FIXTURES_DIR).parent_path().parent_path() / "results" / "fixtures" / name);
}

// What the sitting's folder should hold under a name.
enum class Holds {
    MainReport,  // the very bytes of the report the script names
    FullExample, // the full plain report of the example
    Untouched,   // what was there before the end
};

// A sink that keeps the sitting as a journal would, or not at all.
class RecordSink final : public ExamSessionSink {
public:
    // The record is handed back unchanged by GetRecord, so each case decides whether the session
    // sees the sitting as kept whole, kept broken or not kept at all.
    explicit RecordSink(SittingRecord record)
        : m_record(record) {}
    void OnEntriesSet(const ParticipantEntries&) override {}
    void OnQuestionShown(int) override {}
    void OnAnswerRecorded(int, std::uint32_t) override {}
    void OnQuestionLeft(int) override {}
    void OnElapsed(int, int) override {}
    // The outer optional is set only when the session reports the end. The inner one says whether
    // a full report was kept, and where.
    void OnReportWritten(const std::optional<fs::path>& keptReport) override { finished = keptReport; }
    SittingRecord GetRecord() const override { return m_record; }

    // Empty until OnReportWritten is called, so a test can tell "never told" apart from "told,
    // with nothing kept".
    std::optional<std::optional<fs::path>> finished;

private:
    SittingRecord m_record;
};

// The report example's test with both questions closed, so that the start command ends it at once
// and the full report is the example's byte for byte; its report named by the script in a folder
// of its own, the sitting's folder beside it.
class EndOfTest {
public:
    // The members are initialised in declaration order: m_dir, then m_report, then m_folder, then
    // m_session. The session's lambda reads m_report, and both paths read m_dir, so reordering the
    // fields would use them before they exist. A reportName of nullopt gives a test that names no
    // report file.
    EndOfTest(ReportMode mode, bool scrambled, std::optional<std::string> reportName = "report.txt")
        : m_report(reportName ? std::optional(m_dir / *reportName) : std::nullopt)
        , m_folder(m_dir / "sitting")
        , m_session([&] {
            // The test is given the report path through PathToWindows1251, converted rather than
            // passed as a native path.
            auto test =
                MakeExampleTest(mode, m_report ? std::optional(PathToWindows1251(*m_report)) : std::nullopt, scrambled);
            // Its time ran out unanswered, as in the example.
            test->GetQuestion(1)->AddElapsed(test->GetQuestion(1)->GetTimeLimit());
            return test;
        }()) {
        const auto participant = ExampleParticipant();
        // Entries and the archive folder are set before any Start, so the start command can end
        // the test at once and write both the report and its copy.
        m_session.SetEntries({participant.name, participant.group, participant.code});
        fs::create_directory(m_folder);
        m_session.SetReportArchive(m_folder);
    }

    ExamSession& Session() { return m_session; }
    const fs::path& Dir() const { return m_dir.Path(); }
    // Only valid when the case gave a report name, because it dereferences m_report.
    const fs::path& Report() const { return *m_report; }
    const fs::path& Folder() const { return m_folder; }

private:
    TempDir m_dir;
    std::optional<fs::path> m_report;
    fs::path m_folder;
    ExamSession m_session;
};

// Lists only the top level of the folder. The result is keyed by file name, so comparing maps
// checks names and bytes, ignores listing order, and fails on any extra file.
std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = ReadFileBytes(entry.path());
    }
    return files;
}

// Each search restarts one byte after the last match, so matches may overlap: "aaa" holds "aa"
// twice. An empty part matches at every position, including the end.
std::size_t Occurrences(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

struct KeptCase {
    const char* name;
    ReportMode mode;
    bool scrambled;
    // nullopt means the script names no report file, so only the sitting's folder gets one.
    std::optional<std::string> reportName;
    std::map<std::string, Holds> folder; // every file the sitting's folder holds afterwards
    const char* kept;                    // the full report, as the journal names it
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const KeptCase& c, std::ostream* out) {
    *out << c.name;
}

class SittingFolderReport : public testing::TestWithParam<KeptCase> {};

TEST_P(SittingFolderReport, KeepsOneFullPlainReportWhateverTheScriptAsks) {
    const KeptCase& c = GetParam();
    EndOfTest end(c.mode, c.scrambled, c.reportName);
    // A journal already there, which a copy must never replace.
    WriteFileText(end.Folder() / kJournalFileName, "journal");
    RecordSink sink(SittingRecord::Whole);
    end.Session().SetSink(&sink);

    // Both questions are already closed, so Start ends the test straight away. An empty notice
    // means no file step failed.
    const SessionStep step = end.Session().Start();
    EXPECT_EQ(step.event, SessionEvent::TestEnded);
    EXPECT_EQ(step.notice, "");

    std::map<std::string, std::string> expected;
    // Builds what each listed name should hold. MainReport reads back whatever the session wrote
    // under the script's name, so scrambled and brief reports need no fixture.
    for (const auto& [name, holds] : c.folder) {
        expected[name] = holds == Holds::MainReport  ? ReadFileBytes(end.Report())
                         : holds == Holds::Untouched ? "journal"
                                                     : Fixture("example_full.txt");
    }
    EXPECT_EQ(FilesIn(end.Folder()), expected);
    if (c.reportName) {
        // What the script asked for is as it always was.
        const std::string main = ReadFileBytes(end.Report());
        // Only an unscrambled main report is compared with a fixture: brief against the brief
        // example, full against the full one.
        if (!c.scrambled) {
            EXPECT_EQ(main, Fixture(c.mode == ReportMode::Brief ? "example_brief.txt" : "example_full.txt"));
        }
    }
    ASSERT_TRUE(sink.finished.has_value());
    // The journal must name some kept full report, not merely be told that the sitting ended.
    ASSERT_TRUE(sink.finished->has_value());
    EXPECT_EQ((*sink.finished)->filename().string(), c.kept);
    EXPECT_EQ(end.Session().GetKeptReport(), *sink.finished);
#ifndef _WIN32
    // Every file the end wrote into the folder is owner read/write only. The planted journal is
    // skipped because the end never touches it.
    for (const auto& [name, holds] : c.folder) {
        if (holds != Holds::Untouched) {
            EXPECT_EQ(fs::status(end.Folder() / name).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << name;
        }
    }
#endif
}

// FullPlain needs no second file, because the main report already is the full plain one. Brief and
// scrambled reports add sitting-report.txt. A report named like the journal, or like
// sitting-report.txt ignoring case ("Sitting-Report.TXT"), is copied under a "report-" prefix so
// that neither planted nor generated names are replaced.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SittingFolderReport,
    testing::Values(KeptCase{"FullPlain",
                             ReportMode::Full,
                             false,
                             "report.txt",
                             {{"report.txt", Holds::MainReport}, {"sitting.journal", Holds::Untouched}},
                             "report.txt"},
                    KeptCase{"Brief",
                             ReportMode::Brief,
                             false,
                             "report.txt",
                             {{"report.txt", Holds::MainReport},
                              {"sitting-report.txt", Holds::FullExample},
                              {"sitting.journal", Holds::Untouched}},
                             "sitting-report.txt"},
                    KeptCase{"ScrambledFull",
                             ReportMode::Full,
                             true,
                             "report.txt",
                             {{"report.txt", Holds::MainReport},
                              {"sitting-report.txt", Holds::FullExample},
                              {"sitting.journal", Holds::Untouched}},
                             "sitting-report.txt"},
                    KeptCase{"NoReportFile",
                             ReportMode::Brief,
                             false,
                             std::nullopt,
                             {{"sitting-report.txt", Holds::FullExample}, {"sitting.journal", Holds::Untouched}},
                             "sitting-report.txt"},
                    KeptCase{"NamedAsTheJournal",
                             ReportMode::Full,
                             false,
                             "sitting.journal",
                             {{"report-sitting.journal", Holds::MainReport}, {"sitting.journal", Holds::Untouched}},
                             "report-sitting.journal"},
                    KeptCase{"NamedAsTheFullReportInCapitals",
                             ReportMode::Brief,
                             false,
                             "Sitting-Report.TXT",
                             {{"report-Sitting-Report.TXT", Holds::MainReport},
                              {"sitting-report.txt", Holds::FullExample},
                              {"sitting.journal", Holds::Untouched}},
                             "sitting-report.txt"}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// How the sitting's folder fails before the end of the test.
enum class FolderFault { Removed, FileInItsPlace, FullDisk };

// Each fault is set up after SetReportArchive, so the session still holds the folder's path when
// the end tries to write into it.
struct CopyFaultCase {
    const char* name;
    FolderFault fault;
};

void PrintTo(const CopyFaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FailingCopy : public testing::TestWithParam<CopyFaultCase> {};

// A report larger than any buffer: a copy that fails part way must not take the report with it.
TEST_P(FailingCopy, NeverStopsOrUndoesTheReportAndIsSaidOnce) {
    const CopyFaultCase& c = GetParam();
    const TempDir dir;
    const fs::path report = dir / "report.txt";
    const fs::path folder = dir / "sitting";
    std::vector<test::QuestionSetup> questions(2);
    for (int i = 0; i < 2; ++i) {
        // Each question text is 48 KiB, so the full report exceeds 96 KiB. The check below relies
        // on this, and it also overflows the 16k file system of the FullDisk case.
        questions[static_cast<std::size_t>(i)].text = std::string(48 * 1024, static_cast<char>('p' + i));
        questions[static_cast<std::size_t>(i)].answers = {"a", "b"};
        questions[static_cast<std::size_t>(i)].code = 30 + i;
    }
    ExamSession session(test::MakeTest(questions, report.string(), ReportMode::Full), test::PacedClock());
    session.SetEntries({"n", "g", "c"});
    fs::create_directory(folder);
    session.SetReportArchive(folder);
    switch (c.fault) {
    case FolderFault::Removed:
        // With the folder gone, the copy has nowhere to go. Below, a regular file then takes the
        // folder's name.
        fs::remove(folder);
        break;
    case FolderFault::FileInItsPlace:
        fs::remove(folder);
        WriteFileText(folder, "not a folder");
        break;
    case FolderFault::FullDisk:
#ifdef __linux__
        // Mounting a 16k tmpfs over the folder needs the superuser. If either condition fails, the
        // case is skipped rather than failed.
        if (!test::RunningAsRoot() || ::mount("tirvald-test", folder.c_str(), "tmpfs", 0, "size=16k") != 0) {
            GTEST_SKIP() << "a small file system needs the superuser";
        }
#else
        GTEST_SKIP() << "a small file system is mounted on Linux only";
#endif
        break;
    }

    const std::array<bool, 2> ticks{true, false};
    session.Start();
    // One answer per question: the second answer closes the last question, and its step is the
    // end.
    session.Answer(ticks);
    const SessionStep step = session.Answer(ticks);
#ifdef __linux__
    if (c.fault == FolderFault::FullDisk) {
        // The copy written part way is removed, leaving the small file system empty. It is then
        // unmounted so the TempDir can be cleaned up.
        EXPECT_TRUE(FilesIn(folder).empty()) << "a failed copy leaves nothing behind";
        ::umount(folder.c_str());
    }
#endif

    EXPECT_EQ(step.event, SessionEvent::TestEnded);
    EXPECT_EQ(session.GetState(), SessionState::Finished);
    // The copy's failure appears in the end's notice exactly once, whichever fault caused it.
    EXPECT_EQ(Occurrences(step.notice, "Копию отчёта не удалось сохранить в папке тестирования "_cp1251), 1U)
        << step.notice;
    EXPECT_FALSE(session.GetKeptReport().has_value());
    // The report is whole: what a write of its own gives for the same answers.
    const TempDir clean;
    RandomEngine unused;
    // A fresh full plain report of the same answered test, written elsewhere. The engine is passed
    // only because the call takes one.
    WriteReportFile(session.GetTest(), "n", "g", "c", kFullPlainReport, unused, clean / "report.txt", "report.txt");
    const std::string written = ReadFileBytes(report);
    EXPECT_GT(written.size(), 96U * 1024U);
    EXPECT_EQ(written, ReadFileBytes(clean / "report.txt"));
    // Nothing more is said or written after the end.
    EXPECT_EQ(session.Start().event, SessionEvent::Nothing);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingCopy,
                         testing::Values(CopyFaultCase{"FolderRemoved", FolderFault::Removed},
                                         CopyFaultCase{"FileInItsPlace", FolderFault::FileInItsPlace},
                                         CopyFaultCase{"FullDisk", FolderFault::FullDisk}),
                         [](const testing::TestParamInfo<CopyFaultCase>& info) {
                             return std::string(info.param.name);
                         });

// What is planted at the report's name, so that no retry can write it.
enum class Planted { Fifo, Folder };

struct UnwritableCase {
    const char* name;
    Planted planted;
    bool folderWorks;
    SittingRecord record;
    bool endsAfterRetry;
    // The case's where text must appear in both the failed notice and the retried one.
    std::string_view where; // what the notice says of where the report is
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableReport : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableReport, EndsAfterOneRetryWhereTheSittingIsKeptAndSaysWhere) {
    const UnwritableCase& c = GetParam();
    EndOfTest end(ReportMode::Full, false);
#ifndef _WIN32
    if (c.planted == Planted::Fifo) {
        // A FIFO at the report's name, created 0600, makes the session's report writes fail with
        // AccessDenied.
        ASSERT_EQ(::mkfifo(end.Report().c_str(), 0600), 0);
    }
#else
    if (c.planted == Planted::Fifo) {
        GTEST_SKIP() << "no FIFO in the file system";
    }
#endif
    if (c.planted == Planted::Folder) {
        // A folder at the report's name is another name that no write can turn into a regular
        // file.
        fs::create_directory(end.Report());
    }
    WriteFileText(end.Folder() / kJournalFileName, "journal");
    if (!c.folderWorks) {
        // A folder in the copy's place, which no write replaces.
        fs::create_directory(end.Folder() / "report.txt");
        WriteFileText(end.Folder() / "report.txt" / "keep", "x");
    }
    RecordSink sink(c.record);
    end.Session().SetSink(&sink);

    const SessionStep failed = end.Session().Start();
    EXPECT_EQ(failed.event, SessionEvent::ReportFailed);
    ASSERT_TRUE(failed.reportError.has_value());
    // Both the FIFO and the folder are reported as AccessDenied, not as a missing path.
    EXPECT_EQ(failed.reportError->GetCause(), FileErrorCause::AccessDenied);
    const std::string where(c.where);
    EXPECT_NE(failed.notice.find(where), std::string::npos) << failed.notice;
    // The first notice mentions a failed copy only when the sitting's folder cannot take one.
    EXPECT_EQ(Occurrences(failed.notice, "Копию отчёта не удалось"_cp1251), c.folderWorks ? 0U : 1U) << failed.notice;

    const SessionStep retried = end.Session().RetryReport();
    // The retry also fails. The session still ends when the full report survives somewhere: in the
    // folder's copy, or in a journal kept Whole. With a Broken journal and no copy, it keeps
    // waiting so the answers are not lost.
    EXPECT_EQ(retried.event, c.endsAfterRetry ? SessionEvent::TestEnded : SessionEvent::ReportFailed);
    EXPECT_EQ(sink.finished.has_value(), c.endsAfterRetry);
    EXPECT_NE(retried.notice.find(where), std::string::npos) << retried.notice;
    // The copy's failure was said once, with the first attempt.
    EXPECT_EQ(Occurrences(retried.notice, "Копию отчёта"_cp1251), 0U) << retried.notice;
    if (c.endsAfterRetry) {
        // rfind with position 0 tests for a prefix, so this checks that the notice starts with the
        // report failure.
        EXPECT_EQ(retried.notice.rfind("Отчёт не удалось записать в файл "_cp1251, 0), 0U) << retried.notice;
        EXPECT_EQ(end.Session().GetState(), SessionState::Finished);
        EXPECT_FALSE(end.Session().IsInProgress());
    }
    if (c.folderWorks) {
        EXPECT_EQ(ReadFileBytes(end.Folder() / "report.txt"), Fixture("example_full.txt"));
    }
    EXPECT_EQ(ReadFileBytes(end.Folder() / kJournalFileName), "journal");
    // symlink_status checks the planted entry itself. No retry replaced the FIFO or the folder
    // with a regular file.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(end.Report())));

    if (!c.endsAfterRetry) {
        // Still waiting with the answers: once the name is free the report is written after all.
        fs::remove(end.Report());
        EXPECT_EQ(end.Session().RetryReport().event, SessionEvent::TestEnded);
        EXPECT_EQ(ReadFileBytes(end.Report()), Fixture("example_full.txt"));
    }
}

// Three outcomes: the FIFO case ends, with the report kept in the folder and no journal. The
// folder case ends, with only the journal keeping the sitting. The last case has no copy and a
// broken journal, so it must keep waiting.
INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableReport,
    testing::Values(UnwritableCase{"FifoKeptInTheFolder", Planted::Fifo, true, SittingRecord::None, true,
                                   "Полный отчёт сохранён в файле "_cp1251},
                    UnwritableCase{"FolderKeptInTheJournal", Planted::Folder, false, SittingRecord::Whole, true,
                                   "tirvald-tool sittings --report "_cp1251},
                    UnwritableCase{"FifoKeptNowhere", Planted::Fifo, false, SittingRecord::Broken, false,
                                   "Ответы пока хранятся только в этом окне"_cp1251}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// A journal whose output fails part way, or whose folder is removed under it.
class FailingJournal final : public JournalOutput {
public:
    void Append(std::string_view) override {
        // The first three appends succeed; the fourth and every later one throws
        // no_space_on_device, like a disk filling mid-test.
        if (++m_appends > 3) {
            throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "journal");
        }
    }
    void Sync() override {}

private:
    // Counts appends across the whole output, so the failure point is the same whatever the
    // records hold.
    int m_appends = 0;
};

TEST(SittingEndTest, AJournalLostMidTestLetsTheTestEndWithItsReportAndIsSaid) {
    // One pass makes the journal output fail part way. The other removes the whole sitting folder
    // while a real journal file is open in it, so the report's copy fails as well.
    for (const bool folderRemoved : {false, true}) {
        SCOPED_TRACE(folderRemoved);
#ifdef _WIN32
        if (folderRemoved) {
            continue; // an open file keeps its folder on Windows
        }
#endif
        EndOfTest end(ReportMode::Full, false);
        const fs::path journalPath = end.Folder() / kJournalFileName;
        SittingJournal journal(
            end.Session().GetTest(),
            [&]() -> std::unique_ptr<JournalOutput> {
                if (folderRemoved) {
                    return JournalFile::Create(journalPath);
                }
                // A file is written under the journal's name, so the folder holds a journal while
                // its output fails.
                WriteFileText(journalPath, "journal");
                return std::make_unique<FailingJournal>();
            },
            MakeJournalHeader(end.Session().GetTest(), "1", 1, "script", "host"));
        end.Session().SetSink(&journal);
        // Setting the entries opens the output and writes the header and the entries, which are
        // the first two appends.
        journal.OnEntriesSet({"n", "g", "c"});
        if (folderRemoved) {
            fs::remove_all(end.Folder());
        }
        // Five elapsed records. With the failing output, the third append is the last one to
        // succeed.
        for (int i = 0; i < 5; ++i) {
            journal.OnElapsed(0, i + 1);
        }

        const SessionStep step = end.Session().Start();
        EXPECT_EQ(step.event, SessionEvent::TestEnded);
        EXPECT_EQ(ReadFileBytes(end.Report()), Fixture("example_full.txt"));
        // The journal's loss is reported once in the end's notice, and the report is still written
        // whole.
        EXPECT_EQ(Occurrences(step.notice, "Журнал тестирования в папке "_cp1251), 1U) << step.notice;
        // The copy fails only when the folder was removed. A failing journal alone leaves the
        // folder able to take the copy.
        EXPECT_EQ(Occurrences(step.notice, "Копию отчёта не удалось"_cp1251), folderRemoved ? 1U : 0U) << step.notice;
    }
}

} // namespace
} // namespace tirvald
