// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingsFollower.h"

#include "JournalText.h"
#include "TestBuilder.h"
#include "TestFiles.h"
#include "files/Windows1251.h"
#include "session/JournalFile.h"
#include "session/Sittings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tirvald {
namespace {

using namespace std::chrono_literals;
using test::TempDir;
using test::WriteFileText;

// The stream is a temporary, so it is flushed and closed at the end of this statement and the
// bytes are on disk before the next read or Refresh looks at the file.
void Append(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// What a reading holds, in one line that compares and prints.
std::string Summary(const JournalReading& reading) {
    // The damage kind and the damaged record's number always lead, so two readings that differ
    // only there still give different summaries.
    std::string text = std::to_string(static_cast<int>(reading.damage)) + '#' + std::to_string(reading.damagedRecord);
    // A reading with no sitting summarises to its damage part alone.
    if (const auto& sitting = reading.sitting) {
        text += " whole=" + std::to_string(sitting->wholeLength) + " shown=" + std::to_string(sitting->shown) +
                " answered=" + std::to_string(sitting->AnsweredCount()) +
                " end=" + std::to_string(static_cast<int>(sitting->end)) +
                " entries=" + (sitting->entries ? sitting->entries->name : "none") +
                " moves=" + std::to_string(sitting->moves.size());
        // Each question's elapsed seconds are appended in order, so a difference in any one
        // question's time shows in the comparison.
        for (const QuestionProgress& question : sitting->questions) {
            text += ' ' + std::to_string(question.elapsed);
        }
    }
    return text;
}

// For every prefix of each journal and every split point inside it, reading in two calls must give
// the same summary as one ReadJournal of that prefix, including the empty prefix and a split of
// zero bytes.
TEST(JournalReaderTest, ReadingOnFromTheWholeRecordsAgreesWithReadingAtOnce) {
    const std::string records =
        test::StartedJournal() + test::JournalLine("moved st-07") + test::JournalLine("answer 1 00000001");
    struct Tail {
        const char* name;
        std::string bytes;
        // What ReadJournal of the whole journal is expected to report: an unfinished or badly
        // summed last record is not damage, while a bad record followed by a good one is.
        bool damaged; // read whole
    };
    const std::vector<Tail> tails = {
        {"clean", "", false},
        {"torn last record", test::JournalLine("left 1 3").substr(0, 12), false},
        {"last record of a wrong checksum", "00000000 left 1 3\n", false},
        {"damage before a later record", "00000000 left 1 3\n" + test::JournalLine("shown 2"), true},
        // The right number, written in capitals, which no program writes.
        {"checksum in capitals before a later record", "46D8C6BA left 1 3\n" + test::JournalLine("shown 2"), true},
    };
    for (const Tail& tail : tails) {
        const std::string journal = records + tail.bytes;
        EXPECT_EQ(ReadJournal(journal).IsDamaged(), tail.damaged) << tail.name;
        // The `<=` bounds include the full journal as the last prefix and let `split` reach
        // `length`, so one case reads everything in the first call.
        for (std::size_t length = 0; length <= journal.size(); ++length) {
            const std::string_view prefix = std::string_view(journal).substr(0, length);
            const std::string whole = Summary(ReadJournal(prefix));
            for (std::size_t split = 0; split <= length; ++split) {
                JournalReader reader;
                reader.Read(prefix.substr(0, split));
                // The second call starts at WholeLength(), not at `split`, so the bytes of a
                // record torn by the first call are given again in full; WholeLength() never
                // exceeds what was read, so the substr stays in range.
                reader.Read(prefix.substr(reader.WholeLength()));
                // Reading() is called on an rvalue and takes the reader's result; the reader is
                // not used after it.
                ASSERT_EQ(Summary(std::move(reader).Reading()), whole)
                    << tail.name << ", " << length << " bytes read as " << split << " and the rest";
            }
        }
    }
}

// A sittings folder with a sitting or several, followed as a proctor does.
class SittingsFollowerTest : public testing::Test {
protected:
    // Writes the journal under its own folder beneath the root and returns the journal's path, for
    // tests that append to or rewrite it.
    std::filesystem::path Sitting(const std::string& name, std::string_view journal) {
        const std::filesystem::path folder = m_root / name;
        std::filesystem::create_directories(folder);
        WriteFileText(folder / kJournalFileName, journal);
        return folder / kJournalFileName;
    }

    // Records a failure when the follower does not list exactly one sitting, then returns the
    // first in the list.
    const FollowedSitting& Only() {
        EXPECT_EQ(m_follower.Sittings().size(), 1U);
        return m_follower.Sittings().front();
    }

    // m_root is declared before m_follower, so the folder exists before the follower is built over
    // its path.
    TempDir m_root;
    SittingsFollower m_follower{m_root.Path()};
    // Tests pass m_start plus an offset to Refresh as the current time, so silence is simulated
    // rather than waited for.
    const WallClock::time_point m_start = WallClock::now();
};

TEST_F(SittingsFollowerTest, EveryStateAsTheJournalAndItsSilenceTellIt) {
    struct Case {
        const char* name;
        std::string tail; // after a started sitting
        std::chrono::seconds silence;
        bool held;
        FollowedState expected;
    };
    const std::vector<Case> cases = {
        {"a record just now", "", 0s, false, FollowedState::Running},
        {"silent for a while", "", 16s, false, FollowedState::Silent},
        {"silent long, not held", "", 31s, false, FollowedState::Interrupted},
        {"silent long, held", "", 31s, true, FollowedState::Silent},
        {"abandoned", test::JournalLine("abandoned"), 31s, false, FollowedState::Abandoned},
        {"reopened after abandoned", test::JournalLine("abandoned") + test::JournalLine("reopened"), 31s, false,
         FollowedState::Interrupted},
        {"finished long ago", test::JournalLine("finished -"), 600s, false, FollowedState::Finished},
        {"damaged record", "00000000 shown 2\n" + test::JournalLine("shown 2"), 0s, false, FollowedState::Damaged},
    };
    // Each case gets its own folder and follower, so no state carries from one case to the next.
    for (const Case& c : cases) {
        const TempDir root;
        const std::filesystem::path journal = root / "20261217T100000Z-st-01-42" / kJournalFileName;
        std::filesystem::create_directories(journal.parent_path());
        WriteFileText(journal, test::StartedJournal() + c.tail);
        // While `holder` keeps the journal open through a JournalFile, a silence of 31 s reads as
        // Silent instead of Interrupted.
        const std::unique_ptr<JournalFile> holder = c.held ? JournalFile::Open(journal) : nullptr;
        SittingsFollower follower(root.Path());
        // Refreshing at a time `silence` ahead makes the last record look that many seconds old.
        follower.Refresh(WallClock::now() + c.silence);
        ASSERT_EQ(follower.Sittings().size(), 1U) << c.name;
        const FollowedSitting& sitting = follower.Sittings().front();
        EXPECT_EQ(sitting.state, c.expected) << c.name;
        // A damaged journal names its first bad record, the one after the started sitting's.
        const bool damaged = c.expected == FollowedState::Damaged;
        const std::string started = test::StartedJournal();
        EXPECT_EQ(sitting.journal.GetProblem(), damaged ? JournalProblem::DamagedRecord : JournalProblem::None)
            << c.name;
        // The bad record is numbered one past the started journal's line count, so records are
        // counted by line from 1; an undamaged journal reports 0.
        EXPECT_EQ(sitting.journal.GetReader().DamagedRecord(),
                  damaged ? std::count(started.begin(), started.end(), '\n') + 1 : 0)
            << c.name;
        // Every state, damaged and abandoned included, still replays the records read: the entries
        // and one answer from the started journal.
        ASSERT_NE(sitting.Replay(), nullptr) << c.name;
        EXPECT_EQ(sitting.Replay()->entries->name, "Ivanova") << c.name;
        EXPECT_EQ(sitting.Replay()->AnsweredCount(), 1) << c.name;
    }
}

TEST_F(SittingsFollowerTest, ReadsOnlyWhatWasAppendedAndTakesGrowthForASignOfLife) {
    const std::filesystem::path journal = Sitting("20261217T100000Z-st-01-42", test::StartedJournal());
    m_follower.Refresh(m_start);
    EXPECT_EQ(Only().Replay()->AnsweredCount(), 1);

    // Nothing new: nothing changed, and silence grows.
    EXPECT_TRUE(m_follower.Refresh(m_start + 1s).changed.empty());
    // Passing the silence threshold changes the state with no new bytes, and that too lists
    // sitting 0 as changed.
    EXPECT_EQ(m_follower.Refresh(m_start + 20s).changed, std::vector<std::size_t>{0});
    EXPECT_EQ(Only().state, FollowedState::Silent);

    // The bytes read before are not read again: damage put into them in place goes unseen, while the
    // record appended after them is taken, and the sitting runs again.
    std::string bytes = test::ReadFileBytes(journal);
    // Eight bytes past "entries" is the first letter of the name, so this overwrites a byte the
    // follower has already read, and the file keeps its length.
    bytes[bytes.find("entries") + 8] = 'X';
    WriteFileText(journal, bytes);
    Append(journal, test::JournalLine("answer 1 00000004"));
    EXPECT_EQ(m_follower.Refresh(m_start + 21s).changed, std::vector<std::size_t>{0});
    EXPECT_EQ(Only().state, FollowedState::Running);
    EXPECT_EQ(Only().Replay()->AnsweredCount(), 2);
    // The name read before is kept, which shows the follower went on from its old length rather
    // than rereading from the start.
    EXPECT_EQ(Only().Replay()->entries->name, "Ivanova");

    // A record half written waits for the rest.
    const std::string next = test::JournalLine("left 1 9");
    // Only the first 7 bytes of the record are written, so question 1 keeps the elapsed time it
    // had and no problem is reported.
    Append(journal, next.substr(0, 7));
    m_follower.Refresh(m_start + 22s);
    EXPECT_EQ(Only().Replay()->questions[1].elapsed, 1);
    Append(journal, next.substr(7));
    m_follower.Refresh(m_start + 23s);
    EXPECT_EQ(Only().Replay()->questions[1].elapsed, 9);
    EXPECT_EQ(Only().journal.GetProblem(), JournalProblem::None);
}

TEST_F(SittingsFollowerTest, AJournalCutBackOrReplacedIsReadAnew) {
    const std::filesystem::path journal =
        Sitting("20261217T100000Z-st-01-42", test::StartedJournal() + test::JournalLine("answer 1 00000001"));
    m_follower.Refresh(m_start);
    // One answer comes from the started journal and one from the appended record.
    ASSERT_EQ(Only().Replay()->AnsweredCount(), 2);

    // The rewritten journal is shorter than what was read, so it is read again from its start: the
    // new name, and none of the old answers.
    WriteFileText(journal, test::JournalHeader() + test::JournalLine("entries Petrov 9B -"));
    m_follower.Refresh(m_start + 1s);
    EXPECT_EQ(Only().Replay()->entries->name, "Petrov");
    EXPECT_EQ(Only().Replay()->AnsweredCount(), 0);

    // Another file renamed over it, longer than the one read: told by its identity, not its size.
    const std::filesystem::path other = journal.parent_path() / "new";
    WriteFileText(other, test::JournalHeader() + test::JournalLine("entries Sidorova 9C -") +
                             test::JournalLine("shown 0") + test::JournalLine("answer 0 00000001") +
                             test::JournalLine("shown 1") + test::JournalLine("answer 1 00000001"));
    // The new file has two answers and is longer than the journal read before, so its length alone
    // would not tell it apart.
    std::filesystem::rename(other, journal);
    m_follower.Refresh(m_start + 2s);
    EXPECT_EQ(Only().Replay()->entries->name, "Sidorova");
    EXPECT_EQ(Only().Replay()->AnsweredCount(), 2);
}

TEST_F(SittingsFollowerTest, AMovedSittingGoesOnAtTheStationItMovedTo) {
    Sitting("20261217T100000Z-st-01-42", test::StartedJournal() + test::JournalLine("resumed") +
                                             test::JournalLine("moved st-07") + test::JournalLine("resumed") +
                                             test::JournalLine("moved st-09%2db"));
    m_follower.Refresh(m_start);
    // The station is the last move's target; "%2d" in the record comes out as "-" in the name.
    EXPECT_EQ(Only().Station(), "st-09-b");
    EXPECT_EQ(Only().Replay()->moves, (std::vector<std::string>{"st-07", "st-09-b"}));
    // The header's host stays the station the sitting began on, whatever the moves.
    EXPECT_EQ(Only().Replay()->header.host, "st-01");
}

TEST_F(SittingsFollowerTest, TimeLeftComesFromTheScriptTheJournalNames) {
    // Two questions of 60 and 45 seconds, doubled by extra time.
    const test::ScriptFile script(
        test::Chunks({"<тест>\n<вопрос код=10 время=1м баллы=2 тип=один>\nA\n"
                      "<ответ верно>4</ответ>\n<ответ>5</ответ>\n</вопрос>\n"
                      "<вопрос код=11 время=45с баллы=3 тип=один>\nB\n"
                      "<ответ верно>2</ответ>\n<ответ>3</ответ>\n</вопрос>\n</тест>\n"_cp1251}));
    // The header names the script by its path and by a hash of its bytes, so the follower can load
    // it and check it is the same script.
    const std::string header = test::JournalHeader("st-01", HashScriptBytes(test::ReadFileBytes(script.GetPath())),
                                                   script.GetPath().string(), 100, "1:11,0:10");
    Sitting("20261217T100000Z-st-01-42", header + test::JournalLine("entries A B C") + test::JournalLine("shown 0") +
                                             test::JournalLine("elapsed 0 30") + test::JournalLine("left 0 30") +
                                             test::JournalLine("shown 1") + test::JournalLine("elapsed 1 20"));
    m_follower.Refresh(m_start);
    // Used time is the sum of the elapsed records, 30 + 20.
    EXPECT_EQ(Only().UsedSeconds(), 50);
    // 90 - 30 of the first in the order, 120 - 20 of the second.
    EXPECT_EQ(Only().secondsLeft, std::optional<int>(160));
    ASSERT_NE(Only().script, nullptr);

    Append(Only().journal.GetPath(), test::JournalLine("answer 1 00000002"));
    m_follower.Refresh(m_start + 1s);
    // Answering the second question in the order drops its 100 s left, leaving the first
    // question's 60.
    EXPECT_EQ(Only().secondsLeft, std::optional<int>(60));

    // A script that is not where the journal says, or not of its bytes, gives no time left.
    Sitting("20261217T100001Z-st-02-43", test::StartedJournal());
    m_follower.Refresh(m_start + 2s);
    // The list is ordered by folder name; this later folder is at index 1 and its header names no
    // script that can be loaded.
    EXPECT_FALSE(m_follower.Sittings()[1].secondsLeft.has_value());
    EXPECT_EQ(m_follower.Sittings()[1].UsedSeconds(), 6);
}

TEST_F(SittingsFollowerTest, SittingsThatComeAndGoChangeTheListAndKeepWhatWasRead) {
    Sitting("20261217T100000Z-st-01-42", test::StartedJournal());
    Sitting("20261217T100200Z-st-03-44", test::StartedJournal());
    // The first Refresh finds both folders; the second finds none new, so the list is reported
    // unchanged.
    EXPECT_TRUE(m_follower.Refresh(m_start).listChanged);
    EXPECT_FALSE(m_follower.Refresh(m_start + 1s).listChanged);

    const std::filesystem::path middle = Sitting("20261217T100100Z-st-02-43", test::JournalHeader());
    const FollowedChanges changes = m_follower.Refresh(m_start + 2s);
    EXPECT_TRUE(changes.listChanged);
    ASSERT_EQ(m_follower.Sittings().size(), 3U);
    // The new folder sorts between the two already listed and takes index 1; the sitting it pushes
    // to index 2 keeps its answer.
    EXPECT_EQ(m_follower.Sittings()[1].folder, middle.parent_path());
    // A journal holding only a header replays with no entries yet.
    EXPECT_FALSE(m_follower.Sittings()[1].Replay()->entries.has_value());
    EXPECT_EQ(m_follower.Sittings()[2].Replay()->AnsweredCount(), 1);

    std::filesystem::remove_all(m_root / "20261217T100000Z-st-01-42");
    // A removed folder drops out of the list and is reported as a list change.
    EXPECT_TRUE(m_follower.Refresh(m_start + 3s).listChanged);
    EXPECT_EQ(m_follower.Sittings().size(), 2U);
}

} // namespace
} // namespace tirvald
