// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CWindows1251Validator.h"

#include "ui/Windows1251Text.h"

#include <algorithm>

namespace tirvald {

QValidator::State CWindows1251Validator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptPos = pos;
    bool refused = false;
    for (qsizetype at = 0; at < input.size();) {
        // A character beyond 16 bits is a surrogate pair, kept or refused as one.
        const bool pair = at + 1 < input.size() && input[at].isHighSurrogate() && input[at + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const char32_t character = pair ? QChar::surrogateToUcs4(input[at], input[at + 1]) : input[at].unicode();
        if (IsHeldByWindows1251(character)) {
            kept.append(QStringView(input).sliced(at, length));
        } else {
            refused = true;
            if (at < pos) {
                keptPos -= static_cast<int>(std::min<qsizetype>(length, pos - at));
            }
        }
        at += length;
    }
    if (refused) {
        input = kept;
        pos = keptPos;
        emit Refused();
    }
    return Acceptable;
}

} // namespace tirvald
