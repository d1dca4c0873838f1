// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingsFollower.h"

#include "files/SystemFiles.h"
#include "session/JournalFile.h"
#include "session/Sittings.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

namespace tirvald {

// The follower starts with no size, identity or record time, so its first Follow call is taken as
// the first sight of the journal.
JournalFollower::JournalFollower(std::filesystem::path path)
    : m_path(std::move(path)) {}

// Too large is checked before damage because bytes past kMaxJournalBytes are never handed to the
// reader, so its damage flag would describe only the part read earlier.
JournalProblem JournalFollower::GetProblem() const {
    if (m_tooLarge) {
        return JournalProblem::TooLarge;
    }
    return m_reader.IsDamaged() ? JournalProblem::DamagedRecord : JournalProblem::None;
}

// Returns false when the file is missing, is unchanged, or has a damaged record. Returns true when
// the file was replaced, read from its start, gained whole records, changed its damage flag, or
// grew past kMaxJournalBytes.
bool JournalFollower::Follow(WallClock::time_point now, const system_files::HeldFolder& folder) {
    // Shared with the program that appends to it: a running sitting's journal is read as it grows.
    const system_files::Handle file(folder.OpenForReading(m_path, system_files::ReadSharing::AllowWriters));
    system_files::HandleStatus status;
    if (!file.IsOpen() || !system_files::GetStatus(file.Get(), status) || !status.regular) {
        // Not there yet, or not a journal: silent from when it was first looked for.
        if (!m_lastRecord) {
            m_lastRecord = now;
        }
        return false;
    }
    // On first sight nothing has yet been recorded, so the record time comes from the file itself
    // rather than from this call.
    const bool first = m_size == 0 && m_identity == 0;
    if (first) {
        const auto modified = WallClock::time_point(std::chrono::seconds(status.modifiedSeconds));
        // The time is capped at now: a file time ahead of this computer's clock would otherwise
        // date the last record in the future.
        m_lastRecord = std::min(modified, now);
    }
    // A different identity at the same path means another file was put there. It is compared only
    // after first sight, when m_identity holds the earlier file's identity.
    const bool replaced = !first && status.identity != m_identity;
    // If whole records ran to byte 1000 and the file now has 300 bytes, it was cut back and is
    // read again from byte 0.
    if (replaced || status.size < m_reader.WholeLength()) {
        // Not the journal read so far: read the one there now from its start.
        m_reader = JournalReader();
        m_tooLarge = false;
        m_size = 0;
    }
    m_identity = status.identity;
    // With nothing new to read, m_lastRecord keeps its old value, so the silence measured in
    // UpdateState grows from round to round.
    if (status.size == m_size && !replaced) {
        return false;
    }
    if (!first) {
        // Growth seen on a later round is dated by this call, not by the file's time.
        m_lastRecord = now;
    }
    // The size is stored before the limit check, so an oversized journal returns true once and
    // then false until it changes again.
    m_size = status.size;
    if (status.size > kMaxJournalBytes) {
        m_tooLarge = true;
        return true;
    }
    // Nothing after a damaged record is read, though the size and record time above are still kept
    // up to date.
    if (m_reader.IsDamaged()) {
        return false;
    }
    // From the end of the whole records on: a torn last record is read again with what completes it.
    const std::uint64_t from = m_reader.WholeLength();
    // Left unfilled: the read writes it, and a first round reads every journal whole.
    const auto wanted = static_cast<std::size_t>(status.size - from);
    const auto bytes = std::make_unique_for_overwrite<char[]>(wanted);
    std::size_t got = 0;
    // ReadAt may return fewer bytes than asked for. The loop goes on from the next offset and
    // stops at end of file or on an error, so only the bytes actually got are passed on.
    while (got < wanted) {
        const std::ptrdiff_t done = system_files::ReadAt(file.Get(), bytes.get() + got, wanted - got, from + got);
        if (done <= 0) {
            break;
        }
        got += static_cast<std::size_t>(done);
    }
    const std::size_t before = m_reader.WholeLength();
    const bool wasDamaged = m_reader.IsDamaged();
    m_reader.Read(std::string_view(bytes.get(), got));
    // A read from offset 0 went into a fresh reader, so whatever it now holds replaces what was
    // shown before.
    return m_reader.WholeLength() != before || m_reader.IsDamaged() != wasDamaged || replaced || from == 0;
}

FollowedSitting::FollowedSitting(const std::filesystem::path& sittingFolder)
    : folder(sittingFolder)
    , name(sittingFolder.filename().string())
    , journal(sittingFolder / kJournalFileName) {}

std::string FollowedSitting::Station() const {
    const SittingReplay* replay = Replay();
    if (replay == nullptr) {
        return {};
    }
    return replay->Station();
}

// This is the sum of every question's elapsed seconds; for example, 30, 45 and 0 give 75. It is 0
// before a whole header has been read.
int FollowedSitting::UsedSeconds() const {
    const SittingReplay* replay = Replay();
    if (replay == nullptr) {
        return 0;
    }
    return std::accumulate(replay->questions.begin(), replay->questions.end(), 0,
                           [](int sum, const QuestionProgress& question) { return sum + question.elapsed; });
}

SittingsFollower::SittingsFollower(std::filesystem::path root)
    : m_root(std::move(root)) {}

FollowedChanges SittingsFollower::Refresh(WallClock::time_point now) {
    FollowedChanges changes;
    const std::vector<std::filesystem::path> folders = ListSittingFolders(m_root);
    // The listing is compared element by element on native path strings.
    const bool same = folders.size() == m_sittings.size() &&
                      std::equal(folders.begin(), folders.end(), m_sittings.begin(),
                                 [](const std::filesystem::path& folder, const FollowedSitting& sitting) {
                                     return folder.native() == sitting.folder.native();
                                 });
    if (!same) {
        // Both lists are in name order (ListSittingFolders): keep what was read of the sittings still there.
        std::vector<FollowedSitting> sittings;
        sittings.reserve(folders.size());
        auto old = m_sittings.begin();
        for (const std::filesystem::path& folder : folders) {
            while (old != m_sittings.end() && old->folder.native() < folder.native()) {
                ++old;
            }
            if (old != m_sittings.end() && old->folder.native() == folder.native()) {
                sittings.push_back(std::move(*old++));
            } else {
                sittings.emplace_back(folder);
            }
        }
        m_sittings = std::move(sittings);
        // This makes the loop below report every index.
        changes.listChanged = true;
    }
    // Held for the round: a thousand journals are opened without looking up the folder's path again.
    const system_files::HeldFolder root(m_root);
    for (std::size_t index = 0; index < m_sittings.size(); ++index) {
        FollowedSitting& sitting = m_sittings[index];
        const bool read = sitting.journal.Follow(now, root);
        // UpdateState comes first so that it runs for every sitting; after the other conditions,
        // short-circuiting would skip it and silence could never turn a sitting Silent or
        // Interrupted.
        if (UpdateState(sitting, now) || read || changes.listChanged) {
            changes.changed.push_back(index);
        }
    }
    return changes;
}

const std::vector<ScriptQuestionFacts>* SittingsFollower::ScriptOf(const SittingReplay& replay) {
    // try_emplace inserts an empty entry first, so a script that cannot be read is kept as none
    // and never read again for that hash. The returned pointer stays valid because map nodes do
    // not move.
    auto [found, added] = m_scripts.try_emplace(replay.header.scriptHash);
    if (added) {
        const ScriptTest script = ReadScriptTest(replay.header.scriptPath);
        // The script now at scriptPath is used only if its hash matches the one the journal
        // recorded.
        const CTest* test = script.hash == replay.header.scriptHash ? script.test.get() : nullptr;
        if (test != nullptr) {
            std::vector<ScriptQuestionFacts> facts;
            for (int index = 0; index < test->GetQuestionCount(); ++index) {
                const CQuestion& question = *test->GetQuestion(index);
                facts.push_back({question.GetTimeLimit(), question.GetAnswerCount()});
            }
            found->second = std::move(facts);
        }
    }
    return found->second ? &*found->second : nullptr;
}

bool SittingsFollower::UpdateState(FollowedSitting& sitting, WallClock::time_point now) {
    const FollowedState before = sitting.state;
    const std::optional<int> leftBefore = sitting.secondsLeft;
    const SittingReplay* replay = sitting.Replay();
    // The script is looked up once the header exists. A none result is asked for again on later
    // rounds, but ScriptOf answers it from its cache.
    if (replay != nullptr && sitting.script == nullptr) {
        sitting.script = ScriptOf(*replay);
    }
    // Damage outranks a recorded end, and a recorded end outranks any judgement from the time
    // since the last record.
    if (sitting.journal.GetProblem() != JournalProblem::None) {
        sitting.state = FollowedState::Damaged;
    } else if (replay != nullptr && replay->end == SittingEnd::Finished) {
        sitting.state = FollowedState::Finished;
    } else if (replay != nullptr && replay->end == SittingEnd::Abandoned) {
        sitting.state = FollowedState::Abandoned;
    } else {
        const WallClock::time_point last = sitting.journal.GetLastRecord().value_or(now);
        // The lock probe runs only once the silence reaches kInterruptedAfter. For example, 20 s
        // of silence gives Silent without a probe, while 40 s asks whether the journal is held.
        sitting.state = OpenSittingState(last, now, [&sitting] { return IsJournalHeld(sitting.journal.GetPath()); });
    }
    // Cleared first so that ended sittings, sittings with no script, and failed lookups end up
    // with no seconds left.
    sitting.secondsLeft.reset();
    if (replay != nullptr && sitting.script != nullptr && replay->end == SittingEnd::Open) {
        int left = 0;
        for (std::size_t position = 0; position < replay->questions.size(); ++position) {
            // order maps a question's place in the sitting to its place in the script. An
            // out-of-range place sets left to -1, which leaves secondsLeft empty.
            const auto load = static_cast<std::size_t>(replay->header.order[position].loadPosition);
            if (load >= sitting.script->size()) {
                left = -1;
                break;
            }
            const int limit = ExamSession::LengthenedLimit((*sitting.script)[load].timeLimit, replay->extraTimePercent);
            const QuestionProgress& progress = replay->questions[position];
            // Open as the model counts it: not answered, and a whole second of its limit left.
            if (!progress.answered && static_cast<long long>(limit) - progress.elapsed >= 1) {
                left += limit - progress.elapsed;
            }
        }
        if (left >= 0) {
            sitting.secondsLeft = left;
        }
    }
    // A running sitting whose seconds left keep falling is reported as changed on every round.
    return sitting.state != before || sitting.secondsLeft != leftBefore;
}

} // namespace tirvald
