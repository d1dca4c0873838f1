// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald::test_support {

// An owning copy of `bytes`. Expected texts are built with it rather than with std::string(...):
// clang 14 crashes when it tries to evaluate such an initializer around a _cp1251 literal.
std::string Owned(std::string_view bytes);

// A question as a finished test holds it; `given` is none for a question left unanswered.
std::unique_ptr<CQuestion> MakeQuestion(int code, int points, std::string_view text, std::vector<std::string> answers,
                                        std::uint32_t correct, std::optional<std::uint32_t> given);

// The two-question test of the report example: code 12 answered correctly, code 5 unanswered.
std::unique_ptr<CTest> MakeExampleTest(int reportMode, std::optional<std::string> reportFile, bool scramble);

// The participant of the report example, in Windows-1251.
struct Participant {
    std::string name;
    std::string group;
    std::string code;
};
Participant ExampleParticipant();

// Whether the tests run with the rights of the superuser, who may write whatever the permissions say.
bool RunningAsRoot();

// How a piece of test code run in a child process ended.
struct ChildOutcome {
    bool finished = false; // false: still running at the deadline, then killed
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
};

// Runs `body` in a child process and waits at most `seconds` for it: a case that could hang or
// kill its process is checked without taking the test run with it. The child's exit code is
// what `body` returns. POSIX only.
#ifndef _WIN32
ChildOutcome RunInChild(const std::function<int()>& body, int seconds = 60);
#endif

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, std::string_view bytes);

// A fresh directory of its own under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace tirvald::test_support
