// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace tirvald::bench {

// A test script of `questions` questions with four answers each and texts of everyday length,
// one chunk per line, asking for a full plain report into `reportFile`.
std::vector<std::string> GenerateScript(int questions, const std::string& reportFile);

} // namespace tirvald::bench
