// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Windows1251Text.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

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

std::string ToWindows1251(QStringView text) {
    // One character at a time, each with an encoder of its own (an encoder's error flag stays set), so
    // that a character without a byte turns into exactly one "?" rather than the codec's own substitute.
    std::string bytes;
    for (const char32_t character : text.toUcs4()) {
        QStringEncoder encoder(kCodecName, QStringConverter::Flag::Stateless);
        const QByteArray encoded = encoder.encode(QString::fromUcs4(&character, 1));
        const bool held = !encoder.hasError() && encoded.size() == 1;
        bytes.push_back(held ? encoded.front() : '?');
    }
    return bytes;
}

} // namespace tirvald
