// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// How many bytes from `at` on, at most up to `end`, are 0x80 or more: never delimiters, and most
// of a Cyrillic text. Eight are looked at in one step.
inline std::size_t HighBytesAt(const char* at, const char* end) {
    const char* const start = at;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end - at >= 8; at += 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, at, 8);
            if (const std::uint64_t ascii = ~bytes & 0x8080808080808080u; ascii != 0) {
                return static_cast<std::size_t>(at - start) + static_cast<std::size_t>(std::countr_zero(ascii) / 8);
            }
        }
    }
    while (at != end && static_cast<unsigned char>(*at) >= 0x80) {
        ++at;
    }
    return static_cast<std::size_t>(at - start);
}

// The first byte from `at` on, before `end`, that `bytes` marks, or `end`. Only bytes below 0x80
// may be marked: runs of the others are stepped over unseen.
inline const char* FindMarkedByte(const char* at, const char* end, const std::array<bool, 256>& bytes) {
    for (; at != end; ++at) {
        at += HighBytesAt(at, end);
        if (at == end || bytes[static_cast<unsigned char>(*at)]) {
            break;
        }
    }
    return at;
}

// A few bytes that are rare in a text ("<" among words, a line feed in a line), looked for
// sixteen bytes a step where the processor compares so many at once, whatever lies between them:
// FindMarkedByte steps over one word at a time.
class RareBytes {
public:
    static constexpr std::size_t kMost = 4;

    explicit constexpr RareBytes(std::string_view bytes) {
        if (bytes.empty() || bytes.size() > kMost) {
            throw std::logic_error("RareBytes holds one to four bytes");
        }
        std::size_t index = 0;
        for (const char byte : bytes) {
            m_bytes[index++] = static_cast<unsigned char>(byte);
        }
        // The places left repeat the first byte: every step compares all of them.
        for (; index < kMost; ++index) {
            m_bytes[index] = m_bytes[0];
        }
    }

    bool Holds(unsigned char byte) const {
        return byte == m_bytes[0] || byte == m_bytes[1] || byte == m_bytes[2] || byte == m_bytes[3];
    }

    // The first byte from `at` on, before `end`, that is one of these, or `end`.
    const char* FindIn(const char* at, const char* end) const {
#if defined(__SSE2__)
        const __m128i first = _mm_set1_epi8(static_cast<char>(m_bytes[0]));
        const __m128i second = _mm_set1_epi8(static_cast<char>(m_bytes[1]));
        const __m128i third = _mm_set1_epi8(static_cast<char>(m_bytes[2]));
        const __m128i fourth = _mm_set1_epi8(static_cast<char>(m_bytes[3]));
        for (; end - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            const __m128i found =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, first), _mm_cmpeq_epi8(bytes, second)),
                             _mm_or_si128(_mm_cmpeq_epi8(bytes, third), _mm_cmpeq_epi8(bytes, fourth)));
            if (const int mask = _mm_movemask_epi8(found); mask != 0) {
                return at + std::countr_zero(static_cast<unsigned>(mask));
            }
        }
#endif
        while (at != end && !Holds(static_cast<unsigned char>(*at))) {
            ++at;
        }
        return at;
    }

private:
    std::array<unsigned char, kMost> m_bytes{};
};

// Calls `visit(token)` for every token of `chunk` in order, with views into the chunk:
// each delimiter alone, and every maximal run of word bytes.
template <typename Visitor> void ForEachToken(std::string_view chunk, Visitor&& visit) {
    const char* const begin = chunk.data();
    const char* const end = begin + chunk.size();
    const char* word = begin;
    for (const char* at = FindMarkedByte(begin, end, kDelimiterBytes); at != end;
         at = FindMarkedByte(at + 1, end, kDelimiterBytes)) {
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

// Keywords match whole tokens byte for byte: no case folding, trimming or conversion. Compared
// here byte by byte, because a keyword is short and a word that is none differs from it at once:
// a call to memcmp for every word of a script costs more than the comparison itself.
constexpr bool IsKeyword(std::string_view token, std::string_view keyword) {
    if (token.size() != keyword.size()) {
        return false;
    }
    for (std::size_t index = 0; index < token.size(); ++index) {
        if (token[index] != keyword[index]) {
            return false;
        }
    }
    return true;
}

} // namespace tirvald
