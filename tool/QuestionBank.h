// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Question banks as web quiz systems exchange them: GIFT read and written, Aiken read. Standard
// C++ on UTF-8 text, so that the readers can be fuzzed without Qt.

namespace tirvald::bank {

// "key=value" words of a "// tirvald:" comment line; a bare word has an empty value.
using Attributes = std::vector<std::pair<std::string, std::string>>;

struct BankAnswer {
    std::string text;
    bool correct = false;
};

struct BankQuestion {
    std::size_t line = 0;   // 1-based, where the question starts
    std::size_t offset = 0; // byte offset of that line
    std::string text;
    std::vector<BankAnswer> answers;
    bool severalAnswers = false;
    Attributes attributes; // of the "// tirvald:" comments just before it
};

struct BankMessage {
    std::size_t line = 0;
    std::string text;
    bool error = false; // else a warning: the question was skipped
};

struct QuestionBank {
    std::vector<BankQuestion> questions;
    std::vector<BankMessage> messages;
};

QuestionBank ReadGift(std::string_view text);
QuestionBank ReadAiken(std::string_view text);

/// GIFT of `questions`: each multiple choice, weights over the correct answers of a several-answer
/// question adding to 100 %, with a "// tirvald:" comment of its attributes before it; `header`
/// (when not empty) as a comment of its own first.
std::string WriteGift(const Attributes& header, const std::vector<BankQuestion>& questions);

} // namespace tirvald::bank
