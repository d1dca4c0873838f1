// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <string_view>

namespace tirvald {

/// Writes the report `test`'s script asked for; does nothing without a report file name.
/// Throws FileError when the file cannot be created or written, in plain and scrambled form.
void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code);

} // namespace tirvald
