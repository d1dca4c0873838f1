// SPDX-License-Identifier: GPL-3.0-or-later
// What following a sittings folder costs a proctor's view per round: a folder of many sittings, some
// of them running, each round listing it and reading what the journals gained since the last one.
//   tirvald-proctor-bench [SITTINGS] [RUNNING] [SECONDS]
// 1,000 sittings of which 300 run, of 40 questions, each question SECONDS (60) long with a record a
// second, as a sitting writes. The memory the view keeps is measured too: run it with another
// SECONDS to see that it follows the number of sittings and not the length of their journals.
#include "session/SittingJournal.h"
#include "session/Sittings.h"
#include "session/SittingsFollower.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

using namespace tirvald;

namespace {

constexpr int kQuestions = 40;

// A sitting through `questions` questions of `seconds` each, finished or not.
std::string Journal(int sitting, int questions, int seconds, bool finished) {
    std::string order;
    for (int i = 0; i < kQuestions; ++i) {
        order += (i == 0 ? "" : ",") + std::to_string(i) + ':' + std::to_string(i + 1);
    }
    std::string bytes = JournalRecordLine("tirvald-journal 2 1.0 00000000000000aa /labs/test.tst st-" +
                                          std::to_string(sitting % 30) + " 0 " + order);
    bytes += JournalRecordLine("entries participant-" + std::to_string(sitting) + " group-" +
                               std::to_string(sitting % 7) + " -");
    for (int i = 0; i < questions; ++i) {
        bytes += JournalRecordLine("shown " + std::to_string(i));
        for (int second = 1; second <= seconds; ++second) {
            bytes += JournalRecordLine("elapsed " + std::to_string(i) + ' ' + std::to_string(second));
        }
        bytes += JournalRecordLine("answer " + std::to_string(i) + " 00000001");
    }
    return finished ? bytes + JournalRecordLine("finished -")
                    : bytes + JournalRecordLine("shown " + std::to_string(questions));
}

void Append(const std::filesystem::path& journal, const std::string& record) {
    std::ofstream(journal, std::ios::binary | std::ios::app) << JournalRecordLine(record);
}

// Processor time of this process in milliseconds, which a loaded machine does not lengthen.
double ProcessorMilliseconds() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

template <typename Action> double Measure(Action action) {
    const double start = ProcessorMilliseconds();
    action();
    return ProcessorMilliseconds() - start;
}

// Resident memory in kilobytes, from /proc.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    status >> pages >> resident;
    return resident * 4;
}

} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int running = argc > 2 ? std::atoi(argv[2]) : 300;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tirvald-proctor-bench-" + std::to_string(::time(nullptr)));
    std::uintmax_t journalBytes = 0;
    std::vector<std::filesystem::path> runningJournals;
    for (int sitting = 0; sitting < count; ++sitting) {
        const bool runs = sitting >= count - running;
        const std::filesystem::path folder = root / ("20261217T" + std::to_string(100000 + sitting) + "Z-st-1");
        std::filesystem::create_directories(folder);
        const std::string bytes = Journal(sitting, runs ? kQuestions / 2 : kQuestions, seconds, !runs);
        std::ofstream(folder / kJournalFileName, std::ios::binary) << bytes;
        journalBytes += bytes.size();
        if (runs) {
            runningJournals.push_back(folder / kJournalFileName);
        }
    }
    std::printf("%d sittings, %d running, %.1f MB of journals (%d s a question)\n", count, running,
                static_cast<double>(journalBytes) / 1e6, seconds);

    SittingsFollower follower(root);
    auto now = WallClock::now();
    const long before = ResidentKilobytes();
    const double first = Measure([&] { follower.Refresh(now); });
    const long kept = ResidentKilobytes() - before;
    std::printf("first round (every journal read whole): %.1f ms of processor time\n", first);
    std::printf("memory kept: %ld kB, %.2f kB a sitting, against %.1f kB of journal a sitting\n", kept,
                static_cast<double>(kept) / count, static_cast<double>(journalBytes) / count / 1000);

    double worstQuiet = 0;
    double worstAll = 0;
    double worstOne = 0;
    for (int round = 1; round <= 5; ++round) {
        now += std::chrono::seconds(1);
        worstQuiet = std::max(worstQuiet, Measure([&] { follower.Refresh(now); }));
        for (const std::filesystem::path& journal : runningJournals) {
            Append(journal, "elapsed " + std::to_string(kQuestions / 2) + ' ' + std::to_string(round));
        }
        now += std::chrono::seconds(1);
        worstAll = std::max(worstAll, Measure([&] { follower.Refresh(now); }));
        Append(runningJournals.front(), "elapsed " + std::to_string(kQuestions / 2) + ' ' + std::to_string(round + 10));
        now += std::chrono::seconds(1);
        worstOne = std::max(worstOne, Measure([&] { follower.Refresh(now); }));
    }
    std::printf("round, nothing changed: %.1f ms (worst of 5)\n", worstQuiet);
    std::printf("round, every running journal grew by a record: %.1f ms (worst of 5; limit 200)\n", worstAll);
    std::printf("round, one journal grew: %.1f ms (worst of 5; limit 50)\n", worstOne);
    std::filesystem::remove_all(root);
    return worstAll <= 200 && worstOne <= 50 ? EXIT_SUCCESS : EXIT_FAILURE;
}
