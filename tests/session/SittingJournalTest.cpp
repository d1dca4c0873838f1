// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingJournal.h"

#include "TestBuilder.h"
#include "TestFiles.h"
#include "files/FileOutput.h"
#include "files/SystemFiles.h"
#include "files/Windows1251.h"
#include "session/ExamSession.h"
#include "session/Sittings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tirvald {
namespace {

using test::MakeTest;
using test::QuestionSetup;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileText;

// A journal kept in memory that also logs each append (by the record's kind) and each sync.
class RecordingOutput final : public JournalOutput {
public:
    RecordingOutput(std::string& bytes, std::vector<std::string>& log)
        : m_bytes(bytes)
        , m_log(log) {}

    void Append(std::string_view record) override {
        m_bytes += record;
        const std::string_view body = record.substr(9);
        m_log.emplace_back(body.substr(0, body.find_first_of(" \n")));
    }
    void Sync() override { m_log.emplace_back("sync"); }

private:
    std::string& m_bytes;
    std::vector<std::string>& m_log;
};

std::vector<QuestionSetup> Questions(int count) {
    std::vector<QuestionSetup> questions;
    for (int i = 0; i < count; ++i) {
        QuestionSetup question;
        question.text = "question " + std::to_string(i);
        question.timeLimit = i == 5 ? 30 : 8 + i;
        question.answers = {"a", "b", "c"};
        question.correctMask = 2;
        question.code = 10 + i;
        question.points = 1 + i;
        questions.push_back(question);
    }
    return questions;
}

// A clock on which every command comes long after the one before, so that none falls into the grace
// after a time-out and a sitting does the same whether it was interrupted or not.
ExamSession::Clock SlowParticipant() {
    return [now = std::chrono::steady_clock::time_point{}]() mutable { return now += std::chrono::hours(1); };
}

// A fresh load of the script every sitting here takes: six questions, a plain full report.
std::unique_ptr<CTest> LoadScript(const std::filesystem::path& report) {
    return MakeTest(Questions(6), report.string(), ReportMode::Full);
}

ParticipantEntries Participant() {
    return {test::Owned("Иванова А.С."_cp1251), "%- 22", "-"};
}

// Drives a sitting through answers, moves, ticks and a time-out: steps `from` to `to`.
void Play(ExamSession& session, int to, int from = 0) {
    const std::array<bool, 3> second{false, true, false};
    const std::array<bool, 3> first{true, false, false};
    int step = 0;
    auto go = [&](auto action) {
        if (step >= from && step < to) {
            action();
        }
        ++step;
    };
    go([&] { session.Start(); });
    go([&] {
        for (int i = 0; i < 3; ++i) {
            session.Tick();
        }
    });
    go([&] { session.Answer(second); });
    go([&] { session.Next(); });
    go([&] {
        for (int i = 0; i < 7; ++i) {
            session.Tick();
        }
    });
    go([&] { session.Back(); });
    go([&] { session.Answer(first); });
    // Runs out one question.
    go([&] {
        while (session.Tick().event == SessionEvent::Counted) {
        }
    });
    go([&] { session.Answer(second); });
    go([&] { session.Next(); });
    go([&] { session.Answer(first); });
    // Runs out the rest: the end.
    go([&] {
        SessionEvent event = SessionEvent::Counted;
        while (event == SessionEvent::Counted || event == SessionEvent::TimedOut) {
            event = session.Tick().event;
        }
    });
}
constexpr int kAllSteps = 12;

JournalHeader Header(const CTest& test) {
    return MakeJournalHeader(test, "1.0.0", 0x0123456789ABCDEFULL, "/labs/тест 1.tst", "lab-3");
}

// A sitting with its journal in memory, its test shuffled by a fixed seed, its report archived in the
// report's folder's "archive". The log shows when the journal's output is opened.
struct JournalledSitting {
    explicit JournalledSitting(const std::filesystem::path& report, bool withEntries = true)
        : session(
              [&] {
                  auto test = LoadScript(report);
                  RandomEngine random(7);
                  test->Shuffle(random);
                  return test;
              }(),
              SlowParticipant())
        , journal(
              session.GetTest(),
              [this] {
                  log.emplace_back("open");
                  return std::make_unique<RecordingOutput>(bytes, log);
              },
              Header(session.GetTest())) {
        std::filesystem::create_directories(report.parent_path() / "archive");
        session.SetReportArchive(report.parent_path() / "archive");
        session.SetSink(&journal);
        if (withEntries) {
            session.SetEntries(Participant());
        }
    }

    std::string bytes;
    std::vector<std::string> log;
    ExamSession session;
    SittingJournal journal;
};

// A fresh load of the script put in the state the journal tells.
std::unique_ptr<CTest> Restored(const SittingReplay& replay, const std::filesystem::path& report) {
    auto test = LoadScript(report);
    EXPECT_TRUE(RestoreSitting(replay, *test));
    return test;
}

void ExpectSameState(const CTest& restored, const CTest& original) {
    ASSERT_EQ(restored.GetQuestionCount(), original.GetQuestionCount());
    EXPECT_EQ(restored.GetLoadOrder(), original.GetLoadOrder());
    for (int i = 0; i < original.GetQuestionCount(); ++i) {
        const CQuestion& a = *restored.GetQuestion(i);
        const CQuestion& b = *original.GetQuestion(i);
        EXPECT_EQ(a.GetText(), b.GetText()) << i;
        EXPECT_EQ(a.IsAnswered(), b.IsAnswered()) << i;
        EXPECT_EQ(a.GetGivenMask(), b.GetGivenMask()) << i;
        EXPECT_EQ(a.GetElapsed(), b.GetElapsed()) << i;
        EXPECT_EQ(a.IsOpen(), b.IsOpen()) << i;
    }
}

TEST(SittingJournalTest, ReplaysIntoTheSameStateAtEveryStep) {
    TempDir folder;
    for (int steps = 0; steps <= kAllSteps; ++steps) {
        SCOPED_TRACE(steps);
        JournalledSitting sitting(folder / "report.txt");
        Play(sitting.session, steps);

        const JournalReading reading = ReadJournal(sitting.bytes);
        ASSERT_FALSE(reading.IsDamaged());
        const SittingReplay& replay = *reading.sitting;
        EXPECT_EQ(replay.header.scriptHash, 0x0123456789ABCDEFULL);
        EXPECT_EQ(replay.header.scriptPath, "/labs/тест 1.tst");
        EXPECT_EQ(replay.header.host, "lab-3");
        EXPECT_EQ(replay.header.programVersion, "1.0.0");
        ASSERT_TRUE(replay.entries);
        EXPECT_EQ(replay.entries->name, Participant().name);
        EXPECT_EQ(replay.entries->group, Participant().group);
        EXPECT_EQ(replay.entries->code, Participant().code);
        EXPECT_EQ(replay.end, steps == kAllSteps ? SittingEnd::Finished : SittingEnd::Open);
        EXPECT_EQ(replay.reportName, steps == kAllSteps ? "report.txt" : "");
        EXPECT_EQ(replay.wholeLength, sitting.bytes.size());
        ExpectSameState(*Restored(replay, folder / "other.txt"), sitting.session.GetTest());

        // The start command after the resumption shows what was on display when it stopped.
        const CQuestion* shown = sitting.session.GetCurrentQuestion();
        ExamSession resumed(Restored(replay, folder / "other.txt"), SlowParticipant());
        resumed.SetEntries(*replay.entries);
        resumed.Start();
        if (shown != nullptr) {
            ASSERT_NE(resumed.GetCurrentQuestion(), nullptr);
            EXPECT_EQ(resumed.GetCurrentQuestion()->GetText(), shown->GetText());
        }
    }
}

// The journal of a sitting played `steps` far, and where its last record starts.
struct PlayedJournal {
    explicit PlayedJournal(int steps) {
        JournalledSitting sitting(folder / "report.txt");
        Play(sitting.session, steps);
        bytes = sitting.bytes;
        lastStart = bytes.rfind('\n', bytes.size() - 2) + 1;
    }

    TempDir folder;
    std::string bytes;
    std::size_t lastStart = 0;
};

// One fresh load serves every look at the interrupted sittings before one is taken up: telling whether
// a journal fits changes nothing, and a journal that does not fit leaves the test as it was.
TEST(SittingJournalTest, AJournalThatDoesNotFitTheTestLeavesItUntouched) {
    const auto report = std::filesystem::path("report.txt");
    const struct {
        const char* name;
        std::vector<JournalQuestion> order; // of the six questions, codes 10 to 15
        bool fits;
    } cases[] = {
        {"the load order", {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}}, true},
        {"a shuffled order", {{5, 15}, {0, 10}, {3, 13}, {1, 11}, {4, 14}, {2, 12}}, true},
        {"a code that differs", {{5, 15}, {0, 10}, {3, 13}, {1, 11}, {4, 12}, {2, 14}}, false},
        {"a question named twice", {{5, 15}, {0, 10}, {3, 13}, {1, 11}, {4, 14}, {5, 15}}, false},
        {"a question the test does not have", {{6, 16}, {0, 10}, {3, 13}, {1, 11}, {4, 14}, {2, 12}}, false},
        {"a position before the first", {{-1, 15}, {0, 10}, {3, 13}, {1, 11}, {4, 14}, {2, 12}}, false},
        {"one question fewer", {{5, 15}, {0, 10}, {3, 13}, {1, 11}, {4, 14}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SittingReplay replay;
        replay.header.order = c.order;
        replay.questions.assign(c.order.size(), QuestionProgress{true, 1, 5});
        const auto test = LoadScript(report);
        const std::vector<int> loadOrder = test->GetLoadOrder();
        EXPECT_EQ(SittingFitsTest(replay, *test), c.fits);
        EXPECT_EQ(test->GetLoadOrder(), loadOrder);
        EXPECT_EQ(RestoreSitting(replay, *test), c.fits);
        std::vector<int> positions;
        for (const JournalQuestion& question : c.order) {
            positions.push_back(question.loadPosition);
        }
        EXPECT_EQ(test->GetLoadOrder(), c.fits ? positions : loadOrder);
        EXPECT_EQ(test->GetQuestion(0)->IsAnswered(), c.fits);
    }
}

TEST(SittingJournalTest, ATornLastRecordResumesFromTheRecordBefore) {
    const PlayedJournal played(7);
    const std::filesystem::path& folder = played.folder.Path();
    const std::string& bytes = played.bytes;
    const std::size_t lastStart = played.lastStart;
    const JournalReading before = ReadJournal(std::string_view(bytes).substr(0, lastStart));
    ASSERT_FALSE(before.IsDamaged());

    for (std::size_t cut = lastStart + 1; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        const JournalReading torn = ReadJournal(std::string_view(bytes).substr(0, cut));
        ASSERT_FALSE(torn.IsDamaged());
        EXPECT_EQ(torn.sitting->wholeLength, lastStart);
        ExpectSameState(*Restored(*torn.sitting, folder / "a.txt"), *Restored(*before.sitting, folder / "b.txt"));
    }
    // A whole last line whose checksum fails was cut short in its middle all the same.
    std::string garbled = bytes;
    garbled[bytes.size() - 3] ^= 0x01;
    EXPECT_FALSE(ReadJournal(garbled).IsDamaged());
    EXPECT_EQ(ReadJournal(garbled).sitting->wholeLength, lastStart);
}

TEST(SittingJournalTest, ADamagedEarlierRecordRefusesTheJournal) {
    const PlayedJournal played(9);
    const std::string& bytes = played.bytes;
    const std::size_t lastStart = played.lastStart;
    // Every byte of every record but the last, line ends included, except the one before the last
    // record: without it the two read as one last line cut short, and the sitting resumes from the
    // record before them, losing one record but never reading a wrong one.
    for (std::size_t at = 0; at + 1 < lastStart; ++at) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        const JournalReading reading = ReadJournal(damaged);
        const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        ASSERT_EQ(reading.damage, JournalProblem::DamagedRecord) << at;
        ASSERT_EQ(reading.damagedRecord, line) << at;
    }
}

TEST(SittingJournalTest, ChecksumsAreTheCommonCrc32AtEveryLength) {
    // Published check values, of lengths from 0 to 62, so that every remainder after whole steps of
    // eight bytes is met.
    struct Case {
        const char* body;
        const char* checksum;
    };
    const std::array cases{
        Case{"", "00000000"},
        Case{"a", "e8b7be43"},
        Case{"abc", "352441c2"},
        Case{"abcd", "ed82cd11"},
        Case{"1234567", "5003699f"},
        Case{"123456789", "cbf43926"},
        Case{"elapsed 19 60", "f9793f0d"},
        Case{"message digest", "20159d7f"},
        // Bytes from 0x80 on, as Windows-1251 letters are.
        Case{"\xff\xfe\x80\x81\xc0\xe0\xf0\x90\xa8", "3bbf48e1"},
        Case{"abcdefghijklmnopqrstuvwxyz", "4c2750bd"},
        Case{"The quick brown fox jumps over the lazy dog", "414fa339"},
        Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "1fc2e6d2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JournalRecordLine(c.body), std::string(c.checksum) + ' ' + c.body + '\n');
    }
}

TEST(SittingJournalTest, RejectsRecordsThatContradictTheSitting) {
    const std::string header = "tirvald-journal 1 1.0 0000000000000001 x.tst host 0 0:1,1:2";
    struct Case {
        const char* record;
        bool accepted;
    };
    // The last one has more fields than any record.
    const std::array cases{
        Case{"shown 1", true},
        Case{"shown 2", false},
        Case{"shown -1", false},
        Case{"answer 0 5", true},
        Case{"answer 0 x", false},
        Case{"elapsed 1 4", true},
        Case{"elapsed 1 -4", false},
        Case{"left 1", false},
        Case{"entries a b", false},
        Case{"entries a %zz c", false},
        Case{"finished -", true},
        Case{"resumed now", false},
        Case{"shown 1 1", false},
        Case{"unknown", false},
        Case{"reopened", false},
        Case{"elapsed 1 4 0 0 0 0 0 0 0", false},
        // Numbers as the library reads them: a leading zero is taken, a plus sign, a blank field or a
        // value past the largest int is not, at every length.
        Case{"shown 01", true},
        Case{"shown +1", false},
        Case{"shown 1x", false},
        Case{"elapsed 1 ", false},
        Case{"elapsed 1 999999999", true},
        Case{"elapsed 1 2147483647", true},
        Case{"elapsed 1 2147483648", false},
        Case{"elapsed 1 99999999999", false},
        Case{"elapsed 1 0000000000004", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Followed by a whole record, so that it is not the last.
        const std::string journal =
            JournalRecordLine(header) + JournalRecordLine(c.record) + JournalRecordLine("resumed");
        EXPECT_EQ(!ReadJournal(journal).IsDamaged(), c.accepted);
    }
}

TEST(SittingJournalTest, EveryAnswerAndChangeOfQuestionIsSyncedBeforeTheNextRecord) {
    TempDir folder;
    JournalledSitting sitting(folder / "report.txt");
    Play(sitting.session, kAllSteps);
    const std::vector<std::string>& log = sitting.log;
    // The header goes with the entries, in the one sync that begins the journal.
    const std::vector<std::string> begin{"open", "tirvald-journal", "entries", "sync"};
    ASSERT_GT(log.size(), begin.size());
    ASSERT_EQ(std::vector(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(begin.size())), begin);
    ASSERT_EQ(log.back(), "sync");
    int unsyncedSeconds = 0;
    for (std::size_t i = begin.size(); i + 1 < log.size(); ++i) {
        const std::string& kind = log[i];
        if (kind == "sync") {
            unsyncedSeconds = 0;
            continue;
        }
        if (kind == "elapsed") {
            // The clock is synced at least every kSyncSeconds.
            ++unsyncedSeconds;
            EXPECT_LT(unsyncedSeconds, SittingJournal::kSyncSeconds + 1) << i;
            continue;
        }
        EXPECT_EQ(log[i + 1], "sync") << kind << " at " << i;
    }
    EXPECT_NE(std::find(log.begin(), log.end(), "answer"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "finished"), log.end());
}

TEST(SittingJournalTest, NothingIsOpenedBeforeTheEntriesWhichReachTheDiskWithTheHeaderBeforeAnyQuestion) {
    TempDir folder;
    JournalledSitting sitting(folder / "report.txt", false);
    // A participant dialog that takes its time, then is closed.
    sitting.session.Tick();
    sitting.journal.MarkAbandoned();
    EXPECT_TRUE(sitting.log.empty());
    EXPECT_TRUE(sitting.bytes.empty());

    sitting.session.SetEntries(Participant());
    const std::vector<std::string> accepted{"open", "tirvald-journal", "entries", "sync"};
    EXPECT_EQ(sitting.log, accepted);
    sitting.session.Start();
    ASSERT_GT(sitting.log.size(), accepted.size());
    EXPECT_EQ(sitting.log[accepted.size()], "shown");

    const JournalReading reading = ReadJournal(sitting.bytes);
    ASSERT_FALSE(reading.IsDamaged());
    EXPECT_EQ(reading.sitting->header.scriptPath, Header(sitting.session.GetTest()).scriptPath);
    EXPECT_EQ(reading.sitting->header.order.size(), 6U);
    EXPECT_EQ(reading.sitting->shown, sitting.session.GetTest().GetCurrentIndex());
}

// Waiting for its start command (or a retry of its report), a sitting still shows other stations that
// it is alive, at least every kSyncSeconds, with records that change nothing; once over, it is silent.
TEST(SittingJournalTest, AWaitingSittingShowsSignsOfLifeThatChangeNothing) {
    TempDir folder;
    JournalledSitting sitting(folder / "report.txt");
    sitting.log.clear();
    for (int second = 0; second < 3 * SittingJournal::kSyncSeconds; ++second) {
        sitting.session.Tick();
    }
    const std::vector<std::string> alive{"elapsed", "sync", "elapsed", "sync", "elapsed", "sync"};
    EXPECT_EQ(sitting.log, alive);
    const JournalReading reading = ReadJournal(sitting.bytes);
    ASSERT_FALSE(reading.IsDamaged());
    EXPECT_EQ(reading.sitting->shown, -1);
    EXPECT_EQ(reading.sitting->AnsweredCount(), 0);
    EXPECT_EQ(reading.sitting->questions[0].elapsed, 0);

    Play(sitting.session, kAllSteps);
    ASSERT_EQ(sitting.session.GetState(), SessionState::Finished);
    sitting.log.clear();
    for (int second = 0; second < 2 * SittingJournal::kSyncSeconds; ++second) {
        sitting.session.Tick();
    }
    EXPECT_TRUE(sitting.log.empty());
}

// An output that cannot be had leaves the sitting without a journal: asked for once, never again.
TEST(SittingJournalTest, ASittingGoesOnWithoutTheJournalItCannotOpen) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        TempDir folder;
        auto test = LoadScript(folder / "report.txt");
        ExamSession session(std::move(test), SlowParticipant());
        int opened = 0;
        SittingJournal journal(
            session.GetTest(),
            [&]() -> std::unique_ptr<JournalOutput> {
                ++opened;
                if (throws) {
                    throw std::system_error(std::make_error_code(std::errc::read_only_file_system), "no room");
                }
                return nullptr;
            },
            Header(session.GetTest()));
        session.SetSink(&journal);
        session.SetEntries(Participant());
        Play(session, kAllSteps);
        journal.MarkAbandoned();
        EXPECT_EQ(session.GetState(), SessionState::Finished);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(journal.HasFailed(), throws);
        if (throws) {
            EXPECT_NE(journal.GetFailure().find("no room"), std::string::npos) << journal.GetFailure();
        }
    }
}

TEST(SittingJournalTest, AResumedSittingWritesTheSameReportAsAnUninterruptedOne) {
    TempDir folder;
    JournalledSitting whole(folder / "whole.txt");
    Play(whole.session, kAllSteps);
    ASSERT_EQ(whole.session.GetState(), SessionState::Finished);

    for (int stop = 0; stop < kAllSteps; ++stop) {
        SCOPED_TRACE(stop);
        const std::filesystem::path report = folder / ("resumed" + std::to_string(stop) + ".txt");
        std::string bytes;
        {
            JournalledSitting interrupted(report);
            Play(interrupted.session, stop);
            bytes = interrupted.bytes;
        }
        // A fresh load, unshuffled: the order comes from the journal alone.
        const JournalReading reading = ReadJournal(bytes);
        ExamSession resumed(Restored(*reading.sitting, report), SlowParticipant());
        resumed.SetEntries(*reading.sitting->entries);
        std::vector<std::string> log;
        SittingJournal journal(resumed.GetTest(), std::make_unique<RecordingOutput>(bytes, log));
        resumed.SetSink(&journal);
        // The rest of the same sitting, after the start command that follows every resumption.
        if (stop > 0) {
            resumed.Start();
        }
        Play(resumed, kAllSteps, stop);
        ASSERT_EQ(resumed.GetState(), SessionState::Finished);
        EXPECT_EQ(ReadFileBytes(report), ReadFileBytes(folder / "whole.txt"));
        EXPECT_EQ(ReadJournal(bytes).sitting->end, SittingEnd::Finished);
    }
}

// A sittings folder with one journal per entry, `minute` minutes into the day, of script `hash` on `host`.
struct StoredSitting {
    int minute;
    std::uint64_t hash;
    const char* host;
    // "open", "running" (open, and its journal held by a program), "finished", "abandoned", "no entries"
    // or "damaged".
    const char* state;
};

std::filesystem::path Store(const std::filesystem::path& root, const StoredSitting& stored) {
    const auto start = std::chrono::system_clock::time_point{} + std::chrono::minutes(stored.minute);
    const auto folder = CreateSittingFolder(root, start, stored.host, 7);
    const std::string state = stored.state;
    auto test = LoadScript(root / "report.txt");
    {
        const CTest& order = *test;
        SittingJournal journal(
            order, [&folder] { return JournalFile::Create(folder / kJournalFileName); },
            MakeJournalHeader(order, "1", stored.hash, "x.tst", stored.host));
        journal.OnEntriesSet(Participant());
        journal.OnQuestionShown(0);
        journal.OnAnswerRecorded(0, 1);
        if (state == "finished") {
            journal.OnReportWritten(std::nullopt);
        }
        if (state == "abandoned") {
            journal.MarkAbandoned();
        }
    }
    std::string bytes = ReadFileBytes(folder / kJournalFileName);
    if (state == "damaged") {
        bytes[bytes.find("entries")] = 'E';
        WriteFileText(folder / kJournalFileName, bytes);
    }
    if (state == "no entries") {
        // The header alone, as an earlier version left a sitting cut off in its participant dialog.
        WriteFileText(folder / kJournalFileName, bytes.substr(0, bytes.find('\n') + 1));
    }
    return folder;
}

// One program at a time writes a journal: a second one that would go on with the same sitting is
// refused while the first holds it, and takes it once the first has let it go.
TEST(JournalFileTest, IsHeldWhileOpenAndRefusesASecondWriter) {
    TempDir root;
    const auto path = root.Path() / kJournalFileName;
    {
        const auto journal = JournalFile::Create(path);
        EXPECT_TRUE(IsJournalHeld(path));
        EXPECT_THROW(JournalFile::Open(path), std::system_error);
        journal->Append("kept\n");
    }
    EXPECT_FALSE(IsJournalHeld(path));
    {
        const auto again = JournalFile::Open(path);
        EXPECT_TRUE(IsJournalHeld(path));
        again->Append("more\n");
    }
    EXPECT_EQ(ReadFileBytes(path), "kept\nmore\n");
    EXPECT_FALSE(IsJournalHeld(root.Path() / "missing.journal"));
}

// Two stations that read the same journal race to claim it: whatever the timing, exactly one wins,
// and a journal that has grown since is claimed afresh.
TEST(JournalClaimTest, OfTwoRacingClaimantsExactlyOneWins) {
    TempDir root;
    constexpr int kRounds = 300;
    for (int round = 0; round < kRounds; ++round) {
        std::atomic<bool> go{false};
        std::array<bool, 2> won{};
        std::array<std::thread, 2> claimants;
        for (std::size_t i = 0; i < claimants.size(); ++i) {
            claimants[i] = std::thread([&, i] {
                while (!go) {
                    std::this_thread::yield();
                }
                won[i] = ClaimJournal(root.Path(), static_cast<std::uint64_t>(round), 0);
            });
        }
        go = true;
        for (std::thread& claimant : claimants) {
            claimant.join();
        }
        ASSERT_NE(won[0], won[1]) << "round " << round;
    }
    EXPECT_FALSE(ClaimJournal(root.Path(), 0, 0));
    EXPECT_THROW(ClaimJournal(root.Path() / "missing", 0, 0), std::system_error);
}

// A sitting folder whose journal and claims are as old as a case says, by the file system's clock.
struct ClaimedFolder {
    static constexpr std::uint64_t kJournalSize = 100;

    ClaimedFolder() { WriteFileText(Journal(), std::string(kJournalSize, 'x')); }
    std::filesystem::path Journal() const { return root.Path() / kJournalFileName; }
    std::vector<std::filesystem::path> Claims() const {
        std::vector<std::filesystem::path> claims;
        for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
            if (entry.path().filename().string().starts_with(".claim-")) {
                claims.push_back(entry.path());
            }
        }
        return claims;
    }
    void Age(std::chrono::seconds claims, std::chrono::seconds journal) const {
        const auto now = FolderClockNow(root.Path());
        ASSERT_TRUE(now.has_value());
        for (const auto& claim : Claims()) {
            std::filesystem::last_write_time(claim, *now - claims);
        }
        std::filesystem::last_write_time(Journal(), *now - journal);
    }

    TempDir root;
};

// A program that dies between its claim and its first record leaves its claim behind. Another station
// breaks it once both it and the journal have been silent as long as a stopped sitting's journal;
// a claim whose maker may still be writing, or a journal that has changed since it was read, is not
// broken.
TEST(JournalClaimTest, AStaleClaimIsBrokenAndALiveOneIsNot) {
    using std::chrono::seconds;
    struct Case {
        const char* name;
        int claimsBefore; // made and left, each breaking the one before
        seconds claimAge;
        seconds journalAge;
        std::uint64_t readSize; // what the new claimant read of the journal
        bool taken;
    };
    constexpr std::uint64_t kSize = ClaimedFolder::kJournalSize;
    const std::array cases{
        Case{"fresh claim", 1, seconds(0), seconds(60), kSize, false},
        Case{"claim silent just under the limit", 1, seconds(28), seconds(60), kSize, false},
        Case{"stale claim", 1, seconds(31), seconds(31), kSize, true},
        Case{"journal written since the claim", 1, seconds(60), seconds(5), kSize, false},
        Case{"journal grown since it was read", 1, seconds(60), seconds(60), kSize - 10, false},
        Case{"journal cut since it was read", 1, seconds(60), seconds(60), kSize + 10, false},
        Case{"a broken claim whose breaker stopped too", 2, seconds(60), seconds(60), kSize, true},
        Case{"a broken claim whose breaker is alive", 2, seconds(0), seconds(60), kSize, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClaimedFolder sitting;
        ASSERT_TRUE(ClaimJournal(sitting.root.Path(), 7, kSize));
        if (c.claimsBefore == 2) {
            sitting.Age(seconds(60), seconds(60));
            ASSERT_TRUE(ClaimJournal(sitting.root.Path(), 7, kSize));
        }
        sitting.Age(c.claimAge, c.journalAge);
        EXPECT_EQ(ClaimJournal(sitting.root.Path(), 7, c.readSize), c.taken);
        EXPECT_EQ(sitting.Claims().size(), static_cast<std::size_t>(c.claimsBefore + (c.taken ? 1 : 0)));
        if (c.taken) {
            // The new claim is fresh: nobody breaks it at once.
            EXPECT_FALSE(ClaimJournal(sitting.root.Path(), 7, kSize));
        }
        // The silence asked for is the one that counts.
        sitting.Age(seconds(10), seconds(10));
        EXPECT_TRUE(ClaimJournal(sitting.root.Path(), 7, kSize, seconds(5)));
    }
}

// The claim says who made it and when, for whoever looks into the folder.
TEST(JournalClaimTest, AClaimNamesItsMaker) {
    const ClaimedFolder sitting;
    ASSERT_TRUE(ClaimJournal(sitting.root.Path(), 7, ClaimedFolder::kJournalSize));
    const std::string said = ReadFileBytes(sitting.root.Path() / ".claim-7");
    const std::string maker = system_files::HostName() + ' ' + std::to_string(system_files::ProcessId()) + ' ';
    EXPECT_TRUE(said.starts_with(maker)) << said;
    EXPECT_EQ(said.size(), maker.size() + std::string_view("20260102T030405Z\n").size()) << said;
}

// Many stations find one claim stale at once: whatever the timing, exactly one of them breaks it.
TEST(JournalClaimTest, OfManyStationsBreakingOneStaleClaimExactlyOneWins) {
    const ClaimedFolder sitting;
    constexpr int kRounds = 40;
    constexpr std::size_t kStations = 6;
    for (int round = 0; round < kRounds; ++round) {
        const auto length = static_cast<std::uint64_t>(round);
        ASSERT_TRUE(ClaimJournal(sitting.root.Path(), length, ClaimedFolder::kJournalSize));
        sitting.Age(std::chrono::seconds(60), std::chrono::seconds(60));
        std::atomic<bool> go{false};
        std::array<bool, kStations> won{};
        std::array<std::thread, kStations> stations;
        for (std::size_t i = 0; i < stations.size(); ++i) {
            stations[i] = std::thread([&, i] {
                while (!go) {
                    std::this_thread::yield();
                }
                won[i] = ClaimJournal(sitting.root.Path(), length, ClaimedFolder::kJournalSize);
            });
        }
        go = true;
        for (std::thread& station : stations) {
            station.join();
        }
        ASSERT_EQ(std::count(won.begin(), won.end(), true), 1) << "round " << round;
    }
}

TEST(SittingsFolderTest, NamesSortByStartAndNeverCollide) {
    TempDir root;
    const auto noon = std::chrono::system_clock::time_point{} + std::chrono::hours(12);
    const auto first = CreateSittingFolder(root.Path(), noon, "lab/1 x", 12);
    const auto again = CreateSittingFolder(root.Path(), noon, "lab/1 x", 12);
    const auto later = CreateSittingFolder(root.Path(), noon + std::chrono::seconds(1), "a", 3);
    EXPECT_EQ(first.filename(), "19700101T120000Z-lab_1_x-12");
    EXPECT_NE(again, first);
    EXPECT_TRUE(std::filesystem::is_directory(again));
    EXPECT_LT(first.filename(), later.filename());
}

#ifndef _WIN32
// Journals and reports tell a participant's answers: nobody else on the computer reads them, unless a
// lab sets that up on a sittings folder of its own.
TEST(SittingsFolderTest, FoldersAndJournalsAreTheOwnersOnly) {
    TempDir root;
    const auto sittings = root / "data" / "sittings";
    const auto folder = CreateSittingFolder(sittings, std::chrono::system_clock::time_point{}, "lab", 1);
    JournalFile::Create(folder / kJournalFileName);
    using std::filesystem::perms;
    const auto permissions = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & perms::all;
    };
    EXPECT_EQ(permissions(root / "data"), perms::owner_all);
    EXPECT_EQ(permissions(sittings), perms::owner_all);
    EXPECT_EQ(permissions(folder), perms::owner_all);
    EXPECT_EQ(permissions(folder / kJournalFileName), perms::owner_read | perms::owner_write);
}

// A lab's folder that hands its group on (setgid) lets that group, the proctors, read every sitting and
// its report, and still nobody else; the group is handed on to each sitting's folder.
TEST(SittingsFolderTest, AFolderThatSharesWithItsGroupLetsTheGroupRead) {
    TempDir root;
    const auto sittings = root / "sittings";
    std::filesystem::create_directory(sittings);
    std::filesystem::permissions(sittings, std::filesystem::perms::set_gid, std::filesystem::perm_options::add);
    const auto folder = CreateSittingFolder(sittings, std::chrono::system_clock::time_point{}, "lab", 1);
    JournalFile::Create(folder / kJournalFileName);
    {
        OutputFile report(folder / "report.txt", "report", ExistingName::Replace, FileReaders::OwnerOnly);
        report.Write("x");
        report.Close();
    }
    using std::filesystem::perms;
    const auto permissions = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & (perms::all | perms::set_gid);
    };
    EXPECT_EQ(permissions(folder), perms::owner_all | perms::group_read | perms::group_exec | perms::set_gid);
    EXPECT_EQ(permissions(folder / kJournalFileName), perms::owner_read | perms::owner_write | perms::group_read);
    EXPECT_EQ(permissions(folder / "report.txt"), perms::owner_read | perms::owner_write | perms::group_read);
}
#endif

TEST(SittingsFolderTest, GoingOnCutsATornRecordAndAbandoningKeepsTheRest) {
    TempDir root;
    const auto folder = Store(root.Path(), {1, 5, "lab", "open"});
    const auto path = folder / kJournalFileName;
    const std::string whole = ReadFileBytes(path);
    WriteFileText(path, whole + "0123abcd answ");
    const SittingInfo torn = ReadSitting(folder);
    ASSERT_FALSE(torn.reading.IsDamaged());
    MarkJournalAbandoned(path, *torn.reading.sitting);
    const SittingInfo abandoned = ReadSitting(folder);
    ASSERT_FALSE(abandoned.reading.IsDamaged());
    EXPECT_EQ(abandoned.reading.sitting->end, SittingEnd::Abandoned);
    EXPECT_EQ(ReadFileBytes(path), whole + JournalRecordLine("abandoned"));
}

// Read before another program took the sitting up, a journal looks torn where that program has
// written on since; going on with it is refused, and nothing it wrote is cut.
TEST(SittingsFolderTest, GoingOnWithASittingAnotherProgramHoldsCutsNothing) {
    TempDir root;
    const auto folder = Store(root.Path(), {1, 5, "lab", "open"});
    const auto path = folder / kJournalFileName;
    const SittingInfo read = ReadSitting(folder);
    ASSERT_TRUE(read.reading.sitting);
    const auto other = JournalFile::Open(path);
    other->Append(JournalRecordLine("shown 1"));
    const std::string written = ReadFileBytes(path);
    EXPECT_THROW(ContinueJournal(path, *read.reading.sitting), std::system_error);
    EXPECT_THROW(MarkJournalAbandoned(path, *read.reading.sitting), std::system_error);
    EXPECT_EQ(ReadFileBytes(path), written);
}

// Reopening appends one record to an abandoned sitting's journal, which then reads as interrupted
// with its answers; any other sitting is left byte for byte.
TEST(SittingsFolderTest, ReopensOnlyAnAbandonedSittingAndOffersItAgain) {
    struct Case {
        const char* state;
        bool torn;
        JournalProblem refusal; // None: reopened
        int damagedRecord;
    };
    const std::array cases{Case{"abandoned", false, JournalProblem::None, 0},
                           Case{"abandoned", true, JournalProblem::None, 0},
                           Case{"finished", false, JournalProblem::SittingFinished, 0},
                           Case{"open", false, JournalProblem::SittingNotAbandoned, 0},
                           Case{"damaged", false, JournalProblem::DamagedRecord, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + (c.torn ? " torn" : ""));
        TempDir root;
        const auto folder = Store(root.Path(), {1, 5, "lab", c.state});
        const auto path = folder / kJournalFileName;
        const std::string whole = ReadFileBytes(path);
        if (c.torn) {
            WriteFileText(path, whole + "0123abcd answ");
        }
        const std::string before = ReadFileBytes(path);

        const ReopenRefusal refusal = ReopenSitting(folder);
        EXPECT_EQ(refusal.problem, c.refusal);
        EXPECT_EQ(refusal.damagedRecord, c.damagedRecord);
        if (c.refusal != JournalProblem::None) {
            EXPECT_EQ(ReadFileBytes(path), before);
            continue;
        }
        EXPECT_EQ(ReadFileBytes(path), whole + JournalRecordLine("reopened"));
        const SittingInfo reopened = ReadSitting(folder);
        ASSERT_FALSE(reopened.reading.IsDamaged());
        EXPECT_EQ(reopened.reading.sitting->end, SittingEnd::Open);
        EXPECT_EQ(reopened.reading.sitting->AnsweredCount(), 1);
        EXPECT_FALSE(reopened.running);
        // Reopened once, it is no longer abandoned.
        EXPECT_EQ(ReopenSitting(folder).problem, JournalProblem::SittingNotAbandoned);
    }
    // A program holds the journal: nothing changes.
    TempDir root;
    const auto folder = Store(root.Path(), {1, 5, "lab", "abandoned"});
    const std::string before = ReadFileBytes(folder / kJournalFileName);
    const auto held = JournalFile::Open(folder / kJournalFileName);
    EXPECT_THROW(ReopenSitting(folder), std::system_error);
    EXPECT_EQ(ReadFileBytes(folder / kJournalFileName), before);
}

} // namespace
} // namespace tirvald
