// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Windows-1251, the code page of every text the program reads and writes, converted through
// Qt's codec at the tool's edges. Building without that codec is a failure of the tool itself.

namespace tirvald::tool {

struct Cp1251Encoding {
    std::string bytes;       // the whole text when it encodes, else the part before the first failure
    bool complete = true;    // every character had a byte
    qsizetype failedAt = -1; // UTF-16 index of the first character without a byte
    char32_t failedCharacter = 0;
};

Cp1251Encoding EncodeCp1251(QStringView text);
QString DecodeCp1251(std::string_view bytes);

} // namespace tirvald::tool
