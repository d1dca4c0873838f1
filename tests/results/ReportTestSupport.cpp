// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTestSupport.h"

#include "files/Windows1251.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tirvald::test_support {

std::string Owned(std::string_view bytes) {
    return std::string(bytes);
}

// Each CAnswer is built from its text, then the question with time limit 30 and single-answer
// type. The masks are set after the answers; a given answer is set only when one is passed, so an
// unanswered question keeps the state CQuestion starts with.
std::unique_ptr<CQuestion> MakeQuestion(int code, int points, std::string_view text, std::vector<std::string> answers,
                                        std::uint32_t correct, std::optional<std::uint32_t> given) {
    std::vector<CAnswer> options;
    for (const std::string& answer : answers) {
        options.emplace_back(answer);
    }
    auto question = std::make_unique<CQuestion>(text);
    question->SetCode(code)
        .SetPoints(points)
        .SetTimeLimit(30)
        .SetType(kTypeSingleAnswer)
        .SetAnswers(std::move(options));
    question->SetCorrectMask(correct);
    if (given) {
        question->SetGivenAnswer(*given);
    }
    return question;
}

// Code 12 is worth 3 points, with its last answer correct and chosen. Code 5 is worth 2 points,
// with the first answer correct and none given. That makes 1 of 2 answered and 3 of 5 points, 60%.
std::unique_ptr<CTest> MakeExampleTest(int reportMode, std::optional<std::string> reportFile, bool scramble) {
    auto test = std::make_unique<CTest>(2, reportMode, std::move(reportFile), scramble);
    test->AddQuestion(MakeQuestion(12, 3, "Сколько будет 2+2?"_cp1251, {"3", "4"}, 0b01, 0b01));
    test->AddQuestion(MakeQuestion(5, 2, "Столица Франции?"_cp1251, {Owned("Париж"_cp1251), Owned("Лион"_cp1251)}, 0b10,
                                   std::nullopt));
    return test;
}

Participant ExampleParticipant() {
    return {Owned("Петров П.П."_cp1251), Owned("ИС-21"_cp1251), "7"};
}

bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    // The effective user id is checked, so a process run with root rights through setuid also
    // counts.
    return ::geteuid() == 0;
#endif
}

#ifndef _WIN32
ChildOutcome RunInChild(const std::function<int()>& body, int seconds) {
    // Flushes every C stream first, so buffered output is not written twice, once by each process
    // after fork.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
            // An exception leaving body becomes exit code 4. _exit then ends the child without
            // running atexit handlers or flushing streams a second time.
            code = 4;
        }
        ::_exit(code);
    }
    ChildOutcome outcome;
    if (child < 0) {
        // fork failed: the default outcome reads as not finished, with exit code -1.
        return outcome;
    }
    // Polled, so that the deadline holds however the child behaves.
    for (int waited = 0; waited < seconds * 20; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            outcome.finished = true;
            outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return outcome;
        }
        ::usleep(50 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return outcome;
}
#endif

std::string ReadFileBytes(const std::filesystem::path& path) {
    // Binary mode keeps CR LF line ends, so callers see the bytes exactly as written.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only flush is checked. A failed open or write leaves the stream failed too, so any of the
    // three ends in this throw.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

TempDir::TempDir() {
    std::random_device device;
    // Up to 100 random names are tried. create_directory returns false for a name that already
    // exists, so no existing directory is taken over.
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_path = std::filesystem::temp_directory_path() / ("tirvald-results-" + std::to_string(device()));
        if (std::filesystem::create_directory(m_path)) {
            return;
        }
    }
    throw std::runtime_error("no temporary directory could be created");
}

TempDir::~TempDir() {
    // Every error goes to `ignored`: a destructor must not throw, and removal goes as far as it
    // can.
    std::error_code ignored;
    // Tests may leave directories read-only; open them again so that everything can go.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    // The root is opened first and then every entry below it, because a read-only directory cannot
    // be emptied by remove_all.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace tirvald::test_support
