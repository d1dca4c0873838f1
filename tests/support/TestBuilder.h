// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tirvald::test {

struct QuestionSetup {
    std::string text;
    int timeLimit = 60;
    int type = kTypeSingleAnswer;
    std::vector<std::string> answers;
    std::uint32_t correctMask = 0;
    int points = 1;
    int code = 1;
};

// A test in memory, questions in the given order; texts are Windows-1251.
std::unique_ptr<CTest> MakeTest(const std::vector<QuestionSetup>& questions, std::optional<std::string> reportFile = {},
                                int reportMode = kReportBrief);

} // namespace tirvald::test
