// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"
#include "session/ExamSession.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// Types and modes print as the numbers they are stored as, so cases and their names read as before.
void PrintTo(AnswerType type, std::ostream* out);
void PrintTo(ReportMode mode, std::ostream* out);

} // namespace tirvald

// Tests built in memory, and loaded tests described as plain values, for every test target.
namespace tirvald::test {

struct QuestionSetup {
    std::string text;
    int timeLimit = 60;
    AnswerType type = AnswerType::SingleAnswer;
    std::vector<std::string> answers;
    std::uint32_t correctMask = 0;
    int points = 1;
    int code = 1;
};

// A question as set up, not yet answered.
std::unique_ptr<CQuestion> MakeQuestion(const QuestionSetup& setup);

// A test in memory, questions in the given order; texts are Windows-1251.
std::unique_ptr<CTest> MakeTest(const std::vector<QuestionSetup>& questions, std::optional<std::string> reportFile = {},
                                ReportMode reportMode = ReportMode::Brief);

// An owning copy of `bytes`. Expected texts are built with it rather than with std::string(...):
// clang 14 crashes when it tries to evaluate such an initializer around a _cp1251 literal.
std::string Owned(std::string_view bytes);

// A question as a finished test holds it, of one answer and 30 seconds; `given` is none for a
// question left unanswered.
std::unique_ptr<CQuestion> MakeQuestion(int code, int points, std::string_view text, std::vector<std::string> answers,
                                        std::uint32_t correct, std::optional<std::uint32_t> given);

// The two-question test of the report example: code 12 answered correctly, code 5 unanswered.
std::unique_ptr<CTest> MakeExampleTest(ReportMode reportMode, std::optional<std::string> reportFile, bool scramble);

// The participant of the report example, in Windows-1251.
struct Participant {
    std::string name;
    std::string group;
    std::string code;
};
Participant ExampleParticipant();

// What a loaded test holds, as plain values that compare and print.
struct LoadedQuestion {
    int code = 0;
    std::string text;
    int timeLimit = 0;
    int points = 0;
    AnswerType type = AnswerType::Undefined;
    std::vector<std::string> answers;
    std::uint32_t correctMask = 0;

    bool operator==(const LoadedQuestion&) const = default;
};

struct LoadedTest {
    int capacity = 0;
    ReportMode reportMode = ReportMode::None;
    std::optional<std::string> reportFile;
    bool scramble = false;
    std::vector<LoadedQuestion> questions;

    bool operator==(const LoadedTest&) const = default;
};

LoadedTest Describe(const CTest& test);

LoadedQuestion Question(int code, std::string_view text, int timeLimit, int points, AnswerType type,
                        std::initializer_list<std::string_view> answers, std::uint32_t correctMask);
// A test of the given questions, with no report settings.
LoadedTest TestOf(std::initializer_list<LoadedQuestion> questions);

// Windows-1251 bytes as UTF-8, so that failing tests print readable Russian.
std::string ToUtf8(std::string_view windows1251);

void PrintTo(const LoadedQuestion& question, std::ostream* out);
void PrintTo(const LoadedTest& test, std::ostream* out);

// A session's clock that moves a second at every reading, so that no command of a test falls within
// the guard after a change of question.
ExamSession::Clock PacedClock();

} // namespace tirvald::test
