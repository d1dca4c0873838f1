// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Text.h"

namespace tirvald {

std::string NormalizeSpaces(std::string_view text) {
    std::string normalized(text.size(), '\0');
    char* const begin = normalized.data();
    char* out = begin;
    for (const char byte : text) {
        // A space is kept only when the copy so far does not end in one.
        if (byte != ' ' || out == begin || out[-1] != ' ') {
            *out++ = byte;
        }
    }
    while (out != begin && (out[-1] == ' ' || out[-1] == '\n')) {
        --out;
    }
    normalized.resize(static_cast<std::size_t>(out - begin));
    return normalized;
}

} // namespace tirvald
