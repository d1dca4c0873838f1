// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The figures of one report, read from the text of its plain form.

namespace tirvald {

enum class ReportLayout { Brief, Full };

struct AnswerResult {
    std::string text; // Windows-1251
    bool correct = false;
    bool chosen = false; // false throughout when the question was not answered
};

// Numbers are read in 64 bits: point sums may pass the 32-bit range.
struct QuestionResult {
    std::int64_t code = 0;
    std::string text;        // the question's text, Windows-1251
    std::int64_t points = 0; // the question's worth
    std::int64_t earned = 0; // its points when answered correctly, else 0
    bool answered = false;
    std::vector<AnswerResult> answers; // in the question's order
    bool credited = false;             // answered correctly: its result line credits it
};

struct ReportRecord {
    std::string name; // the participant's entries, Windows-1251
    std::string group;
    std::string id;
    ReportLayout layout = ReportLayout::Brief;
    std::int64_t asked = 0;
    std::int64_t answered = 0;
    std::int64_t correct = 0;
    std::int64_t points = 0;
    std::int64_t possible = 0;
    std::string percent;                   // as the report gives it, without the "%"
    std::vector<QuestionResult> questions; // the full layout's blocks, in the report's order
};

// Text that is not a report as the program writes it; the message is plain ASCII.
class ReportSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What tells full reports of different tests apart, as eight hexadecimal digits: their
/// questions' codes, points and texts and their answers' texts and marks, in code order (the
/// order a shuffled test writes them in does not count).
std::string TestFingerprint(const ReportRecord& record);

/// The text of the plain form of a report stored as `entries` (its scrambled form), LF line ends.
std::string JoinReportEntries(const std::vector<std::string>& entries);

/// The figures of the report whose plain form (Windows-1251, LF line ends) is `text`.
/// Throws ReportSyntaxError naming the first line that does not read as a report's, for text
/// that stops inside a line (a copy cut short), and for figures that contradict each other: more
/// answered than asked or correct than answered, a percent that is not the one the points give,
/// or question blocks that do not add up to the counts and points.
ReportRecord ParseReport(std::string_view text);

} // namespace tirvald
