// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Russian texts of the program are Windows-1251 bytes. They are written in the sources as
// readable UTF-8 literals and converted at compile time: "тест"_cp1251 is a std::string_view
// of the four bytes F2 E5 F1 F2. A character outside the table fails to compile.

namespace tirvald {

namespace windows1251_detail {

template <std::size_t N> struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
};

// Windows-1251 of a code point: ASCII, the Russian alphabet, Ё, ё, №, « and ».
constexpr unsigned char Encode(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    if (codePoint >= 0x410 && codePoint <= 0x44F) {
        return static_cast<unsigned char>(codePoint - 0x410 + 0xC0);
    }
    switch (codePoint) {
    case 0x401:
        return 0xA8;
    case 0x451:
        return 0xB8;
    case 0x2116:
        return 0xB9;
    case 0xAB:
    case 0xBB:
        return static_cast<unsigned char>(codePoint);
    default:
        throw "character has no Windows-1251 byte in this table";
    }
}

// Calls `put(byte)` for every character of the NUL-terminated UTF-8 text. (Not `emit`: Qt defines
// that word away as a macro, which would leave every literal empty in code that includes Qt first.)
template <std::size_t N, typename Put> constexpr void Decode(const char (&utf8)[N], Put&& put) {
    for (std::size_t i = 0; i + 1 < N;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        put(Encode(codePoint));
        i += length;
    }
}

template <Utf8Literal Text> constexpr std::size_t EncodedLength() {
    std::size_t length = 0;
    Decode(Text.bytes, [&](unsigned char) { ++length; });
    return length;
}

template <Utf8Literal Text> constexpr auto Encoded() {
    std::array<char, EncodedLength<Text>()> bytes{};
    std::size_t at = 0;
    Decode(Text.bytes, [&](unsigned char byte) { bytes[at++] = static_cast<char>(byte); });
    return bytes;
}

template <Utf8Literal Text> inline constexpr auto kEncoded = Encoded<Text>();

} // namespace windows1251_detail

template <windows1251_detail::Utf8Literal Text> constexpr std::string_view operator""_cp1251() {
    const auto& bytes = windows1251_detail::kEncoded<Text>;
    return {bytes.data(), bytes.size()};
}

} // namespace tirvald
