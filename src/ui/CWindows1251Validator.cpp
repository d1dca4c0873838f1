// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CWindows1251Validator.h"

#include "qtcodec/Windows1251Text.h"

#include <algorithm>

namespace tirvald {

QValidator::State CWindows1251Validator::validate(QString& input, int& pos) const {
    bool refused = false;
    // Each refused character is removed and the scan restarts at its offset, since later
    // characters shift left. For example, in "ab😀c" with the caret at 4, the pair at 2 goes and
    // the caret moves to 2.
    for (qsizetype from = 0;;) {
        const Windows1251Encoding encoding = EncodeWindows1251(QStringView(input).sliced(from));
        if (encoding.complete) {
            break;
        }
        // A character beyond 16 bits is a surrogate pair, taken out as one.
        const qsizetype at = from + encoding.failedAt;
        const qsizetype length = encoding.failedCharacter > 0xFFFF ? 2 : 1;
        input.remove(at, length);
        if (at < pos) {
            // The caret moves back only by removed characters before it; min stops it going past
            // `at`.
            pos -= static_cast<int>(std::min<qsizetype>(length, pos - at));
        }
        refused = true;
        from = at;
    }
    if (refused) {
        emit Refused();
    }
    // Whatever is left encodes completely, so the input is always accepted.
    return Acceptable;
}

} // namespace tirvald
