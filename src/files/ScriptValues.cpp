// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptValues.h"

#include "files/ScriptKeywords.h"

#include <algorithm>
#include <cstdint>

namespace tirvald {

namespace {

constexpr bool IsCSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

constexpr bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

// Numbers that do not fit wrap around as in two's complement 32-bit arithmetic: accumulating,
// negating and scaling happen in unsigned 32 bits, where overflow is defined, and only the
// final value is converted to int (modular since C++20). So "4294967297" reads as 1, and no
// input has undefined behaviour.
constexpr std::uint32_t ParseMagnitudeWithSign(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsCSpace(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    std::uint32_t magnitude = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(text[at] - '0');
    }
    return negative ? 0u - magnitude : magnitude;
}

} // namespace

int ParseDecimal(std::string_view text) {
    return static_cast<int>(ParseMagnitudeWithSign(text));
}

std::optional<int> ParseTimeLimit(std::string_view value) {
    for (const auto& [unit, seconds] : kTimeUnits) {
        if (value.ends_with(unit)) {
            return static_cast<int>(ParseMagnitudeWithSign(value.substr(0, value.size() - unit.size())) *
                                    static_cast<std::uint32_t>(seconds));
        }
    }
    return std::nullopt;
}

bool IsWholeTimeLimit(std::string_view value) {
    for (const auto& [unit, seconds] : kTimeUnits) {
        if (value.ends_with(unit)) {
            std::string_view number = value.substr(0, value.size() - unit.size());
            if (number.starts_with('-') || number.starts_with('+')) {
                number.remove_prefix(1);
            }
            return !number.empty() && std::all_of(number.begin(), number.end(), IsDigit);
        }
    }
    return false;
}

AnswerType ParseQuestionType(std::string_view value) {
    return MeaningOf(kTypeWords, value).value_or(AnswerType::Undefined);
}

std::optional<ReportMode> ParseReportMode(std::string_view value) {
    return MeaningOf(kReportWords, value);
}

} // namespace tirvald
