// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// Space, "<", ">", "=", line feed and TAB stand alone as tokens; every other byte, carriage
// return and the Cyrillic letters included, belongs to a word.
inline constexpr std::array<bool, 256> kDelimiterBytes = [] {
    std::array<bool, 256> table{};
    for (const unsigned char byte : {' ', '<', '>', '=', '\n', '\t'}) {
        table[byte] = true;
    }
    return table;
}();

constexpr bool IsDelimiter(unsigned char byte) {
    return kDelimiterBytes[byte];
}

// Calls `visit(token)` for every token of `chunk` in order, with views into the chunk:
// each delimiter alone, and every maximal run of word bytes.
template <typename Visitor> void ForEachToken(std::string_view chunk, Visitor&& visit) {
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    const char* word = begin;
    for (const char* at = begin; at != end; ++at) {
        if (!IsDelimiter(static_cast<unsigned char>(*at))) {
            continue;
        }
        if (at != word) {
            visit(std::string_view(word, static_cast<std::size_t>(at - word)));
        }
        visit(std::string_view(at, 1));
        word = at + 1;
    }
    if (end != word) {
        visit(std::string_view(word, static_cast<std::size_t>(end - word)));
    }
}

// The tokens of `chunk`, as views into it.
std::vector<std::string_view> TokenizeScript(std::string_view chunk);

// Keywords match whole tokens byte for byte: no case folding, trimming or conversion.
constexpr bool IsKeyword(std::string_view token, std::string_view keyword) {
    return token == keyword;
}

} // namespace tirvald
