// SPDX-License-Identifier: GPL-3.0-or-later
// What a folder of many finished sittings costs the start of a sitting: the look for interrupted
// sittings of the script, against reading every journal whole. Each journal is as long as a sitting
// of 40 questions of a minute writes (a record a second).
//   tirvald-sittings-bench [SITTINGS] [FOLDER] [HOST HASH]
// 5,000 sittings in a temporary folder unless given, of the script with the hexadecimal HASH on HOST
// (for timing the program's own start on that folder), of a made-up one on "lab" otherwise.
#include "session/SittingJournal.h"
#include "session/SittingOpener.h"
#include "session/Sittings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

using namespace tirvald;

namespace {

constexpr int kQuestions = 40;
constexpr int kSecondsEach = 60;

std::string FinishedJournal(int sitting, const std::string& host, const std::string& hash) {
    std::string order;
    for (int i = 0; i < kQuestions; ++i) {
        order += (i == 0 ? "" : ",") + std::to_string(i) + ':' + std::to_string(i + 1);
    }
    std::string bytes = JournalRecordLine("tirvald-journal 1 1.0 " + hash + " /labs/test.tst " + host + " 0 " + order);
    bytes += JournalRecordLine("entries participant-" + std::to_string(sitting) + " group 1");
    for (int i = 0; i < kQuestions; ++i) {
        bytes += JournalRecordLine("shown " + std::to_string(i));
        for (int second = 1; second <= kSecondsEach; ++second) {
            bytes += JournalRecordLine("elapsed " + std::to_string(i) + ' ' + std::to_string(second));
        }
        bytes += JournalRecordLine("answer " + std::to_string(i) + " 00000001");
    }
    return bytes + JournalRecordLine("finished report.txt");
}

// Wall time, and the processor time of this process, which a loaded machine does not lengthen.
struct Took {
    double wall = 0;
    double processor = 0;
};

template <typename Action> Took Measure(Action action) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t startClock = std::clock();
    action();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            1000.0 * static_cast<double>(std::clock() - startClock) / CLOCKS_PER_SEC};
}

} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    const std::filesystem::path root =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "tirvald-sittings-bench";
    const std::string host = argc > 4 ? argv[3] : "lab";
    const std::string hash = argc > 4 ? argv[4] : "00000000000000aa";
    if (!std::filesystem::exists(root / ".ready")) {
        std::filesystem::remove_all(root);
        for (int sitting = 0; sitting < count; ++sitting) {
            const auto folder = CreateSittingFolder(
                root, std::chrono::system_clock::time_point{} + std::chrono::minutes(sitting), host, 1);
            JournalFile::Create(folder / kJournalFileName)->Append(FinishedJournal(sitting, host, hash));
        }
        std::filesystem::create_directory(root / ".ready");
    }
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        bytes += entry.is_regular_file() ? entry.file_size() : 0;
    }
    std::printf("%d sittings, %ju bytes of journals in %s\n", count, bytes, root.string().c_str());
    for (int round = 0; round < 3; ++round) {
        std::size_t interrupted = 0;
        std::size_t listed = 0;
        const Took scan = Measure([&] {
            interrupted =
                FindSittingsOfScript(root, std::stoull(hash, nullptr, 16), host, kMaxJournalBytes).interrupted.size();
        });
        const Took whole = Measure([&] { listed = ReadSittings(root).size(); });
        std::printf("look for interrupted sittings: %.1f ms (%.1f ms processor), %zu found; read every journal "
                    "whole: %.1f ms (%.1f ms processor), %zu listed\n",
                    scan.wall, scan.processor, interrupted, whole.wall, whole.processor, listed);
    }
    return 0;
}
