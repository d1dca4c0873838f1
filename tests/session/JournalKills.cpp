// SPDX-License-Identifier: GPL-3.0-or-later
// Kills a journalled sitting at random moments and counts what the journal lost. Each round runs a
// scripted sitting in a child process with the real journal file, which tells the parent through a
// pipe each answer recorded (once Answer() has returned) and each tick counted; the parent sends SIGKILL
// at a random moment, then reads the journal back and compares.
//   journal_kills [KILLS] [SEED]      exit code 1 when anything told was lost or a journal was damaged
#include "TestBuilder.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace tirvald;

namespace {

constexpr int kQuestions = 40;

std::unique_ptr<CTest> Script() {
    std::vector<test::QuestionSetup> questions(kQuestions);
    for (int i = 0; i < kQuestions; ++i) {
        questions[static_cast<std::size_t>(i)].text = "q" + std::to_string(i);
        questions[static_cast<std::size_t>(i)].answers = {"a", "b", "c", "d"};
        questions[static_cast<std::size_t>(i)].code = i;
        questions[static_cast<std::size_t>(i)].timeLimit = 1000;
    }
    return test::MakeTest(questions, std::nullopt);
}

void Tell(int pipe, char kind, int index, std::uint32_t value) {
    const std::string line = std::string(1, kind) + ' ' + std::to_string(index) + ' ' + std::to_string(value) + '\n';
    if (write(pipe, line.data(), line.size()) < 0) {
        _exit(3);
    }
}

// The child: a participant who ticks a few seconds on each question, then answers it.
[[noreturn]] void Sit(const std::filesystem::path& folder, int pipe, unsigned seed) {
    // A participant's pace: a second between any two commands, so that none falls within a guard.
    ExamSession session(Script(), test::PacedClock());
    RandomEngine random(seed);
    SittingJournal journal(
        session.GetTest(), [&folder] { return JournalFile::Create(folder / kJournalFileName); },
        MakeJournalHeader(session.GetTest(), "test", 1, "kills.tst", "host"));
    session.SetSink(&journal);
    session.SetEntries({"name", "group", "1"});
    session.Start();
    while (const CQuestion* question = session.GetCurrentQuestion()) {
        const int index = session.GetTest().GetCurrentIndex();
        for (unsigned tick = random() % 8; tick > 0; --tick) {
            session.Tick();
            Tell(pipe, 't', index, static_cast<std::uint32_t>(question->GetElapsed()));
        }
        std::array<bool, 4> ticks{};
        ticks[random() % 4] = true;
        session.Answer(ticks);
        Tell(pipe, 'a', index, FoldAnswerMask(ticks));
    }
    _exit(journal.HasFailed() ? 2 : 0);
}

} // namespace

int main(int argc, char* argv[]) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("journal_kills." + std::to_string(getpid()));
    // How long a whole sitting takes here, from the fork: one run to its end.
    std::chrono::microseconds sittingTime{};
    {
        std::filesystem::create_directories(root / "whole");
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            Sit(root / "whole", open("/dev/null", O_WRONLY), 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        sittingTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("a whole sitting failed\n");
            return 1;
        }
    }
    int answersTold = 0;
    int answersLost = 0;
    int secondsLostMost = 0;
    int damaged = 0;
    int torn = 0;
    for (int round = 0; round < kills; ++round) {
        const std::filesystem::path folder = root / std::to_string(round);
        std::filesystem::create_directories(folder);
        std::array<int, 2> pipes{};
        if (pipe(pipes.data()) != 0) {
            return 2;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipes[0]);
            Sit(folder, pipes[1], random());
        }
        close(pipes[1]);
        // At a moment spread evenly over a whole sitting's time.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % static_cast<unsigned>(sittingTime.count())));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string told;
        std::array<char, 4096> buffer{};
        for (ssize_t got; (got = read(pipes[0], buffer.data(), buffer.size())) > 0;) {
            told.append(buffer.data(), static_cast<std::size_t>(got));
        }
        close(pipes[0]);

        const SittingInfo sitting = ReadSitting(folder);
        if (sitting.reading.IsDamaged() && sitting.reading.damagedRecord > 0) {
            ++damaged;
        }
        if (sitting.reading.sitting &&
            std::filesystem::file_size(sitting.JournalPath()) > sitting.reading.sitting->wholeLength) {
            ++torn;
        }
        std::vector<int> elapsedTold(kQuestions, 0);
        std::vector<std::uint32_t> answerTold(kQuestions, 0);
        std::vector<bool> answeredTold(kQuestions, false);
        // Only whole lines: the kill may cut the last one.
        for (std::size_t start = 0, end; (end = told.find('\n', start)) != std::string::npos; start = end + 1) {
            char kind = 0;
            int index = 0;
            unsigned value = 0;
            if (std::sscanf(told.c_str() + start, "%c %d %u", &kind, &index, &value) != 3) {
                continue;
            }
            if (kind == 'a') {
                answeredTold[static_cast<std::size_t>(index)] = true;
                answerTold[static_cast<std::size_t>(index)] = value;
                ++answersTold;
            } else {
                elapsedTold[static_cast<std::size_t>(index)] = static_cast<int>(value);
            }
        }
        for (int i = 0; i < kQuestions; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const QuestionProgress progress = sitting.reading.sitting && at < sitting.reading.sitting->questions.size()
                                                  ? sitting.reading.sitting->questions[at]
                                                  : QuestionProgress{};
            if (answeredTold[at] && (!progress.answered || progress.givenMask != answerTold[at])) {
                ++answersLost;
            }
            secondsLostMost = std::max(secondsLostMost, elapsedTold[at] - progress.elapsed);
        }
    }
    std::filesystem::remove_all(root);
    std::printf("a whole sitting: %lld ms; ", static_cast<long long>(sittingTime.count() / 1000));
    std::printf("kills: %d, answers recorded before the kill: %d, answers lost: %d, damaged journals: %d, torn last "
                "records: %d, "
                "most seconds of one question's clock lost: %d\n",
                kills, answersTold, answersLost, damaged, torn, secondsLostMost);
    return answersLost == 0 && damaged == 0 && secondsLostMost == 0 ? 0 : 1;
}
