// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/Windows1251.h"

namespace tirvald {

namespace {

// Encodes in one to three bytes, so it takes only code points below 0x10000; for example, 0x416
// gives 0xD0 0x96.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The code point at the start of `text` and its length in bytes; none (0) for a malformed,
// overlong or cut-off sequence, which then counts one byte.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Continuation bytes 0x80 to 0xBF cannot lead, 0xC0 and 0xC1 start only overlong two-byte
    // forms, and 0xF5 up would pass 0x10FFFF, so each gets length 0.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || length > text.size()) {
        return {0, 1};
    }
    // The lead keeps 7 minus length payload bits: mask 0x1F for two bytes, 0x0F for three and 0x07
    // for four.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80) {
            return {0, 1};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms such as E0 80 80 (which decodes to 0, below 0x800), values past
    // 0x10FFFF and surrogates.
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {0, 1};
    }
    return {codePoint, length};
}

} // namespace

std::string Windows1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        AppendUtf8(out, value < 0x80 ? value : windows1251_detail::kUpperHalf[value - 0x80]);
    }
    return out;
}

std::string Utf8ToWindows1251(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const auto [codePoint, length] = NextCodePoint(text);
        // A NUL byte also decodes to {0, 1}. Checking the byte itself sends NUL through ByteOf,
        // while a malformed byte becomes '?'.
        const int byte = length == 1 && codePoint == 0 && text[0] != '\0' ? -1 : windows1251_detail::ByteOf(codePoint);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        // A failure steps one byte, so each bad byte yields one '?' and decoding resumes at the
        // next.
        text.remove_prefix(length);
    }
    return out;
}

std::filesystem::path PathFromWindows1251(std::string_view name) {
    const std::string utf8 = Windows1251ToUtf8(name);
    // A char8_t string is taken as UTF-8 on every system: kept as bytes where names are bytes,
    // converted to UTF-16 on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// Characters with no Windows-1251 byte turn into '?', so the result may not name the same file.
std::string PathToWindows1251(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return Utf8ToWindows1251(std::string(utf8.begin(), utf8.end()));
}

} // namespace tirvald
