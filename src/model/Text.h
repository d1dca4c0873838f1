// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tirvald {

// A copy of `text` with every run of spaces collapsed to one and trailing spaces and line feeds
// removed. Only 0x20 counts as a space here.
std::string NormalizeSpaces(std::string_view text);

} // namespace tirvald
