// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"

#include "files/Windows1251.h"

#include <chrono>
#include <utility>

namespace tirvald {

// googletest finds these overloads by argument-dependent lookup, which is why they sit in
// namespace tirvald beside the enums rather than in tirvald::test.
void PrintTo(AnswerType type, std::ostream* out) {
    *out << static_cast<int>(type);
}

void PrintTo(ReportMode mode, std::ostream* out) {
    *out << static_cast<int>(mode);
}

} // namespace tirvald

namespace tirvald::test {

// Each answer string becomes a CAnswer before the question exists; the setters chain, and the
// correct mask is set after the answers it refers to.
std::unique_ptr<CQuestion> MakeQuestion(const QuestionSetup& setup) {
    std::vector<CAnswer> answers;
    for (const std::string& answer : setup.answers) {
        answers.emplace_back(answer);
    }
    auto question = std::make_unique<CQuestion>(setup.text);
    question->SetTimeLimit(setup.timeLimit).SetPoints(setup.points).SetCode(setup.code).SetType(setup.type);
    question->SetAnswers(std::move(answers)).SetCorrectMask(setup.correctMask);
    return question;
}

std::unique_ptr<CTest> MakeTest(const std::vector<QuestionSetup>& questions, std::optional<std::string> reportFile,
                                ReportMode reportMode) {
    // The capacity equals the number of questions and scrambling is off, so questions stay in the
    // order given.
    auto test = std::make_unique<CTest>(static_cast<int>(questions.size()), reportMode, std::move(reportFile), false);
    for (const QuestionSetup& setup : questions) {
        test->AddQuestion(MakeQuestion(setup));
    }
    return test;
}

std::string Owned(std::string_view bytes) {
    return std::string(bytes);
}

// Unlike the QuestionSetup overload, this one fixes a 30-second limit and a single answer, and
// records a given answer only when `given` holds one.
std::unique_ptr<CQuestion> MakeQuestion(int code, int points, std::string_view text, std::vector<std::string> answers,
                                        std::uint32_t correct, std::optional<std::uint32_t> given) {
    auto question = MakeQuestion(QuestionSetup{.text = std::string(text),
                                               .timeLimit = 30,
                                               .type = AnswerType::SingleAnswer,
                                               .answers = std::move(answers),
                                               .correctMask = correct,
                                               .points = points,
                                               .code = code});
    if (given) {
        question->SetGivenAnswer(*given);
    }
    return question;
}

// The capacity 2 matches the two questions added below.
std::unique_ptr<CTest> MakeExampleTest(ReportMode reportMode, std::optional<std::string> reportFile, bool scramble) {
    auto test = std::make_unique<CTest>(2, reportMode, std::move(reportFile), scramble);
    // The given answer equals the correct mask, which is what makes this question count as
    // answered correctly; the next question gets no given answer at all.
    test->AddQuestion(MakeQuestion(12, 3, "Сколько будет 2+2?"_cp1251, {"3", "4"}, 0b01, 0b01));
    test->AddQuestion(MakeQuestion(5, 2, "Столица Франции?"_cp1251, {Owned("Париж"_cp1251), Owned("Лион"_cp1251)}, 0b10,
                                   std::nullopt));
    return test;
}

Participant ExampleParticipant() {
    // The code "7" is plain ASCII and needs no conversion, unlike the name and group.
    return {Owned("Петров П.П."_cp1251), Owned("ИС-21"_cp1251), "7"};
}

// Every question is copied field by field into plain values, so two tests compare with == and
// print through the PrintTo overloads below; indexes run from 0 to GetQuestionCount() - 1 only.
LoadedTest Describe(const CTest& test) {
    LoadedTest loaded{test.GetCapacity(), test.GetReportMode(), test.GetReportFile(), test.GetScramble(), {}};
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        const CQuestion& question = *test.GetQuestion(index);
        LoadedQuestion& described = loaded.questions.emplace_back();
        described.code = question.GetCode();
        described.text = question.GetText();
        described.timeLimit = question.GetTimeLimit();
        described.points = question.GetPoints();
        described.type = question.GetType();
        for (int answer = 0; answer < question.GetAnswerCount(); ++answer) {
            described.answers.emplace_back(question.GetAnswerText(answer));
        }
        described.correctMask = question.GetCorrectMask();
    }
    return loaded;
}

LoadedQuestion Question(int code, std::string_view text, int timeLimit, int points, AnswerType type,
                        std::initializer_list<std::string_view> answers, std::uint32_t correctMask) {
    // The answers vector is built from the initializer list's range, each string_view copied into
    // an owning string.
    return LoadedQuestion{code,       std::string(text), timeLimit, points, type, {answers.begin(), answers.end()},
                          correctMask};
}

LoadedTest TestOf(std::initializer_list<LoadedQuestion> questions) {
    // The capacity is the number of questions given, so the result equals what Describe gives for
    // a test made with that many questions, report mode None, no file and no scrambling.
    return LoadedTest{static_cast<int>(questions.size()), ReportMode::None, std::nullopt, false, questions};
}

std::string ToUtf8(std::string_view windows1251) {
    return Windows1251ToUtf8(windows1251);
}

// Texts are converted to UTF-8 only for printing; the stored bytes stay Windows-1251, so == still
// compares raw bytes.
void PrintTo(const LoadedQuestion& question, std::ostream* out) {
    *out << "{code " << question.code << ", text " << '"' << ToUtf8(question.text) << '"' << ", time "
         << question.timeLimit << ", points " << question.points << ", type ";
    PrintTo(question.type, out);
    *out << ", answers [";
    for (const auto& answer : question.answers) {
        *out << '"' << ToUtf8(answer) << "\" ";
    }
    *out << "], mask " << question.correctMask << '}';
}

void PrintTo(const LoadedTest& test, std::ostream* out) {
    *out << "{capacity " << test.capacity << ", report ";
    PrintTo(test.reportMode, out);
    *out << ", file " << (test.reportFile ? '"' + ToUtf8(*test.reportFile) + '"' : std::string("none")) << ", scramble "
         << test.scramble << ", questions:";
    for (const auto& question : test.questions) {
        *out << "\n  ";
        PrintTo(question, out);
    }
    *out << '}';
}

// The captured time point starts at the clock's epoch and is advanced before it is returned, so
// the first reading is 1 s and the second 2 s; mutable lets the lambda change its own copy between
// calls.
ExamSession::Clock PacedClock() {
    return [now = std::chrono::steady_clock::time_point{}]() mutable { return now += std::chrono::seconds(1); };
}

} // namespace tirvald::test
