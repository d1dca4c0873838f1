// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace tirvald {

// Puts Qt's own Russian texts (the standard buttons of message boxes, the edits' context menus) into the
// application, whatever the system's language: everything the program itself says is Russian, so English
// buttons beside it would be wrong in any locale. False when this Qt has no Russian translation
// installed; Qt's English texts stay then.
bool InstallQtRussianTranslations(QCoreApplication& application);

} // namespace tirvald
