// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <functional>
#include <string>
#include <string_view>

namespace tirvald {

/// Hands the entries of `test`'s report to `visit` one at a time, in their order, so that a
/// writer never has to hold the whole report: identification, heading, summary lines and, in
/// the full layout, one block per question.
void ForEachReportEntry(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        const std::function<void(std::string)>& visit);

} // namespace tirvald
