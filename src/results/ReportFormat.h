// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/Windows1251.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// The fixed texts of a report and how its entries join into lines, in Windows-1251: the one
// home of these rules, so that the writer and the reader cannot drift apart.

namespace tirvald::report {

inline constexpr std::string_view kNameLabel = "ФИО: "_cp1251;
inline constexpr std::string_view kGroupLabel = "Группа: "_cp1251;
inline constexpr std::string_view kIdLabel = "ID: "_cp1251;
inline constexpr std::string_view kBriefHeading = "Краткая информация по прохождению теста:"_cp1251;
inline constexpr std::string_view kFullHeading = "Полная информация по прохождению теста:"_cp1251;
inline constexpr std::string_view kAskedLabel = "Было задано: "_cp1251;
inline constexpr std::string_view kAnsweredLabel = "Вы успели ответить на: "_cp1251;
inline constexpr std::string_view kCorrectLabel = "Из них верно ответили на: "_cp1251;
inline constexpr std::string_view kPointsLabel = "Всего набрано балов "_cp1251;
inline constexpr std::string_view kPossibleLabel = " из "_cp1251;
inline constexpr std::string_view kPercentLabel = " возможных. Т.е. "_cp1251;
inline constexpr std::string_view kPercentSign = "%";
inline constexpr std::string_view kQuestionLabel = "Вопрос код="_cp1251;
inline constexpr std::string_view kQuestionPointsLabel = " быллы за вопрос - "_cp1251;
inline constexpr std::string_view kAnswersHeading = "Представленные ответы:"_cp1251;
inline constexpr std::string_view kCorrectMarker = "(   верно)"_cp1251;
inline constexpr std::string_view kIncorrectMarker = "(не верно)"_cp1251;
inline constexpr std::string_view kChosenMarker = "(   выбран)"_cp1251;
inline constexpr std::string_view kNotChosenMarker = "(не выбран)"_cp1251;
inline constexpr std::string_view kCreditedLabel = "Результат: Зачтено + "_cp1251;
inline constexpr std::string_view kNotCreditedResult = "Результат: Не зачтено + (0)"_cp1251;
inline constexpr std::string_view kNotAnsweredResult = "Результат: Ответ не получен!"_cp1251;

// Bounds far above any report the program writes, so that a file that only looks like one is
// refused before it is read or split: a full report of 1,000 questions is some 10,000 lines and,
// with texts of a few hundred characters, a megabyte or two.
inline constexpr std::uint64_t kReportSizeLimit = std::uint64_t{64} << 20;
inline constexpr std::size_t kReportLineLimit = 1'000'000;

/// The percent that the points line shows: whole percent of the possible points, cut toward
/// zero; 0 when there are no points to be had. Callers keep `earned` within a hundredth of the
/// 64-bit range.
constexpr std::int64_t PercentOf(std::int64_t earned, std::int64_t possible) {
    return possible == 0 ? 0 : earned * 100 / possible;
}

/// What follows `entry` in the plain form: an entry without a line end of its own gets one.
constexpr std::string_view LineEndAfter(std::string_view entry) {
    return entry.ends_with('\n') ? std::string_view() : std::string_view("\n");
}

} // namespace tirvald::report
