// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcodec/Windows1251Text.h"

#include "files/Windows1251.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tirvald {

namespace {

struct Character {
    char32_t codePoint;
    qsizetype length; // in UTF-16 units: two for a surrogate pair
};

// The character at `index`; a surrogate without its partner stands for itself.
Character CharacterAt(QStringView text, qsizetype index) {
    const QChar unit = text[index];
    if (unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(unit, text[index + 1]), 2};
    }
    return {unit.unicode(), 1};
}

// The byte of every code point up to the highest the code page holds, 0 for none: the core's table
// turned round, so that a long text costs one look-up a character.
constexpr auto kByteOfCodePoint = [] {
    const auto& upperHalf = windows1251_detail::kUpperHalf;
    std::array<unsigned char, *std::max_element(upperHalf.begin(), upperHalf.end()) + 1> bytes{};
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        bytes[upperHalf[i]] = static_cast<unsigned char>(0x80 + i);
    }
    return bytes;
}();

// The byte of one character, none when the code page has none.
std::optional<char> ByteOf(char32_t codePoint) {
    if (codePoint < 0x80) {
        return static_cast<char>(codePoint);
    }
    if (codePoint >= kByteOfCodePoint.size() || kByteOfCodePoint[codePoint] == 0) {
        return std::nullopt;
    }
    return static_cast<char>(kByteOfCodePoint[codePoint]);
}

} // namespace

QString FromWindows1251(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = QChar(value < 0x80 ? char16_t{value} : windows1251_detail::kUpperHalf[value - 0x80]);
    }
    return text;
}

std::string ToWindows1251(QStringView text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype index = 0; index < text.size();) {
        const Character character = CharacterAt(text, index);
        bytes.push_back(ByteOf(character.codePoint).value_or('?'));
        index += character.length;
    }
    return bytes;
}

Windows1251Written EncodeWindows1251To(QStringView text, char* const out) {
    Windows1251Written result;
    // Written through a pointer: the editor encodes its whole text after every key, and a
    // push_back a character was a fifth of its check.
    char* at = out;
    for (qsizetype index = 0; index < text.size();) {
        // Most of a script is ASCII and Cyrillic: a unit that is no surrogate is its character.
        if (const QChar unit = text[index]; !unit.isSurrogate()) {
            if (const std::optional<char> byte = ByteOf(unit.unicode())) {
                *at++ = *byte;
                ++index;
                continue;
            }
        }
        const Character character = CharacterAt(text, index);
        const std::optional<char> byte = ByteOf(character.codePoint);
        if (!byte) {
            result.complete = false;
            result.failedAt = index;
            result.failedCharacter = character.codePoint;
            break;
        }
        *at++ = *byte;
        index += character.length;
    }
    result.bytes = static_cast<std::size_t>(at - out);
    return result;
}

Windows1251Encoding EncodeWindows1251(QStringView text) {
    Windows1251Encoding result;
    result.bytes.resize(static_cast<std::size_t>(text.size()));
    const Windows1251Written written = EncodeWindows1251To(text, result.bytes.data());
    result.bytes.resize(written.bytes);
    result.complete = written.complete;
    result.failedAt = written.failedAt;
    result.failedCharacter = written.failedCharacter;
    return result;
}

} // namespace tirvald
