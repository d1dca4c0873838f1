// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tirvald {

// Has assistive technology see the answer list's items as check boxes: their name is the answer, their
// state says checkable and whether the answer is ticked, and their action toggles the tick. The list's
// own items would be list items, and the Linux accessibility bus drops the checkable state of every
// item, so an unticked answer would be read with no state at all. Installs once; later calls do nothing.
void InstallAnswerListAccessibility();

} // namespace tirvald
