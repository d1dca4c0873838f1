// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qtcodec/Windows1251Text.h"

#include <QString>
#include <QStringView>

#include <string_view>

// Windows-1251 at the tool's edges: the names its commands use for the conversion that the program
// shares (qtcodec, over the core's table), which every build has.

namespace tirvald::tool {

using Cp1251Encoding = Windows1251Encoding;

inline Cp1251Encoding EncodeCp1251(QStringView text) {
    return EncodeWindows1251(text);
}

inline QString DecodeCp1251(std::string_view bytes) {
    return FromWindows1251(bytes);
}

} // namespace tirvald::tool
