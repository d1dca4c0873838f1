// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Windows1251.h"

#include <string_view>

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
