// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Russian texts of the program are Windows-1251 bytes. They are written in the sources as
// readable UTF-8 literals and converted at compile time: "тест"_cp1251 is a std::string_view
// of the four bytes F2 E5 F1 F2. A character outside the code page fails to compile.
// At run time the same table converts names between Windows-1251 and the file system.

namespace tirvald {

namespace windows1251_detail {

template <std::size_t N> struct Utf8Literal {
    char bytes[N]{};
    constexpr Utf8Literal(const char (&text)[N]) { std::copy_n(text, N, bytes); }
};

// The code points of the bytes 0x80 to 0xFF; 0x98, which the code page leaves unassigned, keeps
// its own value so that every byte has a character and back.
inline constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// The Windows-1251 byte of a code point, or -1 when the code page has none.
constexpr int ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<int>(codePoint);
    }
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == codePoint) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

constexpr unsigned char Encode(char32_t codePoint) {
    const int byte = ByteOf(codePoint);
    if (byte < 0) {
        throw "character has no Windows-1251 byte";
    }
    return static_cast<unsigned char>(byte);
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

/// Windows-1251 text as UTF-8.
std::string Windows1251ToUtf8(std::string_view text);
/// UTF-8 text as Windows-1251; a character the code page lacks, or a malformed sequence, becomes '?'.
std::string Utf8ToWindows1251(std::string_view text);

/// A file name in Windows-1251, as a script names its report, as a path of the file system: its
/// characters in UTF-8 on POSIX systems and in UTF-16 on Windows, so the file shows its real name.
std::filesystem::path PathFromWindows1251(std::string_view name);
/// A path in Windows-1251, for a message that shows it.
std::string PathToWindows1251(const std::filesystem::path& path);

} // namespace tirvald
