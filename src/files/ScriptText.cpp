// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptText.h"

namespace tirvald {

std::vector<std::string_view> TokenizeScript(std::string_view chunk) {
    std::vector<std::string_view> tokens;
    // Keeps every token ForEachToken yields, in order, as views into `chunk`, so they stay valid
    // only while its bytes do.
    ForEachToken(chunk, [&](std::string_view token) { tokens.push_back(token); });
    return tokens;
}

} // namespace tirvald
