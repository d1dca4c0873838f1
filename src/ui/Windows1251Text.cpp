// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Windows1251Text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace tirvald {

namespace {

constexpr auto kCodecName = "windows-1251";

} // namespace

bool IsWindows1251Available() {
    return QStringDecoder(kCodecName).isValid() && QStringEncoder(kCodecName).isValid();
}

QString FromWindows1251(std::string_view bytes) {
    QStringDecoder decoder(kCodecName);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

// The character's byte, or none. An encoder of its own each time (an encoder's error flag stays set), so
// that a character without a byte is told apart from the codec's own substitute.
std::optional<char> EncodeOne(char32_t character) {
    QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
    const QByteArray encoded = encoder.encode(QString::fromUcs4(&character, 1));
    if (encoder.hasError() || encoded.size() != 1) {
        return std::nullopt;
    }
    return encoded.front();
}

} // namespace

bool IsHeldByWindows1251(char32_t character) {
    return EncodeOne(character).has_value();
}

std::string ToWindows1251(QStringView text) {
    // One character at a time, so that a character without a byte turns into exactly one "?".
    std::string bytes;
    for (const char32_t character : text.toUcs4()) {
        bytes.push_back(EncodeOne(character).value_or('?'));
    }
    return bytes;
}

} // namespace tirvald
