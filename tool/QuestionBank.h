// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Question banks as web quiz systems exchange them: GIFT read and written, Aiken read. Standard
// C++ on UTF-8 text, so that the readers can be fuzzed without Qt.
//
// A question is taken only when the program scores it as the bank does: every right answer and
// no wrong one ticked earns the points, anything else nothing. A bank's partial credit, a right
// answer with a negative weight, or several answers each of which alone earns everything cannot
// be scored so; such a question is skipped and named, never made stricter or easier.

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
    std::string name;       // the bank's own name of the question, for messages only
    std::string text;
    std::vector<BankAnswer> answers;
    bool severalAnswers = false;
    Attributes attributes;          // of the "// tirvald:" comments just before it
    std::size_t attributesLine = 0; // where the first of those comments stands
};

// What a message about a bank says; its words are in BankWords.cpp, its values in `arguments`
// (after the question's name where a kind names it, see there).
enum class BankMessageKind : std::uint8_t {
    // GIFT questions left out.
    DescriptionSkipped,
    UnfinishedSkipped,
    TwoQuestionsSkipped,
    EssaySkipped,
    NumericalSkipped,
    MatchingSkipped,
    UnreadableWeightSkipped,
    ShortAnswerSkipped,
    NegativeRightWeight, // the answer, its weight
    WeightAbove100,      // the answer, its weight
    PartialCredit,       // the answer, its weight
    NoRightAnswer,
    AnyOfSeveral,       // how many right answers
    RightWeightsNot100, // their sum
    UnwritableSkipped,  // why the character cannot be written
    // Aiken questions left out, and a stray answer line.
    AikenNamesNone, // the answer line
    AikenNoAnswerLine,
    AikenStrayAnswer, // the answer line
    // Warnings about questions taken.
    TextAfterTrueFalse,
    PictureDropped,
    ScoringChanges, // what ticking every answer earns in the bank
    LoneAnswer,
    WrittenOtherwise, // the characters and what is written for them
    // Errors of the script the bank makes.
    ValueRefused,        // "key=value", then the value's problem
    BeforeNoQuestion,    // "key=value"
    OneTypeSeveralRight, // how many right answers
    ScriptRejected,      // then the loader's error
    ReadOtherwise,
};

// Why a question is left out, as the closing summary counts it.
enum class SkippedKind : std::uint8_t {
    None,
    Description,
    Unfinished,
    TwoQuestions,
    Essay,
    Numerical,
    Matching,
    UnreadableWeight,
    ShortAnswer,
    NegativeRightWeight,
    WeightAbove100,
    PartialCredit,
    NoRightAnswer,
    AnyOfSeveral,
    NoAnswerLine,
    UnwritableCharacter,
};

// Why a value cannot stand as the value of a key of a "// tirvald:" comment.
enum class ValueProblemKind : std::uint8_t {
    NoTimeLimit,
    NoFileName,
    FileNameCharacters,
    AbsolutePath,
    ScriptWord,
    NoWindows1251Form,
    NoWholeNumber,
    NoQuestionType, // the two types
    NoReportLayout, // the three layouts
    TakesNoValue,
    NoSetting,
};

struct ValueProblem {
    ValueProblemKind kind{};
    std::vector<std::string> arguments{};
};

struct BankMessage {
    std::size_t line = 0;
    BankMessageKind kind{};
    std::vector<std::string> arguments{};          // UTF-8
    std::string name{};                            // the bank's name of the question, when it has one
    bool error = false;                            // else a warning
    SkippedKind skipped = SkippedKind::None;       // for a question left out
    std::optional<ValueProblem> problem{};         // its words follow the arguments
    std::optional<ScriptDiagnostic> loaderError{}; // the loader's, whose words follow the text

    static BankMessage Error(std::size_t line, BankMessageKind kind, std::vector<std::string> arguments = {}) {
        return {line, kind, std::move(arguments), {}, true};
    }
    static BankMessage Warning(std::size_t line, BankMessageKind kind, std::vector<std::string> arguments = {},
                               std::string name = {}) {
        return {line, kind, std::move(arguments), std::move(name), false};
    }
};

struct QuestionBank {
    std::vector<BankQuestion> questions;
    std::vector<BankMessage> messages;
    Attributes unattached; // of "// tirvald:" comments that no question follows
    std::size_t unattachedLine = 0;
};

QuestionBank ReadGift(std::string_view text);
QuestionBank ReadAiken(std::string_view text);

/// GIFT of `questions`, scored as the program scores them: a one-answer question with its right
/// answer "=", a several-answer question with the right answers sharing +100 % and the wrong ones
/// sharing -100 %, so that ticking every answer earns nothing; a "// tirvald:" comment of its
/// attributes before each; `header` (when not empty) as a comment of its own first.
std::string WriteGift(const Attributes& header, const std::vector<BankQuestion>& questions);

} // namespace tirvald::bank
