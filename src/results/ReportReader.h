// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// How a text shows that it is not a report as the program writes it.
enum class ReportFault {
    CutInsideLine,   // it stops inside a line
    TooLarge,        // more than kReportSizeLimit bytes or kReportLineLimit lines
    EndsEarly,       // it ends where `part` should follow
    UnexpectedLine,  // line `line` is not `part`
    FiguresDisagree, // `figures`
};

// A line of a report, as its reader looks for it.
enum class ReportPart {
    Name,
    Group,
    Code,
    Heading,
    AskedCount,
    AnsweredCount,
    CorrectCount,
    PointsLine,
    QuestionHeader,
    QuestionText,
    AnswersHeading,
    Answer,
    ResultLine,
    ChoiceMarker,
    BlockEnd,
    BriefEnd,
};

// Figures of a report that contradict each other; `values` holds those named after each.
enum class FiguresFault {
    NegativeCount,
    AnsweredOverAsked,      // answered, asked
    CorrectOverAnswered,    // correct, answered
    PercentNotANumber,      // (the percent's text)
    PercentNotOfPoints,     // percent, points, possible
    PointsWithoutCorrect,   // points
    AllCorrectNotAllPoints, // points, possible
    BlocksNotAsked,         // blocks, asked
    CreditedWrongly,        // code
    NotCreditedWrongly,     // code
    CreditsOtherPoints,     // code, earned, points
    BlocksDisagree,         // answered, correct, earned, possible
    PointsOverflow,
};

// Text that is not a report as the program writes it: what shows it, for the programs to say.
class ReportSyntaxError : public std::runtime_error {
public:
    explicit ReportSyntaxError(ReportFault fault)
        : std::runtime_error("not a report")
        , fault(fault) {}
    ReportSyntaxError(ReportFault fault, ReportPart part, std::size_t line)
        : std::runtime_error("not a report")
        , fault(fault)
        , part(part)
        , line(line) {}
    ReportSyntaxError(FiguresFault figures, std::vector<std::int64_t> values, std::string percent = {})
        : std::runtime_error("not a report")
        , fault(ReportFault::FiguresDisagree)
        , figures(figures)
        , values(std::move(values))
        , percent(std::move(percent)) {}

    ReportFault fault;
    ReportPart part = ReportPart::Name;
    std::size_t line = 0; // counted from 1
    FiguresFault figures = FiguresFault::NegativeCount;
    std::vector<std::int64_t> values;
    std::string percent; // Windows-1251, as the report gives it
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
