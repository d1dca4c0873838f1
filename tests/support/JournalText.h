// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Journals written record by record, as a sitting writes them, for whatever reads them back.
namespace tirvald::test {

// The line of one record: its checksum, the record, a line end.
std::string JournalLine(std::string_view record);

// The header of a journal of format 2 on `host`, of a script with `hash` at `scriptPath`, with extra
// time in percent and the question order as the journal writes it.
std::string JournalHeader(std::string_view host = "st-01", std::uint64_t hash = 0x0123456789abcdefULL,
                          std::string_view scriptPath = "/nowhere/quiz.tst", int extraPercent = 0,
                          std::string_view order = "0:10,1:11,2:12");

// A sitting of three questions by `name` of `group`, begun at `host`: the first question answered
// after 5 seconds, the second on display for 1.
std::string StartedJournal(std::string_view name = "Ivanova", std::string_view group = "9A",
                           std::string_view host = "st-01");

} // namespace tirvald::test
