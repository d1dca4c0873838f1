// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qtcodec/Windows1251Text.h"

#include <QString>
#include <QStringView>

#include <string_view>

// Windows-1251 at the tool's edges. Building without the codec is a failure of the tool itself,
// reported as such.

namespace tirvald::tool {

using Cp1251Encoding = Windows1251Encoding;

Cp1251Encoding EncodeCp1251(QStringView text);
QString DecodeCp1251(std::string_view bytes);

} // namespace tirvald::tool
