// SPDX-License-Identifier: GPL-3.0-or-later
// A lab station without its window: one participant's sitting driven through the session layer with
// scripted answers and a compressed second, journalled in a shared sittings folder; and the check of
// a folder that such stations wrote.
//   station --write-script FILE
//   station --sittings DIR --script FILE --host HOST --name NAME [--second-ms MS] [--silence S]
//           [--think TICKS] [--hang-after K] [--leave-after K] [--start-at UNIX_MS] [--only-resume 1]
//       prints what happened, a word a line: new, resumed, declined, nothing, hanging, left, finished
//       (or "finished without a journal");
//       with --only-resume it goes on with NAME's sitting only, and starts none
//   station --watch DIR --name NAME [--ahead SECONDS] [--follow SECONDS]
//       prints the state and station of NAME's sitting as a proctor's view sees it SECONDS from now;
//       with --follow, a line each time they change, until the sitting is over or SECONDS have passed
//   station --check DIR --script FILE --stations N --moved NAME:HOST...
//       exit code 1, naming what is wrong, unless every sitting is whole and every sitting of FILE is
//       finished with every answer the rule gives its participant and its full report kept, and each
//       NAME's sitting moved to HOST
#include "TestBuilder.h"
#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CQuestion.h"
#include "model/Random.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/SittingOpener.h"
#include "session/Sittings.h"
#include "session/SittingsFollower.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace tirvald;

namespace {

constexpr int kQuestions = 6;

// Six questions of ten minutes (half a minute of compressed seconds), two answers each, the first one right.
std::string ScriptBytes() {
    std::vector<std::string> chunks{std::string("<тест>"_cp1251)};
    for (int code = 1; code <= kQuestions; ++code) {
        chunks.push_back(std::string("<вопрос код="_cp1251) + std::to_string(code) +
                         std::string(" время=10м баллы=1 тип=один>Вопрос?<ответ верно>Да</ответ>"
                                     "<ответ>Нет</ответ></вопрос>"_cp1251));
    }
    chunks.emplace_back("</тест>"_cp1251);
    RandomEngine random(1);
    return ScrambleStrings(chunks, random);
}

// The answer a participant gives to the question with `code`: each name has its own pattern of right
// and wrong, so that a sitting's answers show whose they are.
int AnswerOf(const std::string& name, int code) {
    unsigned sum = 0;
    for (const char c : name) {
        sum += static_cast<unsigned char>(c);
    }
    return (sum + static_cast<unsigned>(code)) % 3 == 0 ? 1 : 0;
}

std::uint32_t MaskOf(int answer) {
    std::array<bool, 2> ticks{};
    ticks[static_cast<std::size_t>(answer)] = true;
    return FoldAnswerMask(ticks);
}

void Say(const std::string& word) {
    std::printf("%s\n", word.c_str());
    std::fflush(stdout);
}

struct Arguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> moved;

    std::string Get(const std::string& key, const std::string& fallback = {}) const {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    int Number(const std::string& key, int fallback) const {
        const std::string text = Get(key);
        return text.empty() ? fallback : std::stoi(text);
    }
};

int Sit(const Arguments& args) {
    const std::string name = args.Get("--name");
    const std::string host = args.Get("--host");
    const int secondMs = args.Number("--second-ms", 100);
    const int think = args.Number("--think", 2);
    const int hangAfter = args.Number("--hang-after", -1);
    const int leaveAfter = args.Number("--leave-after", -1);
    const bool onlyResume = args.Number("--only-resume", 0) != 0;
    ScriptTest script = ReadScriptTest(args.Get("--script"));
    if (script.problem) {
        Say("no script");
        return 2;
    }
    if (const long long startAt = std::stoll(args.Get("--start-at", "0")); startAt > 0) {
        std::this_thread::sleep_until(std::chrono::system_clock::time_point(std::chrono::milliseconds(startAt)));
    }
    SittingOptions options;
    options.scriptPath = args.Get("--script");
    options.programVersion = "station";
    options.host = host;
    options.processId = static_cast<long>(getpid());
    options.clock = test::PacedClock();
    options.silenceBeforeMove = std::chrono::seconds(args.Number("--silence", 30));
    int offersSeen = 0;
    const SittingQuestions ask{
        [&](const std::vector<InterruptedOffer>& offers, bool) {
            // The participant goes on with their own sitting when first offered;
            // offered again after another station took it, they leave it be.
            for (std::size_t i = 0; i < offers.size(); ++i) {
                if (offers[i].entries.name == name) {
                    return ++offersSeen == 1 ? OfferChoice{OfferReply::Resume, i} : OfferChoice{};
                }
            }
            return onlyResume ? OfferChoice{} : OfferChoice{OfferReply::StartAnew, 0};
        },
        [](const std::vector<InterruptedOffer>&) { return true; },
        [](const SittingNote& note) {
            Say("note " + std::to_string(static_cast<int>(note.notice)) + " " + note.reason);
        }};
    const OpenedSitting opened = OpenSitting(std::move(script), args.Get("--sittings"), options, ask);
    switch (opened.start) {
    case SittingStart::New:
        if (onlyResume) {
            // Nothing recorded yet, so nothing is left behind.
            Say("nothing");
            return 0;
        }
        Say("new");
        break;
    case SittingStart::Resumed:
        Say("resumed");
        break;
    case SittingStart::Declined:
        Say("declined");
        return 0;
    case SittingStart::ScriptRejected:
        Say("rejected");
        return 2;
    }
    ExamSession& session = *opened.session;
    session.SetSink(opened.journal.get());
    if (!session.HasEntries()) {
        session.SetEntries({name, "lab", host});
    }
    session.Start();
    for (int answered = 0; const CQuestion* question = session.GetCurrentQuestion(); ++answered) {
        for (int tick = 0; tick < think; ++tick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(secondMs));
            session.Tick();
        }
        if (answered == hangAfter) {
            Say("hanging");
            // Writing its signs of life, as a station does until it is killed.
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(secondMs));
                session.Tick();
            }
        }
        if (answered == leaveAfter) {
            Say("left");
            // As a crash leaves it: nothing closed, the lock gone with the process.
            _exit(0);
        }
        std::array<bool, 2> ticks{};
        ticks[static_cast<std::size_t>(AnswerOf(name, question->GetCode()))] = true;
        session.Answer(ticks);
    }
    // A folder the station cannot write leaves the sitting without a journal, as the program runs it.
    if (opened.journal == nullptr) {
        Say("finished without a journal");
        return 1;
    }
    Say(opened.journal->HasFailed() ? "journal failed " + opened.journal->GetFailure() : "finished");
    return session.GetState() == SessionState::Finished && !opened.journal->HasFailed() ? 0 : 1;
}

int Watch(const Arguments& args) {
    static const std::map<FollowedState, const char*> kStates{
        {FollowedState::Running, "running"},         {FollowedState::Silent, "silent"},
        {FollowedState::Interrupted, "interrupted"}, {FollowedState::Finished, "finished"},
        {FollowedState::Abandoned, "abandoned"},     {FollowedState::Damaged, "damaged"}};
    SittingsFollower follower(args.Get("--watch"));
    const auto ahead = std::chrono::seconds(args.Number("--ahead", 0));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(args.Number("--follow", 0));
    std::string said;
    // As a proctor's view does: a round, then another a moment later, reading only what is new.
    for (;;) {
        follower.Refresh(WallClock::now() + ahead);
        const FollowedSitting* watched = nullptr;
        for (const FollowedSitting& sitting : follower.Sittings()) {
            if (sitting.Replay() != nullptr && sitting.Replay()->entries &&
                sitting.Replay()->entries->name == args.Get("--name")) {
                watched = &sitting;
            }
        }
        if (watched != nullptr) {
            const std::string line = std::string(kStates.at(watched->state)) + " " + watched->Station();
            if (line != said) {
                Say(line);
                said = line;
            }
            if (watched->state == FollowedState::Finished || watched->state == FollowedState::Abandoned ||
                watched->state == FollowedState::Damaged) {
                break;
            }
        }
        if (std::chrono::steady_clock::now() >= until) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    if (said.empty()) {
        Say("none");
    }
    return said.empty() ? 1 : 0;
}

int Check(const Arguments& args) {
    std::map<std::string, std::string> movedTo;
    for (const std::string& move : args.moved) {
        movedTo[move.substr(0, move.find(':'))] = move.substr(move.find(':') + 1);
    }
    int faults = 0;
    const auto fault = [&faults](const std::string& folder, const std::string& what) {
        std::printf("%s: %s\n", folder.c_str(), what.c_str());
        ++faults;
    };
    const std::vector<SittingInfo> sittings = ReadSittings(args.Get("--check"));
    const ScriptTest script = ReadScriptTest(args.Get("--script"));
    if (script.problem) {
        fault(args.Get("--script"), "cannot be read");
        return 1;
    }
    std::map<std::string, int> participants;
    int otherScripts = 0;
    for (const SittingInfo& sitting : sittings) {
        const std::string folder = sitting.folder.filename().string();
        if (sitting.reading.IsDamaged() || !sitting.reading.sitting || !sitting.reading.sitting->entries) {
            fault(folder, "damaged: problem " + std::to_string(static_cast<int>(sitting.reading.damage)) +
                              " at record " + std::to_string(sitting.reading.damagedRecord));
            continue;
        }
        const SittingReplay& replay = *sitting.reading.sitting;
        // A sitting of another test (a station with its window) is whole; its answers follow no rule here.
        if (replay.header.scriptHash != script.hash) {
            ++otherScripts;
            continue;
        }
        const std::string& name = replay.entries->name;
        ++participants[name];
        if (replay.end != SittingEnd::Finished) {
            fault(folder, name + " not finished");
        }
        for (std::size_t i = 0; i < replay.questions.size(); ++i) {
            const int code = replay.header.order[i].code;
            if (!replay.questions[i].answered || replay.questions[i].givenMask != MaskOf(AnswerOf(name, code))) {
                fault(folder, name + ": question " + std::to_string(code) + " lost or wrong");
            }
        }
        const std::string expectedStation = movedTo.contains(name) ? movedTo[name] : replay.header.host;
        if (replay.Station() != expectedStation || replay.moves.size() != (movedTo.contains(name) ? 1U : 0U)) {
            fault(folder, name + " ran on " + replay.Station() + ", not " + expectedStation);
        }
        std::ifstream report(sitting.folder / replay.reportName, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(report)), std::istreambuf_iterator<char>());
        if (replay.reportName.empty() || text.find(name) == std::string::npos) {
            fault(folder, name + ": no full report kept");
        }
    }
    const int stations = args.Number("--stations", 0);
    if (static_cast<int>(participants.size()) != stations) {
        fault(args.Get("--check"),
              std::to_string(participants.size()) + " participants, not " + std::to_string(stations));
    }
    for (const auto& [name, count] : participants) {
        if (count != 1) {
            fault(name, std::to_string(count) + " sittings");
        }
    }
    std::printf("%zu sittings checked (%d of another test), %d faults\n", sittings.size(), otherScripts, faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    Arguments args;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--moved") {
            args.moved.emplace_back(argv[i + 1]);
        } else {
            args.values[argv[i]] = argv[i + 1];
        }
    }
    if (!args.Get("--write-script").empty()) {
        std::ofstream(args.Get("--write-script"), std::ios::binary) << ScriptBytes();
        return 0;
    }
    if (!args.Get("--watch").empty()) {
        return Watch(args);
    }
    return args.Get("--check").empty() ? Sit(args) : Check(args);
}
