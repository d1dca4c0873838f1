// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>

// The core keeps its texts as Windows-1251 bytes; the program's windows and the tool's command line
// speak Unicode. These convert at that edge with the core's own table of the code page (see
// files/Windows1251.h), so that every build converts alike, with or without ICU.

namespace tirvald {

QString FromWindows1251(std::string_view bytes);

// `text` in Windows-1251, one byte per character: a character the code page cannot hold becomes "?".
std::string ToWindows1251(QStringView text);

struct Windows1251Encoding {
    std::string bytes;       // the whole text when it encodes, else the part before the first failure
    bool complete = true;    // every character had a byte
    qsizetype failedAt = -1; // UTF-16 index of the first character without a byte
    char32_t failedCharacter = 0;
};

// `text` in Windows-1251 up to its first character without a byte, which is named.
Windows1251Encoding EncodeWindows1251(QStringView text);

// How far an encoding into a buffer of the caller's came.
struct Windows1251Written {
    std::size_t bytes = 0;   // written to the buffer, one a character
    bool complete = true;    // every character had a byte
    qsizetype failedAt = -1; // UTF-16 index of the first character without a byte
    char32_t failedCharacter = 0;
};

// The same, written to `out`, which has room for text.size() bytes.
Windows1251Written EncodeWindows1251To(QStringView text, char* out);

} // namespace tirvald
