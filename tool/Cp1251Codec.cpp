// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp1251Codec.h"

#include "ToolFailure.h"

namespace tirvald::tool {

namespace {

// This runs before each conversion, so a Qt build without the codec ends with a usage-or-I/O
// failure instead of converting text.
void RequireCodec() {
    if (!IsWindows1251Available()) {
        throw ToolFailure(kExitUsageOrIo,
                          QStringLiteral("tirvald-tool: this Qt build has no Windows-1251 codec (it needs ICU)"));
    }
}

} // namespace

Cp1251Encoding EncodeCp1251(QStringView text) {
    RequireCodec();
    return EncodeWindows1251(text);
}

QString DecodeCp1251(std::string_view bytes) {
    RequireCodec();
    return FromWindows1251(bytes);
}

} // namespace tirvald::tool
