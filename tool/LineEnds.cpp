// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineEnds.h"

namespace tirvald::tool {

// Makes one pass and drops each CR that a LF directly follows. For example, "a\r\r\nb" gives
// "a\r\nb", because the first CR is followed by a CR.
std::string CrLfToLf(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
            result += text[at];
        }
    }
    return result;
}

} // namespace tirvald::tool
