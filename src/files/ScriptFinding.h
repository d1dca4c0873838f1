// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the loader and the lint can say about a script, as a kind and the values it names: the
// words are the programs' (each speaks the teacher's language). Every argument is Windows-1251
// bytes: a token or value as the script has it, or a number in decimal digits. The list after
// each kind is its arguments, in order.

namespace tirvald {

enum class FindingKind : std::uint8_t {
    // The loader's errors.
    NoScriptText,
    EndsWithoutTest,
    EndsWithoutEndTest,
    EndsUnaccepted,
    TagStillOpen,        // token
    SecondTime,          // token
    QuestionInQuestion,  // token
    EqualsAwaitingValue, // token
    NoTagOpen,           // token
    QuestionClosedAgain, // token
    AnswerClosedAgain,   // token
    AnswerInAnswer,      // token
    AwaitsValueAgain,    // token
    OutsideQuestion,     // token
    SettingBeforeTest,   // token
    SettingInQuestion,   // token
    SettingInAnswer,     // token
    QuestionLacksValues, // token, then "1" or "0" for each of time, points and code: whether it lacks it
    // The loader's warnings.
    LeftoverText,
    EndsNoAnswer,           // token
    QuestionWithoutAnswers, //
    OneTypeCorrectCount,    // the number of correct answers
    AfterAcceptance,        // token
    // The lint's findings.
    UnlistedAfterStop,          // how many
    KeywordAsValue,             // token
    CloseTagInText,             //
    TagWithoutKeyword,          //
    BlankAsValue,               // keyword
    TimeReadAs,                 // value, seconds, the time meant
    TimeReadAsUnguessed,        // value, seconds
    TimeWraps,                  // value, exact seconds, seconds kept
    TimeWrapsNeverShown,        // value, exact seconds, seconds kept (not positive)
    PointsWrap,                 // value, exact points, points kept
    TimeNotPositive,            // value
    PointsNegative,             // value, points read
    PointsNotDigits,            // value, points read
    UnknownType,                // value, the two types
    UnknownTypeLikely,          // value, the two types (and a likeness)
    UnknownReportMode,          // value, the three modes
    UnknownReportModeLikely,    // value, the three modes (and a likeness)
    FileNameCut,                // file name, the word after the blank
    TypeOutsideQuestion,        // word
    NegatedCorrectWord,         // word
    TagWordIgnored,             // word
    MisspeltKeyword,            // word (and a likeness)
    LongWord,                   // length, the word's start
    TextOutsideQuestion,        //
    TextAfterAnswer,            //
    LineBreakVanishes,          // token, the word before
    TooManyAnswers,             // how many can be scored
    SeveralTypeWithoutCorrect,  //
    QuestionWithoutType,        //
    RepeatedCode,               // code
    NotTheKeyword,              // keyword
    QuestionGivesNo,            // keyword
    KeywordWithoutValue,        // keyword
    BlankValueReadsZero,        // keyword
    TimeWithLatinUnit,          // value, the Latin letter
    TimeNotReadableMeant,       // value, the time meant
    TimeWithoutUnit,            // value
    TimeNotReadable,            // value
    ValueReadsZero,             // keyword, value
    TotalTimeWraps,             // total seconds
    ReportWithoutFile,          //
    NoReportFile,               //
    ReportOverwritesScript,     // file name
    ReportOverwritesPackedTest, // file name
    ReportOverwritesJournal,    // file name
    ReportNoStillWritten,       //
};

// Why a word that is no keyword is taken for one.
enum class LikenessKind : std::uint8_t {
    None,
    LatinLetters, // the keyword typed with Latin look-alikes (`detail`: those letters)
    WithYo,       // the keyword with "ё" for "е"
    OtherCase,    // the keyword in other case
    Misspelt,     // an edit or two away from the keyword
};

struct FindingLikeness {
    LikenessKind kind = LikenessKind::None;
    std::string intended; // the keyword
    std::string detail;

    bool operator==(const FindingLikeness&) const = default;
};

} // namespace tirvald
