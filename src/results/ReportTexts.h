// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CQuestion.h"
#include "model/CTest.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The texts of a finished test's report and result screen, in Windows-1251.

namespace tirvald {

/// Asked, answered, correct and points lines.
std::array<std::string, 4> GetSummaryLines(const CTest& test);
std::string GetPointsLine(const CTest& test);
/// The question's block of the full report.
std::string GetReportBlock(const CQuestion& question);

/// Hands the entries of `test`'s report to `visit` one at a time, in their order, so that a
/// writer never has to hold the whole report: identification, heading, summary lines and, in
/// the full layout, one block per question.
void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        const std::function<void(std::string)>& visit);
/// The same in the layout `layout` rather than the script's: only Brief leaves out the question blocks.
void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        ReportMode layout, const std::function<void(std::string)>& visit);
/// The report as entries, in the order ForEachReportEntry gives them.
std::vector<std::string> GetReportEntries(const CTest& test, std::string_view name, std::string_view group,
                                          std::string_view code);

} // namespace tirvald
