// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CQuestion.h"
#include "model/CTest.h"

#include <optional>
#include <string_view>

// The conversions of the values that follow "=" in a script's tags.

namespace tirvald {

// The number at the start of `text` as the C function atoi reads it: white space skipped, an
// optional sign, then digits up to the first other byte; no digits give 0.
int ParseDecimal(std::string_view text);

// A time limit in seconds from a number ending in the unit "м" (minutes) or "с" (seconds);
// none when the value ends in any other byte.
std::optional<int> ParseTimeLimit(std::string_view value);

// Whether `value` is a time limit written as meant: a whole number (a sign allowed), then one
// unit. Anything else that ParseTimeLimit reads ("1м30с", "1,5м") it reads otherwise than meant.
bool IsWholeTimeLimit(std::string_view value);

// "один" gives one answer, "несколько" several, anything else an undefined type.
AnswerType ParseQuestionType(std::string_view value);

// "нет", "краткий" or "подробный" as a report mode; none for any other value.
std::optional<ReportMode> ParseReportMode(std::string_view value);

} // namespace tirvald
