// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ScriptText.h"
#include "files/Windows1251.h"
#include "model/CQuestion.h"
#include "model/CTest.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// The words and punctuation of the script language, in Windows-1251, for every pass that reads it.

namespace tirvald::keywords {

inline constexpr std::string_view kOpenTag = "<";
inline constexpr std::string_view kCloseTag = ">";
inline constexpr std::string_view kEquals = "=";
inline constexpr std::string_view kTest = "тест"_cp1251;
inline constexpr std::string_view kEndTest = "/тест"_cp1251;
inline constexpr std::string_view kReport = "отчет"_cp1251;
inline constexpr std::string_view kFile = "файл"_cp1251;
inline constexpr std::string_view kScramble = "кодировать"_cp1251;
inline constexpr std::string_view kQuestion = "вопрос"_cp1251;
inline constexpr std::string_view kEndQuestion = "/вопрос"_cp1251;
inline constexpr std::string_view kCode = "код"_cp1251;
inline constexpr std::string_view kTime = "время"_cp1251;
inline constexpr std::string_view kPoints = "баллы"_cp1251;
inline constexpr std::string_view kType = "тип"_cp1251;
inline constexpr std::string_view kAnswer = "ответ"_cp1251;
inline constexpr std::string_view kEndAnswer = "/ответ"_cp1251;
inline constexpr std::string_view kCorrect = "верно"_cp1251;
inline constexpr std::string_view kNot = "не"_cp1251;

} // namespace tirvald::keywords

namespace tirvald {

// The words that stand as values, each with what it means, read both ways: a value word to its
// meaning for the loader, a meaning to its word for messages and for writing scripts.

inline constexpr std::array<std::pair<std::string_view, AnswerType>, 2> kTypeWords{{
    {"один"_cp1251, AnswerType::SingleAnswer},
    {"несколько"_cp1251, AnswerType::SeveralAnswers},
}};
inline constexpr std::array<std::pair<std::string_view, ReportMode>, 3> kReportWords{{
    {"нет"_cp1251, ReportMode::None},
    {"краткий"_cp1251, ReportMode::Brief},
    {"подробный"_cp1251, ReportMode::Full},
}};
// The last byte of a time limit, with the seconds it counts.
inline constexpr std::array<std::pair<std::string_view, int>, 2> kTimeUnits{{
    {"м"_cp1251, 60},
    {"с"_cp1251, 1},
}};

/// The meaning of the value `word` in `words`, byte for byte; none for any other word.
template <typename Meaning, std::size_t Count>
constexpr std::optional<Meaning> MeaningOf(const std::array<std::pair<std::string_view, Meaning>, Count>& words,
                                           std::string_view word) {
    for (const auto& [text, meaning] : words) {
        if (text == word) {
            return meaning;
        }
    }
    return std::nullopt;
}

/// The word in `words` that means `meaning`.
template <typename Meaning, std::size_t Count>
constexpr std::string_view WordFor(const std::array<std::pair<std::string_view, Meaning>, Count>& words,
                                   Meaning meaning) {
    for (const auto& [text, each] : words) {
        if (each == meaning) {
            return text;
        }
    }
    return {};
}

} // namespace tirvald

namespace tirvald {

// The same words as one set, so that a pass tells what a token is with one look-up instead of
// comparing it with every word in turn.
enum class Keyword : std::uint8_t {
    OpenTag,
    CloseTag,
    Equals,
    Test,
    EndTest,
    Report,
    File,
    Scramble,
    Question,
    EndQuestion,
    Code,
    Time,
    Points,
    Type,
    Answer,
    EndAnswer,
    Correct,
    Not,
    None, // any other token
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Keyword::None)> kKeywordTexts{
    keywords::kOpenTag,   keywords::kCloseTag, keywords::kEquals,   keywords::kTest,     keywords::kEndTest,
    keywords::kReport,    keywords::kFile,     keywords::kScramble, keywords::kQuestion, keywords::kEndQuestion,
    keywords::kCode,      keywords::kTime,     keywords::kPoints,   keywords::kType,     keywords::kAnswer,
    keywords::kEndAnswer, keywords::kCorrect,  keywords::kNot};

namespace keywords {

inline constexpr std::size_t kLongest = 10; // "кодировать"

// The keywords by their length and first byte, at most two of each (a third would not compile):
// most words of a text are told from every keyword by one look-up.
using Candidates = std::array<Keyword, 2>;
inline constexpr auto kByLengthAndFirstByte = [] {
    std::array<std::array<Candidates, 256>, kLongest + 1> table{};
    for (auto& sameLength : table) {
        for (Candidates& candidates : sameLength) {
            candidates.fill(Keyword::None);
        }
    }
    for (std::size_t index = 0; index < kKeywordTexts.size(); ++index) {
        const std::string_view text = kKeywordTexts[index];
        Candidates& candidates = table.at(text.size())[static_cast<unsigned char>(text.front())];
        *std::find(candidates.begin(), candidates.end(), Keyword::None) = static_cast<Keyword>(index);
    }
    return table;
}();

} // namespace keywords

/// The keyword `token` is, byte for byte; None for any other token.
constexpr Keyword KeywordOf(std::string_view token) {
    if (token.empty() || token.size() > keywords::kLongest) {
        return Keyword::None;
    }
    for (const Keyword candidate :
         keywords::kByLengthAndFirstByte[token.size()][static_cast<unsigned char>(token.front())]) {
        if (candidate == Keyword::None || IsKeyword(token, kKeywordTexts[static_cast<std::size_t>(candidate)])) {
            return candidate;
        }
    }
    return Keyword::None;
}

} // namespace tirvald
