// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalText.h"

#include "session/SittingJournal.h"

#include <cstdio>

namespace tirvald::test {

// Framing is left to JournalRecordLine of the session journal code, so the tests build each line
// exactly as a sitting frames it.
std::string JournalLine(std::string_view record) {
    return JournalRecordLine(record);
}

std::string JournalHeader(std::string_view host, std::uint64_t hash, std::string_view scriptPath, int extraPercent,
                          std::string_view order) {
    char hex[17] = {};
    // Sixteen hex digits plus the terminator fill the 17 bytes, and %016llx zero-pads: the default
    // hash 0x0123456789abcdef gives "0123456789abcdef", a hash of 1 gives fifteen zeros then "1".
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return JournalLine("tirvald-journal 2 1.0.0 " + std::string(hex) + ' ' + std::string(scriptPath) + ' ' +
                       std::string(host) + ' ' + std::to_string(extraPercent) + ' ' + std::string(order));
}

std::string StartedJournal(std::string_view name, std::string_view group, std::string_view host) {
    // Each record goes through JournalLine on its own, so every line carries its own framing; the
    // header keeps its default hash, path, extra time and order, and only the host varies.
    return JournalHeader(host) + JournalLine("entries " + std::string(name) + ' ' + std::string(group) + " -") +
           JournalLine("shown 0") + JournalLine("elapsed 0 4") + JournalLine("answer 0 00000002") +
           JournalLine("left 0 5") + JournalLine("shown 1") + JournalLine("elapsed 1 1");
}

} // namespace tirvald::test
