// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace tirvald {

/// Writes the report `test`'s script asked for, and the same bytes to `copy` when given; does
/// nothing without a report file name. Throws FileError when a file cannot be created or
/// written, in plain and scrambled form.
void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                 const std::optional<std::filesystem::path>& copy = std::nullopt);

} // namespace tirvald
