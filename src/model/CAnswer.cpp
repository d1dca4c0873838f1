// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CAnswer.h"

#include "model/Text.h"

namespace tirvald {

CAnswer::CAnswer(std::string_view text)
    : m_text(NormalizeSpaces(text)) {}

} // namespace tirvald
