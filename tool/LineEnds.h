// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tirvald::tool {

// `text` with every CR LF pair made a single LF; a CR elsewhere stays.
std::string CrLfToLf(std::string_view text);

} // namespace tirvald::tool
