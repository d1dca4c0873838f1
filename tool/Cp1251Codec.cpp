// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp1251Codec.h"

#include "ToolFailure.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tirvald::tool {

namespace {

constexpr char kCodecName[] = "windows-1251";

template <typename Converter> Converter OpenConverter() {
    Converter converter(kCodecName);
    if (!converter.isValid()) {
        throw ToolFailure(kExitUsageOrIo,
                          QStringLiteral("tirvald-tool: this Qt build has no Windows-1251 codec (it needs ICU)"));
    }
    return converter;
}

bool StartsSurrogatePair(QStringView text, qsizetype index) {
    return text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
}

std::string ToBytes(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

Cp1251Encoding EncodeCp1251(QStringView text) {
    auto encoder = OpenConverter<QStringEncoder>();
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) {
        return {ToBytes(whole), true, -1, 0};
    }
    // Qt substitutes silently after flagging, so find the first character that has no byte.
    for (qsizetype index = 0; index < text.size();) {
        const bool pair = StartsSurrogatePair(text, index);
        const qsizetype length = pair ? 2 : 1;
        auto single = OpenConverter<QStringEncoder>();
        const QByteArray ignored = single.encode(text.sliced(index, length));
        if (single.hasError()) {
            auto prefix = OpenConverter<QStringEncoder>();
            const char32_t character =
                pair ? QChar::surrogateToUcs4(text[index], text[index + 1]) : text[index].unicode();
            return {ToBytes(prefix.encode(text.first(index))), false, index, character};
        }
        index += length;
    }
    return {ToBytes(whole), true, -1, 0};
}

QString DecodeCp1251(std::string_view bytes) {
    auto decoder = OpenConverter<QStringDecoder>();
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace tirvald::tool
