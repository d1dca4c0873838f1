// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionBank.h"

#include <cstddef>
#include <string>
#include <vector>

// The words of import's messages and summary, made from their kinds and values. The English words
// are the texts themselves; a program that speaks another language passes its lookup, which is
// given each English text and returns it in that language (or unchanged).

namespace tirvald::bank {

using Language = std::string (*)(const char* english);

std::string English(const char* english);

std::string MessageText(const BankMessage& message, Language language = English);
std::string ProblemText(const ValueProblem& problem, Language language = English);
/// What the summary calls a kind of question left out: "essay"; empty for none.
std::string SkippedText(SkippedKind kind, Language language = English);

/// "3 questions written, 2 skipped (1 essay, 1 matching)".
std::string ImportSummary(std::size_t written, const std::vector<BankMessage>& messages, Language language = English);

} // namespace tirvald::bank
