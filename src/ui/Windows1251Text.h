// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// The core keeps its texts as Windows-1251 bytes; the windows show Unicode. These convert at that edge
// with Qt's codec for the code page.

namespace tirvald {

// Whether this Qt offers the Windows-1251 codec; without it no text of a test can be shown or written.
bool IsWindows1251Available();

QString FromWindows1251(std::string_view bytes);

// Whether the code page has a byte for `character`.
bool IsHeldByWindows1251(char32_t character);

// `text` in Windows-1251, one byte per character: a character the code page cannot hold becomes "?".
std::string ToWindows1251(QStringView text);

} // namespace tirvald
