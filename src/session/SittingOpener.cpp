// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingOpener.h"

#include "session/JournalFile.h"
#include "session/Sittings.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tirvald {

namespace {

bool SameParticipant(const ParticipantEntries& a, const ParticipantEntries& b) {
    return a.name == b.name && a.group == b.group && a.code == b.code;
}

// A sitting that can be offered: its journal read whole and fitting a fresh load of the script.
struct Resumable {
    SittingInfo info;
    InterruptedOffer offer;
};

// Why `sitting` cannot go on with `test`, a fresh load of the script; None when it can.
JournalProblem WhyNotResumable(const SittingInfo& sitting, const CTest& test) {
    if (sitting.reading.IsDamaged()) {
        return sitting.reading.damage;
    }
    if (!SittingFitsTest(*sitting.reading.sitting, test)) {
        return JournalProblem::DoesNotFitTest;
    }
    return JournalProblem::None;
}

// The interrupted sittings found that can go on, with what their offers show, except those `refused`.
// The person is told of the others, and of what else the look found, when `ask` is given.
std::vector<Resumable> ResumableSittings(const SittingsOfScript& found,
                                         const std::vector<std::filesystem::path>& refused, const CTest& test,
                                         const SittingQuestions* ask) {
    std::vector<Resumable> resumable;
    for (const SittingInfo& sitting : found.interrupted) {
        if (std::find(refused.begin(), refused.end(), sitting.folder) != refused.end()) {
            continue;
        }
        const JournalProblem why = WhyNotResumable(sitting, test);
        if (why == JournalProblem::None) {
            const SittingReplay& replay = *sitting.reading.sitting;
            resumable.push_back({sitting,
                                 {sitting.folder.filename().string(), *replay.entries, replay.AnsweredCount(),
                                  static_cast<int>(replay.questions.size())}});
        } else if (ask != nullptr) {
            ask->tell({SittingNotice::CannotResume,
                       sitting.folder.filename().string(),
                       {},
                       0,
                       why,
                       sitting.reading.damagedRecord,
                       0});
        }
    }
    if (ask != nullptr) {
        for (const SittingsOfScript::PassedOver& note : found.passedOver) {
            ask->tell({SittingNotice::JournalPassedOver, note.folderName, {}, 0, JournalProblem::None, 0, note.size});
        }
        if (found.running) {
            ask->tell({SittingNotice::RunningElsewhere, {}, {}, 0, JournalProblem::None, 0, 0});
        }
    }
    return resumable;
}

OpenedSitting NewSitting(std::unique_ptr<CTest> test, std::uint64_t scriptHash, const std::filesystem::path& root,
                         const SittingOptions& options) {
    test->Shuffle();
    OpenedSitting opened{
        SittingStart::New,
        std::make_unique<ExamSession>(std::move(test), options.clock, options.extraTimePercent.value_or(0)), nullptr};
    if (root.empty()) {
        return opened;
    }
    ExamSession& session = *opened.session;
    JournalHeader header =
        MakeJournalHeader(session.GetTest(), options.programVersion, scriptHash, options.scriptPath, options.host);
    header.extraTimePercent = session.GetExtraTimePercent();
    // The folder and its journal come with the first record, the participant's entries: nothing waits
    // for the disk before the first window, and a sitting nobody took part in leaves nothing behind.
    // A failure here stops the journal, never the sitting.
    const auto open = [&session, root, options]() -> std::unique_ptr<JournalOutput> {
        // Named by the time the participant was accepted: when the sitting's record begins.
        const std::filesystem::path folder =
            CreateSittingFolder(root, options.wallClock(), options.host, options.processId);
        std::unique_ptr<JournalOutput> journal = JournalFile::Create(folder / kJournalFileName);
        session.SetReportArchive(folder);
        return journal;
    };
    opened.journal = std::make_unique<SittingJournal>(session.GetTest(), open, header);
    return opened;
}

// Takes up the offered sitting with `test`, a fresh load of the script that fits it; throws
// std::system_error when another program holds it or has written to it since it was read, and then
// nothing has changed, the test included.
OpenedSitting ResumeSitting(const SittingInfo& sitting, std::unique_ptr<CTest>& test, const SittingOptions& options) {
    const SittingReplay& replay = *sitting.reading.sitting;
    std::unique_ptr<JournalFile> file = ContinueJournal(sitting.JournalPath(), replay, options.silenceBeforeMove);
    RestoreSitting(replay, *test);
    // Extra time given now applies from here on, and the journal keeps it for a later resumption.
    const int extraTimePercent = options.extraTimePercent.value_or(replay.extraTimePercent);
    const std::optional<int> changed =
        extraTimePercent != replay.extraTimePercent ? std::optional<int>(extraTimePercent) : std::nullopt;
    OpenedSitting opened{SittingStart::Resumed,
                         std::make_unique<ExamSession>(std::move(test), options.clock, extraTimePercent), nullptr};
    opened.session->SetEntries(*replay.entries);
    opened.session->SetReportArchive(sitting.folder);
    const std::optional<std::string> movedTo =
        replay.Station() != options.host ? std::optional<std::string>(options.host) : std::nullopt;
    opened.journal = std::make_unique<SittingJournal>(opened.session->GetTest(), std::move(file), changed, movedTo);
    return opened;
}

} // namespace

std::uint64_t JournalLimitFor(const CTest& test) {
    constexpr std::uint64_t kFixedBytes = 64U * 1024U;
    constexpr std::uint64_t kBytesPerSecond = 4U * 1024U;
    constexpr std::uint64_t kLongestShare = 100U + static_cast<std::uint64_t>(ExamSession::kMaxExtraTimePercent);
    std::uint64_t bytes = kFixedBytes;
    for (int index = 0; index < test.GetQuestionCount() && bytes < kMaxJournalBytes; ++index) {
        const auto limit = static_cast<std::uint64_t>(std::max(test.GetQuestion(index)->GetTimeLimit(), 0));
        bytes += std::min<std::uint64_t>(limit * kLongestShare / 100U, kMaxJournalBytes) * kBytesPerSecond;
    }
    return std::min<std::uint64_t>(bytes, kMaxJournalBytes);
}

OpenedSitting OpenSitting(ScriptTest script, const std::filesystem::path& sittingsFolder, const SittingOptions& options,
                          const SittingQuestions& ask) {
    std::unique_ptr<CTest> test = std::move(script.test);
    if (test == nullptr) {
        return {};
    }
    const std::uint64_t scriptHash = script.hash;
    std::filesystem::path root = sittingsFolder;
    if (!root.empty()) {
        try {
            CheckSittingsFolder(root, options.processId);
        } catch (const std::filesystem::filesystem_error& error) {
            ask.tell({SittingNotice::SittingsFolderUnusable, root.string(), error.code().message(),
                      error.code().value(), JournalProblem::None, 0, 0});
            root.clear();
        }
    }
    // Each round reads the folder afresh: after a sitting changed under an offer, the next offer
    // shows what is there now. One that could not be taken up is not offered again.
    std::vector<std::filesystem::path> refused;
    for (bool firstRound = true; !root.empty(); firstRound = false) {
        const SittingsOfScript found = FindSittingsOfScript(root, scriptHash, options.host, JournalLimitFor(*test),
                                                            {FolderClockNow(root), options.silenceBeforeMove});
        const std::vector<Resumable> resumable = ResumableSittings(found, refused, *test, firstRound ? &ask : nullptr);
        if (resumable.empty()) {
            break;
        }
        std::vector<InterruptedOffer> offers;
        std::transform(resumable.begin(), resumable.end(), std::back_inserter(offers),
                       [](const Resumable& sitting) { return sitting.offer; });
        const bool resumeByDefault = offers.size() == 1 && found.lastParticipant &&
                                     SameParticipant(*found.lastParticipant, offers.front().entries);
        const OfferChoice choice = ask.offer(offers, resumeByDefault);
        if (choice.reply == OfferReply::Dismissed) {
            return {SittingStart::Declined, nullptr, nullptr};
        }
        if (choice.reply == OfferReply::StartAnew) {
            // Another station's sitting is its participant's to go on with at any station: only this
            // station's are given up, and only they are asked about.
            std::vector<const Resumable*> givenUp;
            std::vector<InterruptedOffer> givenUpOffers;
            for (const Resumable& sitting : resumable) {
                if (sitting.info.reading.sitting->Station() == options.host) {
                    givenUp.push_back(&sitting);
                    givenUpOffers.push_back(sitting.offer);
                }
            }
            if (!givenUp.empty() && !ask.confirmStartAnew(givenUpOffers)) {
                continue;
            }
            for (const Resumable* sitting : givenUp) {
                try {
                    MarkJournalAbandoned(sitting->info.JournalPath(), *sitting->info.reading.sitting,
                                         options.silenceBeforeMove);
                } catch (const std::system_error&) {
                    // Taken up or closed by another program meanwhile, which is not ours to mark, or not
                    // writable here: it stays as it is.
                }
            }
            break;
        }
        const Resumable& chosen = resumable.at(choice.index);
        try {
            return ResumeSitting(chosen.info, test, options);
        } catch (const std::system_error& error) {
            if (error.code() == std::errc::device_or_resource_busy) {
                ask.tell({SittingNotice::ChangedMeanwhile, chosen.offer.folderName, error.what(), error.code().value(),
                          JournalProblem::None, 0, 0});
            } else {
                refused.push_back(chosen.info.folder);
                ask.tell({SittingNotice::JournalUnwritable, chosen.offer.folderName, error.what(), error.code().value(),
                          JournalProblem::None, 0, 0});
            }
        }
    }
    return NewSitting(std::move(test), scriptHash, root, options);
}

} // namespace tirvald
