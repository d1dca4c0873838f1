// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The program's resources: icon 128 and string 101.

namespace tirvald {

// Icon 128, drawn from its SVG at the sizes that captions, task bars and the About box use.
QIcon ApplicationIcon();

// String 101, the text of the About entry; empty when the resource is missing.
QString AboutEntryText();

} // namespace tirvald
