// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"

#include <utility>

namespace tirvald::test {

std::unique_ptr<CTest> MakeTest(const std::vector<QuestionSetup>& questions, std::optional<std::string> reportFile,
                                int reportMode) {
    auto test = std::make_unique<CTest>(static_cast<int>(questions.size()), reportMode, std::move(reportFile), false);
    for (const QuestionSetup& setup : questions) {
        std::vector<CAnswer> answers;
        for (const std::string& answer : setup.answers) {
            answers.emplace_back(answer);
        }
        auto question = std::make_unique<CQuestion>(setup.text);
        question->SetTimeLimit(setup.timeLimit).SetPoints(setup.points).SetCode(setup.code).SetType(setup.type);
        question->SetAnswers(std::move(answers)).SetCorrectMask(setup.correctMask);
        test->AddQuestion(std::move(question));
    }
    return test;
}

} // namespace tirvald::test
