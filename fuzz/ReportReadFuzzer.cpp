// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the text of a report: the reader and its checks of the figures must neither crash
// nor overflow, and a report it accepts must hold figures that agree.
#include "results/ReportFormat.h"
#include "results/ReportReader.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tirvald::ReportRecord record;
    try {
        record = tirvald::ParseReport(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const tirvald::ReportSyntaxError&) {
        return 0;
    }
    std::int64_t percent = 0;
    const char* end = record.percent.data() + record.percent.size();
    const auto [stop, error] = std::from_chars(record.percent.data(), end, percent);
    if (error != std::errc{} || stop != end || percent != tirvald::report::PercentOf(record.points, record.possible) ||
        record.correct < 0 || record.correct > record.answered || record.answered > record.asked) {
        std::abort();
    }
    return 0;
}
