// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionBank.h"

#include "model/CTest.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Between question banks and scripts: the readable script a bank's questions make, each value
// checked as the loader reads it, and the bank questions a loaded test gives. Standard C++ on
// UTF-8 texts.

namespace tirvald::bank {

// What import gives every question that its comments do not set.
struct ImportDefaults {
    std::string time = "60с";
    std::string points = "1";
    // The test tag's settings from the command line; when there are none, the comments' ones.
    Attributes test;
};

/// Why `value` cannot stand as the value of `key` (a key of a "// tirvald:" comment, as "время")
/// so that the loader reads exactly it; none when it can.
std::optional<ValueProblem> ProblemOfValue(std::string_view key, std::string_view value);

// One question of the script as import means it, for checking that the loader reads it so.
struct ScriptQuestion {
    std::size_t line = 0; // of the question in the bank
    std::size_t offset = 0;
    std::string script; // its "<вопрос …>…</вопрос>" lines
    std::string text;   // as the script holds it
    std::vector<BankAnswer> answers;
    int code = 0;
    int timeLimit = 0;
    int points = 0;
    AnswerType type = AnswerType::Undefined;
};

struct ImportedScript {
    std::string testTag; // "<тест …>"
    std::vector<ScriptQuestion> questions;
    std::vector<BankMessage> messages; // about values of the comments: errors

    std::string Text() const; // the readable script, UTF-8
};

ImportedScript ScriptOfBank(const QuestionBank& bank, const ImportDefaults& defaults);

/// Where the loader reads the script otherwise than import meant it (a word of a text the loader
/// takes as a keyword, say); none when every question reads back as meant.
std::optional<BankMessage> ReadBackProblem(const ImportedScript& script);

/// A test's settings, then a question's, as "// tirvald:" comments carry them, in UTF-8.
Attributes TestAttributesOf(const CTest& test);
BankQuestion BankQuestionOf(const CQuestion& question);

} // namespace tirvald::bank
