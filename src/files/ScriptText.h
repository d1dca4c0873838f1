#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// Space, "<", ">", "=", line feed and TAB stand alone as tokens; every other byte, carriage
// return and the Cyrillic letters included, belongs to a word.
constexpr bool IsDelimiter(unsigned char byte) {
    return byte == ' ' || byte == '<' || byte == '>' || byte == '=' || byte == '\n' || byte == '\t';
}

// Calls `visit(token)` for every token of `chunk` in order, with views into the chunk:
// each delimiter alone, and every maximal run of word bytes.
template <typename Visitor> void ForEachToken(std::string_view chunk, Visitor&& visit) {
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        if (!IsDelimiter(static_cast<unsigned char>(chunk[i]))) {
            continue;
        }
        if (i > wordStart) {
            visit(chunk.substr(wordStart, i - wordStart));
        }
        visit(chunk.substr(i, 1));
        wordStart = i + 1;
    }
    if (chunk.size() > wordStart) {
        visit(chunk.substr(wordStart));
    }
}

// The tokens of `chunk`, as views into it.
std::vector<std::string_view> TokenizeScript(std::string_view chunk);

// A copy of `text` with every run of spaces collapsed to one and trailing spaces and line feeds
// removed. Only 0x20 counts as a space here.
std::string NormalizeSpaces(std::string_view text);

// Keywords match whole tokens byte for byte: no case folding, trimming or conversion.
constexpr bool IsKeyword(std::string_view token, std::string_view keyword) {
    return token == keyword;
}

} // namespace tirvald
