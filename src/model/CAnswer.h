// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tirvald {

// One answer option of a question; its text is kept with runs of spaces collapsed.
class CAnswer {
public:
    explicit CAnswer(std::string_view text);

    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

} // namespace tirvald
