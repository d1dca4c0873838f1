// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/SittingsFolder.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// The start of a sitting: a new one, or an interrupted one of the same script taken up again. The rules
// live here; the questions to the person at the computer go through SittingQuestions, which the program
// fills with its message boxes and tests with their answers.

// An interrupted sitting as an offer names it.
struct InterruptedOffer {
    std::string folderName; // its start time comes first
    ParticipantEntries entries;
    int answered = 0;
    int questions = 0;
};

enum class OfferReply {
    Resume,    // the sitting at OfferChoice::index goes on
    StartAnew, // a new sitting, once confirmed
    Dismissed, // the offer was closed: nothing changes, and no sitting opens
};

struct OfferChoice {
    OfferReply reply = OfferReply::Dismissed;
    std::size_t index = 0;
};

// What the person at the computer is told.
enum class SittingNotice {
    SittingsFolderUnusable, // the test is taken without a journal
    RunningElsewhere,       // a sitting of this script goes on in another program on this computer
    CannotResume,           // an interrupted sitting's journal is damaged or does not fit the test: left as it is
    JournalUnwritable,      // the chosen sitting's journal cannot be written here: it is left as it is
    ChangedMeanwhile,       // another program took the chosen sitting up or closed it meanwhile
    JournalPassedOver,      // a journal larger than a sitting of the test can write is not read
};

struct SittingNote {
    SittingNotice notice = SittingNotice::RunningElsewhere;
    // The sittings folder, or the name of a sitting's folder; empty for RunningElsewhere.
    std::string subject;
    // Why, in the words of the system, for a log; empty where the notice or the fields below say it.
    std::string reason;
    // The system's error (an errno value) that `reason` words, where the notice comes of one.
    int systemError = 0;
    // With CannotResume: why, and the damaged record's line number (0 unless DamagedRecord).
    JournalProblem journalProblem = JournalProblem::None;
    int damagedRecord = 0;
    // With JournalPassedOver: the journal's size.
    std::uint64_t journalBytes = 0;
};

struct SittingQuestions {
    // Offers the interrupted sittings, newest first. `resumeByDefault` is false where the computer
    // may be shared: several are offered, or the one offered is not the last participant's here.
    std::function<OfferChoice(const std::vector<InterruptedOffer>& offers, bool resumeByDefault)> offer;
    // Whether the offered sittings of this station are to be given up for a new one: they can then not
    // go on. Not asked when all offered are other stations', which a start anew leaves as they are.
    std::function<bool(const std::vector<InterruptedOffer>& offers)> confirmStartAnew;
    std::function<void(const SittingNote& note)> tell;
};

struct SittingOptions {
    std::string scriptPath; // as the journal names the script
    std::string programVersion;
    std::string host;
    long processId = 0;
    // Extra time given for this start; none leaves a resumed sitting's own and gives a new one none.
    std::optional<int> extraTimePercent;
    // Names a new sitting's folder.
    std::function<std::chrono::system_clock::time_point()> wallClock = &std::chrono::system_clock::now;
    ExamSession::Clock clock = &std::chrono::steady_clock::now;
    // How long a sitting begun on another station must have been silent to be offered here.
    std::chrono::seconds silenceBeforeMove = kSilenceBeforeMove;
};

enum class SittingStart {
    New,
    Resumed,
    Declined,       // an offer was dismissed: the program closes
    ScriptRejected, // the script's bytes hold no test
};

struct OpenedSitting {
    SittingStart start = SittingStart::ScriptRejected;
    // None unless New or Resumed.
    std::unique_ptr<ExamSession> session;
    // The sitting's journal, none without a sittings folder; the session reports to it once the
    // program sets it as the session's sink.
    std::unique_ptr<SittingJournal> journal;
};

// Opens a sitting of `script`, read from its file and not yet changed, journalled under
// `sittingsFolder` (none when empty); a script with no test is rejected. Its one test serves every
// look at the interrupted sittings and the sitting that opens. An interrupted sitting of the script on this host is
// offered, and one whose station stopped (its journal silent for options.silenceBeforeMove), which then moves here; it
// is taken up or given up only once its journal is held and read again, so that one another program finished or took up
// meanwhile is never cut, taken twice or marked. Nothing but a confirmed start anew marks a sitting abandoned.
OpenedSitting OpenSitting(ScriptTest script, const std::filesystem::path& sittingsFolder, const SittingOptions& options,
                          const SittingQuestions& ask);

// The most bytes a journal of a sitting of `test` can hold: a question's clock writes a record a second
// at most, and a participant's keys a few more; none is larger than kMaxJournalBytes.
std::uint64_t JournalLimitFor(const CTest& test);

} // namespace tirvald
