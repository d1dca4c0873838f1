// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcodec/Windows1251Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace tirvald {

namespace {

constexpr auto kCodecName = "windows-1251";

// The length in UTF-16 units of the character at `index`: two for a surrogate pair.
qsizetype CharacterLength(QStringView text, qsizetype index) {
    const bool pair = text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

// The byte of one character, none when the code page has none. Each character gets an encoder of
// its own: an encoder's error flag stays set, and Qt substitutes silently after flagging.
std::optional<char> EncodeCharacter(QStringView character) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray encoded = encoder.encode(character);
    if (encoder.hasError() || encoded.size() != 1) {
        return std::nullopt;
    }
    return encoded.front();
}

} // namespace

bool IsWindows1251Available() {
    return QStringDecoder(kCodecName).isValid() && QStringEncoder(kCodecName).isValid();
}

QString FromWindows1251(std::string_view bytes) {
    QStringDecoder decoder(kCodecName);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToWindows1251(QStringView text) {
    std::string bytes;
    for (qsizetype index = 0; index < text.size();) {
        const qsizetype length = CharacterLength(text, index);
        bytes.push_back(EncodeCharacter(text.sliced(index, length)).value_or('?'));
        index += length;
    }
    return bytes;
}

Windows1251Encoding EncodeWindows1251(QStringView text) {
    QStringEncoder encoder(kCodecName);
    const QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) {
        return {std::string(whole.constData(), static_cast<std::size_t>(whole.size())), true, -1, 0};
    }
    Windows1251Encoding result;
    for (qsizetype index = 0; index < text.size();) {
        const qsizetype length = CharacterLength(text, index);
        const std::optional<char> byte = EncodeCharacter(text.sliced(index, length));
        if (!byte) {
            result.complete = false;
            result.failedAt = index;
            result.failedCharacter = length == 2 ? QChar::surrogateToUcs4(text[index], text[index + 1])
                                                 : static_cast<char32_t>(text[index].unicode());
            return result;
        }
        result.bytes.push_back(*byte);
        index += length;
    }
    return result;
}

} // namespace tirvald
