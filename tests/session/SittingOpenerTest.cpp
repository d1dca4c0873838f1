// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingOpener.h"

#include "TestFiles.h"
#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "files/Windows1251.h"
#include "model/Random.h"
#include "session/JournalFile.h"
#include "session/Sittings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tirvald {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileText;

constexpr const char* kHost = "lab";

// The bytes of a script file of three questions of a minute; `variant` makes another script.
std::string ScriptBytes(int variant = 0) {
    // Codes run from 1 + variant to 3 + variant, so variant 1 gives codes 2, 3 and 4 and bytes
    // unlike variant 0's; a sitting stored with script 1 is then of another script, which
    // OtherScriptOrHostNotOffered relies on.
    std::vector<std::string> chunks{std::string("<тест>"_cp1251)};
    for (int code = 1; code <= 3; ++code) {
        chunks.push_back(std::string("<вопрос код="_cp1251) + std::to_string(code + variant) +
                         std::string(" время=1м баллы=1 тип=один>Вопрос?<ответ верно>Да</ответ>"
                                     "<ответ>Нет</ответ></вопрос>"_cp1251));
    }
    chunks.emplace_back("</тест>"_cp1251);
    // The seed is fixed so that a variant yields the same bytes on every call: Store hashes one
    // call's bytes into a journal header, and OpenSitting is later given the bytes of a separate
    // call.
    RandomEngine random(1);
    return ScrambleStrings(chunks, random);
}

// `bytes` as the program reads them from a script file.
ScriptTest ReadAsScript(const std::string& bytes) {
    // The bytes go through a real file so that they reach the test the same way a script on disk
    // does.
    TempDir folder;
    WriteFileText(folder / "script.tst", bytes);
    return ReadScriptTest(folder / "script.tst");
}

// Only the name varies; two sittings with different names count as different participants, as
// AnotherParticipantSatHereSince needs.
ParticipantEntries Entries(const std::string& name) {
    return {name, "group", "1"};
}

// A sitting in the folder, `minute` minutes into the day, as a program left it.
struct StoredSitting {
    // Start time is this many minutes after the clock's epoch, so a larger value is a newer
    // sitting; offers list the newest first.
    int minute;
    // "open", "torn" (open, its last record cut short), "damaged", "finished", "abandoned", "running"
    // (open, and its journal held by another program), "huge" (open, larger than a sitting can write),
    // "moved here" (open, begun on `host` and moved to this one since).
    std::string state;
    std::string participant = "A";
    int script = 0;
    std::string host = kHost;
    // How long since its journal last changed.
    int silentSeconds = 0;
};

// Writes a real journal through SittingJournal, reshapes its bytes according to `state`, then
// backdates its modification time. Returns the sitting's folder.
std::filesystem::path Store(const std::filesystem::path& root, const StoredSitting& stored) {
    const auto start = std::chrono::system_clock::time_point{} + std::chrono::minutes(stored.minute);
    // The host is written into the folder and into the journal header below, and that is how a
    // sitting is told to be another station's.
    const auto folder = CreateSittingFolder(root, start, stored.host, 7);
    const std::string script = ScriptBytes(stored.script);
    // The test is loaded from the same bytes that are hashed into the header, so the stored
    // journal matches the script OpenSitting is later given for variant 0.
    const auto test = LoadTestWithDiagnostics(UnscrambleStrings(script)).test;
    {
        SittingJournal journal(
            *test, [&folder] { return JournalFile::Create(folder / kJournalFileName); },
            MakeJournalHeader(*test, "1", HashScriptBytes(script), "x.tst", stored.host));
        // Each stored sitting has entries, question 0 answered with choice 1 and question 1 shown;
        // a resumed sitting is checked for an answered question 0.
        journal.OnEntriesSet(Entries(stored.participant));
        journal.OnQuestionShown(0);
        journal.OnAnswerRecorded(0, 1);
        journal.OnQuestionShown(1);
        if (stored.state == "finished") {
            // Finishing is recorded with no report.
            journal.OnReportWritten(std::nullopt);
        }
        if (stored.state == "abandoned") {
            journal.MarkAbandoned();
        }
    }
    const auto path = folder / kJournalFileName;
    std::string bytes = ReadFileBytes(path);
    // Appends a fragment with no line end: the last whole record stays the same, and the opener is
    // expected to cut the fragment before it writes.
    if (stored.state == "torn") {
        WriteFileText(path, bytes + "0123abcd answ");
    }
    if (stored.state == "damaged") {
        // The first occurrence of "answer" is always present, because an answer was recorded
        // above; one letter is changed in place, so the length is kept but the record differs from
        // what was written.
        bytes[bytes.find("answer")] = 'A';
        WriteFileText(path, bytes);
    }
    if (stored.state == "huge") {
        // Grows the file to one byte past the limit for this test; the added bytes are zeros.
        std::filesystem::resize_file(path, JournalLimitFor(*test) + 1);
    }
    if (stored.state == "moved here") {
        // Appends a resumption followed by a record that names this station, as a sitting begun on
        // `host` and carried on here would leave.
        WriteFileText(path, bytes + JournalRecordLine("resumed") + JournalRecordLine(std::string("moved ") + kHost));
    }
    // The opener judges by this time whether another station is still writing. The cases treat 10
    // and 29 seconds as still writing and 40 as stopped.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::seconds(stored.silentSeconds));
    return folder;
}

// What another program does to the first stored sitting while the offer is on screen.
enum class Meanwhile { Nothing, FinishesIt, TakesItUp, ClaimsIt };

// The person at the computer, answering from a list, and what the program asked and told them.
struct Person {
    // One reply per offer, in order; see the lambda below for what happens when they run out.
    std::vector<OfferChoice> replies;
    // The answer given each time the opener asks to confirm giving sittings up.
    bool confirms = true;
    // Runs once, inside the first offer, after it has been recorded and before a reply is
    // returned; this is how a change made while the offer is on screen is simulated.
    std::function<void()> whileFirstOffered;

    // One entry per offer shown, in the order shown.
    std::vector<std::vector<std::string>> offers; // the folders offered each time
    // For each offer, whether Yes was the default.
    std::vector<bool> defaults;
    std::vector<SittingNotice> told;
    int confirmations = 0;

    // Returns three callbacks: the offer, the confirmation and the notice. They capture `this`, so
    // the Person must outlive the call to OpenSitting that uses them.
    SittingQuestions Questions() {
        return {[this](const std::vector<InterruptedOffer>& offered, bool resumeByDefault) {
                    std::vector<std::string> names;
                    for (const InterruptedOffer& offer : offered) {
                        names.push_back(offer.folderName);
                    }
                    offers.push_back(names);
                    defaults.push_back(resumeByDefault);
                    // Checked after the push, so it fires during the first offer only.
                    if (offers.size() == 1 && whileFirstOffered) {
                        whileFirstOffered();
                    }
                    // Out of answers: the offer is closed.
                    return offers.size() <= replies.size() ? replies[offers.size() - 1] : OfferChoice{};
                },
                [this](const std::vector<InterruptedOffer>&) {
                    ++confirmations;
                    return confirms;
                },
                [this](const SittingNote& note) { told.push_back(note.notice); }};
    }
};

// The kind of the last whole record of a journal; "=" when the journal is as it was stored.
std::string LastRecord(const std::string& bytes, const std::string& before) {
    // Comparing the whole bytes tells an untouched journal from one whose last record only happens
    // to be of the same kind.
    if (bytes == before) {
        return "=";
    }
    // Anything after the last line end, such as a torn fragment, is ignored.
    const std::size_t end = bytes.rfind('\n');
    // With a single line, rfind returns npos and adding 1 wraps it to 0, so the line starts at the
    // beginning.
    const std::size_t start = bytes.rfind('\n', end - 1) + 1;
    // Each line has a fixed 9-character prefix before its record kind.
    const std::string body = bytes.substr(start + 9, end - start - 9);
    // The kind is the first word; "finished -" gives "finished" and "moved lab" gives "moved".
    return body.substr(0, body.find(' '));
}

// The index picks among the sittings of the offer, in offered order; 0 is the first shown.
constexpr OfferChoice kResume{OfferReply::Resume, 0};
constexpr OfferChoice kAnew{OfferReply::StartAnew, 0};
constexpr OfferChoice kClose{OfferReply::Dismissed, 0};

// One row of the policy table. Stored sittings are written in order, and every index below refers
// to that order.
struct PolicyCase {
    const char* name;
    std::vector<StoredSitting> stored;
    std::vector<OfferChoice> replies;
    bool confirms;
    Meanwhile meanwhile;
    // Declined and ScriptRejected open no session; New and Resumed open one.
    SittingStart start;
    // For each offer, the stored sittings offered, by index.
    std::vector<std::vector<int>> offers;
    // Whether the first offer had Yes by default.
    bool resumeByDefault;
    // Every notice the person was told, in order.
    std::vector<SittingNotice> told;
    // The last record of each stored journal afterwards, "=" for untouched.
    std::vector<std::string> lastRecords;
};

// Lets gtest show a failing case by its name instead of dumping its bytes.
void PrintTo(const PolicyCase& policyCase, std::ostream* out) {
    *out << policyCase.name;
}

class SittingOpenerTest : public testing::TestWithParam<PolicyCase> {};

TEST_P(SittingOpenerTest, OffersChoosesAndHoldsBeforeChanging) {
    const PolicyCase& c = GetParam();
    TempDir root;
    std::vector<std::filesystem::path> folders;
    std::vector<std::string> before;
    // Each handle opened here stays open until the test ends, which is how the opener is shown a
    // journal that another program is running.
    std::vector<std::unique_ptr<JournalFile>> heldElsewhere;
    for (const StoredSitting& stored : c.stored) {
        folders.push_back(Store(root.Path(), stored));
        before.push_back(ReadFileBytes(folders.back() / kJournalFileName));
        if (stored.state == "running") {
            heldElsewhere.push_back(JournalFile::Open(folders.back() / kJournalFileName));
        }
    }
    // The hook starts empty and is set below only when something is to happen meanwhile.
    Person person{c.replies, c.confirms, nullptr, {}, {}, {}, 0};
    std::string writtenMeanwhile;
    if (c.meanwhile != Meanwhile::Nothing) {
        // Captures by reference and runs inside OpenSitting, so it changes the first journal after
        // the opener has read it.
        person.whileFirstOffered = [&] {
            const auto path = folders[0] / kJournalFileName;
            if (c.meanwhile == Meanwhile::ClaimsIt) {
                // A station whose lock this computer does not see claims the sitting as it stands.
                const std::string bytes = ReadFileBytes(path);
                // An ASSERT failure here returns from the lambda only. The claim covers the
                // sitting's whole records up to the file's current size.
                ASSERT_TRUE(ClaimJournal(folders[0], ReadJournal(bytes).sitting->wholeLength, bytes.size()));
                return;
            }
            // Written as a separate program with its own handle: a resumption and, for FinishesIt,
            // a finish.
            const auto other = JournalFile::Open(path);
            other->Append(JournalRecordLine("resumed"));
            if (c.meanwhile == Meanwhile::FinishesIt) {
                other->Append(JournalRecordLine("finished -"));
            }
            // Kept so that the opener can be checked not to have cut what was written here.
            writtenMeanwhile = ReadFileBytes(path);
        };
    }
    SittingOptions options;
    options.host = kHost;
    // The process id names the probe folder the opener makes; see
    // AProbeLeftBehindIsClearedOrPassedOver.
    options.processId = 99;
    OpenedSitting opened = OpenSitting(ReadAsScript(ScriptBytes()), root.Path(), options, person.Questions());

    EXPECT_EQ(opened.start, c.start);
    std::vector<std::vector<std::string>> expectedOffers;
    for (const std::vector<int>& offer : c.offers) {
        expectedOffers.emplace_back();
        for (const int index : offer) {
            expectedOffers.back().push_back(folders[static_cast<std::size_t>(index)].filename().string());
        }
    }
    EXPECT_EQ(person.offers, expectedOffers);
    // When nothing was offered there is no default to check.
    if (!person.defaults.empty()) {
        EXPECT_EQ(person.defaults.front(), c.resumeByDefault);
    }
    EXPECT_EQ(person.told, c.told);
    // Asked before giving up this station's sittings, never over other stations' alone.
    const bool ownOffered =
        std::any_of(c.stored.begin(), c.stored.end(), [](const StoredSitting& stored) { return stored.host == kHost; });
    EXPECT_EQ(person.confirmations > 0,
              ownOffered && c.replies.size() > 0 && c.replies.front().reply == OfferReply::StartAnew);
    // A session and a journal come together, or neither does.
    const bool opens = c.start == SittingStart::New || c.start == SittingStart::Resumed;
    EXPECT_EQ(opened.session != nullptr, opens);
    EXPECT_EQ(opened.journal != nullptr, opens);
    // The resumed session must carry the stored entries and question 0's answer.
    if (opened.start == SittingStart::Resumed) {
        EXPECT_TRUE(opened.session->HasEntries());
        EXPECT_TRUE(opened.session->GetTest().GetQuestion(0)->IsAnswered());
    }
    // Each journal is checked: its last whole record, no loss of what was written meanwhile, and
    // no damage unless it was stored damaged or huge.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(folders[i].filename().string());
        const std::string after = ReadFileBytes(folders[i] / kJournalFileName);
        EXPECT_EQ(LastRecord(after, before[i]), c.lastRecords[i]);
        // What another program wrote meanwhile is never cut.
        if (i == 0 && !writtenMeanwhile.empty()) {
            EXPECT_EQ(after.substr(0, writtenMeanwhile.size()), writtenMeanwhile);
        }
        // Whatever was added went on from the whole records: the journal reads without damage.
        if (c.stored[i].state != "damaged" && c.stored[i].state != "huge") {
            EXPECT_FALSE(ReadJournal(after).IsDamaged());
        }
    }
}

using N = SittingNotice;
using S = SittingStart;

// Rows give the name, the stored sittings, the replies, the confirmation, what happens meanwhile,
// the expected start, the offers, the first default, the notices and the last records. In
// SeveralPickedByName, the sittings at minutes 1, 3 and 2 are offered newest first as {1, 2, 0};
// the reply Resume 1 picks the second offered, stored index 2, so only its journal ends with
// "resumed". In ClaimedMeanwhileByAnotherStationNotTaken, the claim made during the first offer
// brings a second offer and a ChangedMeanwhile notice, and the closing reply leaves the journal
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Policy, SittingOpenerTest,
    testing::Values(
        PolicyCase{"NoneInterrupted",
                   {{1, "finished"}, {2, "abandoned"}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {},
                   {"=", "="}},
        PolicyCase{
            "OneResumed", {{1, "open"}}, {kResume}, true, Meanwhile::Nothing, S::Resumed, {{0}}, true, {}, {"resumed"}},
        PolicyCase{"OneClosedStaysInterrupted",
                   {{1, "open"}},
                   {kClose},
                   true,
                   Meanwhile::Nothing,
                   S::Declined,
                   {{0}},
                   true,
                   {},
                   {"="}},
        PolicyCase{"OneGivenUpOnceConfirmed",
                   {{1, "open"}},
                   {kAnew},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {{0}},
                   true,
                   {},
                   {"abandoned"}},
        PolicyCase{"StartAnewNotConfirmedOffersAgain",
                   {{1, "open"}},
                   {kAnew, kClose},
                   false,
                   Meanwhile::Nothing,
                   S::Declined,
                   {{0}, {0}},
                   true,
                   {},
                   {"="}},
        // Newest first; on a computer several people use, no answer is the default.
        PolicyCase{"SeveralPickedByName",
                   {{1, "open", "A"}, {3, "open", "B"}, {2, "open", "C"}},
                   {{OfferReply::Resume, 1}},
                   true,
                   Meanwhile::Nothing,
                   S::Resumed,
                   {{1, 2, 0}},
                   false,
                   {},
                   {"=", "=", "resumed"}},
        // A newer sitting of the same script, finished, orphans none.
        PolicyCase{"OlderThanAFinishedOne",
                   {{1, "open", "A"}, {2, "finished", "A"}},
                   {kResume},
                   true,
                   Meanwhile::Nothing,
                   S::Resumed,
                   {{0}},
                   true,
                   {},
                   {"resumed", "="}},
        PolicyCase{"AnotherParticipantSatHereSince",
                   {{1, "open", "A"}, {2, "finished", "B"}},
                   {kClose},
                   true,
                   Meanwhile::Nothing,
                   S::Declined,
                   {{0}},
                   false,
                   {},
                   {"=", "="}},
        PolicyCase{"OtherScriptOrHostNotOffered",
                   {{1, "open", "A", 1}, {2, "open", "A", 0, "lab-2"}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {},
                   {"=", "="}},
        PolicyCase{"RunningElsewhereWarnedNotOffered",
                   {{1, "running"}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {N::RunningElsewhere},
                   {"="}},
        PolicyCase{"FinishedMeanwhileNeitherCutNorTakenAgain",
                   {{1, "open"}},
                   {kResume},
                   true,
                   Meanwhile::FinishesIt,
                   S::New,
                   {{0}},
                   true,
                   {N::ChangedMeanwhile},
                   {"finished"}},
        PolicyCase{"TakenUpMeanwhileNotMarked",
                   {{1, "open"}},
                   {kAnew},
                   true,
                   Meanwhile::TakesItUp,
                   S::New,
                   {{0}},
                   true,
                   {},
                   {"resumed"}},
        PolicyCase{"TornTailCutBeforeGoingOn",
                   {{1, "torn"}},
                   {kResume},
                   true,
                   Meanwhile::Nothing,
                   S::Resumed,
                   {{0}},
                   true,
                   {},
                   {"resumed"}},
        PolicyCase{"DamagedToldAndKept",
                   {{1, "open"}, {2, "damaged"}},
                   {kClose},
                   true,
                   Meanwhile::Nothing,
                   S::Declined,
                   {{0}},
                   true,
                   {N::CannotResume},
                   {"=", "="}},
        // A sitting of a station that stopped goes on here, and the journal says where it moved.
        PolicyCase{"SilentOnAnotherStationMovesHere",
                   {{1, "open", "A", 0, "lab-2", 40}},
                   {kResume},
                   true,
                   Meanwhile::Nothing,
                   S::Resumed,
                   {{0}},
                   false,
                   {},
                   {"moved"}},
        PolicyCase{"AnotherStationStillWritingNotOffered",
                   {{1, "open", "A", 0, "lab-2", 10}, {2, "open", "B", 0, "lab-2", 29}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {},
                   {"=", "="}},
        // Held by its station, where the lock reaches here: running there, and not this station's concern.
        PolicyCase{"HeldOnAnotherStationNeitherOfferedNorWarned",
                   {{1, "running", "A", 0, "lab-2", 40}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {},
                   {"="}},
        PolicyCase{"MovedHereIsThisStationsOwnAtOnce",
                   {{1, "moved here", "A", 0, "lab-2"}},
                   {kResume},
                   true,
                   Meanwhile::Nothing,
                   S::Resumed,
                   {{0}},
                   false,
                   {},
                   {"resumed"}},
        // A new participant here gives up only this station's sittings: another station's stays to move.
        PolicyCase{"StartAnewLeavesAnotherStationsSitting",
                   {{1, "open", "A", 0, "lab-2", 40}, {2, "open", "B"}},
                   {kAnew},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {{1, 0}},
                   false,
                   {},
                   {"=", "abandoned"}},
        PolicyCase{"StartAnewOverAnotherStationsSittingAloneAsksNothing",
                   {{1, "open", "A", 0, "lab-2", 40}},
                   {kAnew},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {{0}},
                   false,
                   {},
                   {"="}},
        PolicyCase{"ClaimedMeanwhileByAnotherStationNotTaken",
                   {{1, "open", "A", 0, "lab-2", 40}},
                   {kResume},
                   true,
                   Meanwhile::ClaimsIt,
                   S::Declined,
                   {{0}, {0}},
                   false,
                   {N::ChangedMeanwhile},
                   {"="}},
        PolicyCase{"HugePassedOverWithANote",
                   {{1, "huge"}},
                   {},
                   true,
                   Meanwhile::Nothing,
                   S::New,
                   {},
                   false,
                   {N::JournalPassedOver},
                   {"="}}),
    [](const testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// The sittings path lies under a regular file, so no folder can be made there. The test is still
// taken, with a session but no journal, and the person is told once.
TEST(SittingOpenerTest, AnUnusableSittingsFolderIsToldAndTheTestTakenWithoutAJournal) {
    TempDir root;
    WriteFileText(root / "file", "not a folder");
    Person person;
    SittingOptions options;
    options.host = kHost;
    const OpenedSitting opened =
        OpenSitting(ReadAsScript(ScriptBytes()), root / "file" / "sittings", options, person.Questions());
    EXPECT_EQ(opened.start, SittingStart::New);
    ASSERT_NE(opened.session, nullptr);
    EXPECT_EQ(opened.journal, nullptr);
    EXPECT_EQ(person.told, std::vector{SittingNotice::SittingsFolderUnusable});
}

// A probe folder left by an earlier run of the same process id (on some network file systems one can be
// made but not removed) costs the sitting neither its journal nor a notice; an empty one is cleared away,
// one that cannot be removed is left as it is and no other probe stays behind.
TEST(SittingOpenerTest, AProbeLeftBehindIsClearedOrPassedOver) {
    struct Case {
        const char* name;
        bool removable;
    };
    for (const Case& c : {Case{"an empty leftover", true}, Case{"a leftover that cannot be removed", false}}) {
        SCOPED_TRACE(c.name);
        TempDir root;
        // Named after the process id given below, as the opener's own probe for this run would be.
        const std::filesystem::path leftover = root / ".probe-4242";
        std::filesystem::create_directory(leftover);
        if (!c.removable) {
            // A file inside keeps the folder from being removed as an empty one.
            WriteFileText(leftover / "kept", "x");
        }
        Person person;
        SittingOptions options;
        options.host = kHost;
        options.processId = 4242;
        const OpenedSitting opened = OpenSitting(ReadAsScript(ScriptBytes()), root.Path(), options, person.Questions());
        EXPECT_EQ(opened.start, SittingStart::New);
        EXPECT_NE(opened.journal, nullptr);
        EXPECT_TRUE(person.told.empty());
        std::vector<std::string> probes;
        // Gathers every probe left in the root after opening, so that any extra probe would also
        // show.
        for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
            if (entry.path().filename().string().starts_with(".probe")) {
                probes.push_back(entry.path().filename().string());
            }
        }
        EXPECT_EQ(probes, c.removable ? std::vector<std::string>{} : std::vector<std::string>{".probe-4242"});
    }
}

#ifndef _WIN32
// A journal that can be read but not written here (a link planted in its place) is said so, not offered
// again in the same start, and left as it is.
TEST(SittingOpenerTest, AJournalThatCannotBeWrittenIsToldAndLeft) {
    TempDir root;
    // Journal moved aside and replaced by a relative link to it; reading through the link still
    // gives the stored bytes.
    const auto folder = Store(root.Path(), {1, "open"});
    const auto path = folder / kJournalFileName;
    std::filesystem::rename(path, folder / "elsewhere");
    std::filesystem::create_symlink("elsewhere", path);
    const std::string before = ReadFileBytes(path);
    Person person{{kResume}, true, nullptr, {}, {}, {}, 0};
    SittingOptions options;
    options.host = kHost;
    const OpenedSitting opened = OpenSitting(ReadAsScript(ScriptBytes()), root.Path(), options, person.Questions());
    // The resume fails, and the start falls back to a new sitting instead of a second offer of the
    // same journal.
    EXPECT_EQ(opened.start, SittingStart::New);
    EXPECT_EQ(person.offers.size(), 1U);
    EXPECT_EQ(person.told, std::vector{SittingNotice::JournalUnwritable});
    // Read through the link, so this checks the target was not written.
    EXPECT_EQ(ReadFileBytes(path), before);
}
#endif

// Extra time given when a sitting goes on applies from then on, and a later resumption keeps it.
TEST(SittingOpenerTest, ExtraTimeGivenOnResumptionIsRecordedAndKept) {
    // One stored sitting is resumed four times in a row, and each run sees what the run before it
    // wrote.
    TempDir root;
    const auto path = Store(root.Path(), {1, "open"}) / kJournalFileName;
    SittingOptions options;
    options.host = kHost;
    struct Start {
        std::optional<int> given;
        int inForce;
        const char* lastRecord;
    };
    // 50 given is recorded; nothing given keeps 50 with no new record; 50 again adds nothing; 0 is
    // recorded and puts the percentage back to 0.
    for (const Start& start :
         {Start{50, 50, "extra"}, Start{std::nullopt, 50, "resumed"}, Start{50, 50, "resumed"}, Start{0, 0, "extra"}}) {
        // Not giving any extra time is traced as -1.
        SCOPED_TRACE(start.given.value_or(-1));
        Person person{{kResume}, true, nullptr, {}, {}, {}, 0};
        options.extraTimePercent = start.given;
        const OpenedSitting opened = OpenSitting(ReadAsScript(ScriptBytes()), root.Path(), options, person.Questions());
        ASSERT_EQ(opened.start, SittingStart::Resumed);
        EXPECT_EQ(opened.session->GetExtraTimePercent(), start.inForce);
        // Each question has a 60-second limit: 60 * (100 + 50) / 100 = 90 with 50 percent, and 60
        // with 0.
        EXPECT_EQ(opened.session->GetTest().GetQuestion(2)->GetTimeLimit(), 60 * (100 + start.inForce) / 100);
        const std::string bytes = ReadFileBytes(path);
        // Compared with an empty string, the bytes never equal it, so the last record kind is
        // always parsed.
        EXPECT_EQ(LastRecord(bytes, ""), start.lastRecord);
        EXPECT_EQ(ReadJournal(bytes).sitting->extraTimePercent, start.inForce);
    }
}

TEST(SittingOpenerTest, AJournalOfALaterFormatIsRefused) {
    const std::string header = " 1.0 0000000000000001 x.tst host 0 0:1";
    // Format numbers 1 and 2 read without damage.
    EXPECT_FALSE(ReadJournal(JournalRecordLine("tirvald-journal 1" + header)).IsDamaged());
    EXPECT_FALSE(ReadJournal(JournalRecordLine("tirvald-journal 2" + header)).IsDamaged());
    // Format 3 is read as damaged, even when a valid record follows the header.
    EXPECT_TRUE(
        ReadJournal(JournalRecordLine("tirvald-journal 3" + header) + JournalRecordLine("resumed")).IsDamaged());
}

// Bytes that hold no test stop before any folder is looked at: no session and no offer.
TEST(SittingOpenerTest, BytesWithoutATestOpenNothing) {
    Person person;
    TempDir root;
    const OpenedSitting opened = OpenSitting(ReadAsScript("not a script"), root.Path(), {}, person.Questions());
    EXPECT_EQ(opened.start, SittingStart::ScriptRejected);
    EXPECT_EQ(opened.session, nullptr);
    EXPECT_TRUE(person.offers.empty());
}

} // namespace
} // namespace tirvald
