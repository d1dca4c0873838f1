// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tirvald {

// The command id of the About entry in a window's system menu.
inline constexpr int kAboutCommand = 16;

// Appends a separator and the About entry `text` to `window`'s system menu; choosing it calls `onCommand`
// with the command id. Where the platform gives no system menu to extend, the same entries form a context
// menu named IDR_SYSTEM_MENU, a child of `window`. Nothing is added when `text` is empty.
void AddAboutEntry(QWidget& window, const QString& text, std::function<void(int commandId)> onCommand);

} // namespace tirvald
