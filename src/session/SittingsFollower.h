// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SystemFiles.h"
#include "session/SittingJournal.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tirvald {

// A sittings folder watched as its sittings go on, possibly from other computers through a shared
// folder: each round lists the folder and reads of each journal only the bytes appended since the
// round before, so that a round costs little however long the journals are, and what is kept per
// sitting is its state (a few numbers per question), never its journal's bytes.

using WallClock = std::chrono::system_clock;

// How a sitting stands, as its journal and the time since its last record tell.
enum class FollowedState {
    Running,     // a record came within kSilentAfter
    Silent,      // no record for longer, but its program may still be there (its journal is held)
    Interrupted, // silent for kInterruptedAfter and not held: it can go on, here or at another station
    Finished,
    Abandoned,
    Damaged, // a record inside the journal is damaged, or the journal cannot be what a sitting writes
};

// A running sitting writes at least every few seconds (the elapsed time of its question); this long
// without a record is a sign that something is wrong.
inline constexpr std::chrono::seconds kSilentAfter{15};
// This long without a record, and with nobody holding the journal, the program is gone.
inline constexpr std::chrono::seconds kInterruptedAfter{30};

// The state of an open sitting last heard of at `lastRecord`, at `now`. `held` is asked only when the
// answer matters: a lock probe costs a call to the file server.
template <typename IsHeld>
FollowedState OpenSittingState(WallClock::time_point lastRecord, WallClock::time_point now, IsHeld held) {
    const auto silence = now - lastRecord;
    if (silence <= kSilentAfter) {
        return FollowedState::Running;
    }
    return silence < kInterruptedAfter || held() ? FollowedState::Silent : FollowedState::Interrupted;
}

// Follows one journal: each call reads only what was appended since the call before.
class JournalFollower {
public:
    explicit JournalFollower(std::filesystem::path path);

    // Reads what was appended since the last call, opening the journal through `folder`, which holds
    // a folder above it. A journal cut back below the records read, or another file put in its place,
    // is read anew from its start. True when its records changed.
    bool Follow(WallClock::time_point now, const system_files::HeldFolder& folder);

    const std::filesystem::path& GetPath() const { return m_path; }
    const JournalReader& GetReader() const { return m_reader; }
    // What was read; none before a whole header.
    const SittingReplay* GetReplay() const { return m_reader.Sitting() ? &*m_reader.Sitting() : nullptr; }
    // Why the journal cannot be read on: a damaged record (the reader's DamagedRecord() tells which),
    // or more bytes than a sitting writes; None while it can.
    JournalProblem GetProblem() const;
    // When the journal last grew as far as this follower knows: the first call takes the file's own
    // time of change (never later than now), later ones the time of the call that saw it grow.
    std::optional<WallClock::time_point> GetLastRecord() const { return m_lastRecord; }

private:
    std::filesystem::path m_path;
    JournalReader m_reader;
    std::uint64_t m_identity = 0;
    std::uint64_t m_size = 0; // as the last call found it, a torn last record included
    std::optional<WallClock::time_point> m_lastRecord;
    bool m_tooLarge = false;
};

// What a question of a script tells a proctor, by its place in the script.
struct ScriptQuestionFacts {
    int timeLimit = 0;
    int answerCount = 0;
};

struct FollowedSitting {
    explicit FollowedSitting(const std::filesystem::path& sittingFolder);

    std::filesystem::path folder;
    std::string name; // the folder's name: start time, host, process id
    JournalFollower journal;
    FollowedState state = FollowedState::Running;
    // The seconds its open questions have left, when its script could be read.
    std::optional<int> secondsLeft;
    // The script's questions by their place in the script, when it could be read.
    const std::vector<ScriptQuestionFacts>* script = nullptr;

    const SittingReplay* Replay() const { return journal.GetReplay(); }
    // Where it goes on now: the last station it moved to, else the one that started it.
    std::string Station() const;
    int UsedSeconds() const;
};

struct FollowedChanges {
    // The sittings came or went: the list is another one.
    bool listChanged = false;
    // Indexes into Sittings() of those whose records or state changed (all of them when the list did).
    std::vector<std::size_t> changed;
};

class SittingsFollower {
public:
    explicit SittingsFollower(std::filesystem::path root);

    // One round: lists the folder and follows every journal in it, reading only new bytes.
    FollowedChanges Refresh(WallClock::time_point now = WallClock::now());

    const std::filesystem::path& GetRoot() const { return m_root; }
    // Oldest first.
    const std::vector<FollowedSitting>& Sittings() const { return m_sittings; }

private:
    // Reads the state of `sitting` at `now`; true when it changed.
    bool UpdateState(FollowedSitting& sitting, WallClock::time_point now);
    const std::vector<ScriptQuestionFacts>* ScriptOf(const SittingReplay& replay);

    std::filesystem::path m_root;
    std::vector<FollowedSitting> m_sittings;
    // By script hash, read once: none when the script a journal names cannot be read as that script.
    std::map<std::uint64_t, std::optional<std::vector<ScriptQuestionFacts>>> m_scripts;
};

} // namespace tirvald
