// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportReader.h"

#include "results/ReportFormat.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <tuple>
#include <utility>

namespace tirvald {

using namespace report;

namespace {

// The lines of a report, taken one after another, each checked against what must stand there.
class ReportLines {
public:
    // Splits on '\n' alone, so a CR before it stays in the line, and empty lines are kept as empty
    // entries, which the block-end check relies on. ParseReport passes only text ending in '\n',
    // so no empty line is made after the last one: "a\n\nb\n" gives "a", "" and "b".
    explicit ReportLines(std::string_view text) {
        for (std::size_t start = 0; start < text.size();) {
            const auto end = std::min(text.find('\n', start), text.size());
            m_lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    bool AtEnd() const { return m_next == m_lines.size(); }
    // False at the end rather than throwing, so the loops over answer lines simply stop there.
    bool NextStartsWith(std::string_view prefix) const { return !AtEnd() && m_lines[m_next].starts_with(prefix); }

    std::string_view Take(ReportPart what) {
        if (AtEnd()) {
            // m_next + 1 is the 1-based number of the line that should have followed.
            throw ReportSyntaxError(ReportFault::EndsEarly, what, m_next + 1);
        }
        return m_lines[m_next++];
    }

    // The rest of the next line after `label`.
    std::string_view TakeAfter(std::string_view label, ReportPart what) {
        const std::string_view line = Take(what);
        // Take has already moved past this line, so Fail reports it under its own 1-based number.
        if (!line.starts_with(label)) {
            Fail(what);
        }
        return line.substr(label.size());
    }

    void TakeExactly(std::string_view expected, ReportPart what) {
        if (Take(what) != expected) {
            Fail(what);
        }
    }

    // Takes a line of the form label followed by a number, as the count lines of the summary are.
    std::int64_t TakeNumberAfter(std::string_view label, ReportPart what) {
        return ToNumber(TakeAfter(label, what), what);
    }

    // `text` as a whole decimal number, as the report writes numbers.
    std::int64_t ToNumber(std::string_view text, ReportPart what) const {
        std::int64_t number = 0;
        // from_chars takes an optional minus but no plus sign or spaces, and fails on an empty
        // text or one out of the 64-bit range; the end check also refuses trailing characters, so
        // "12 " fails.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || end != text.data() + text.size()) {
            Fail(what);
        }
        return number;
    }

    // The numbers before and after `separator` in `text`.
    std::pair<std::int64_t, std::int64_t> SplitNumbers(std::string_view text, std::string_view separator,
                                                       ReportPart what) const {
        // The first occurrence splits the text: "5 из 10" with " из " gives 5 and 10.
        const auto at = text.find(separator);
        if (at == std::string_view::npos) {
            Fail(what);
        }
        return {ToNumber(text.substr(0, at), what), ToNumber(text.substr(at + separator.size()), what)};
    }

    // The line last taken is not `what`.
    [[noreturn]] void Fail(ReportPart what) const {
        // Called after a Take, when m_next already points past the offending line, so m_next is
        // that line's 1-based number.
        throw ReportSyntaxError(ReportFault::UnexpectedLine, what, m_next);
    }

private:
    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
};

void ReadPointsLine(ReportLines& lines, ReportRecord& record) {
    const ReportPart what = ReportPart::PointsLine;
    const std::string_view rest = lines.TakeAfter(kPointsLabel, what);
    const auto percentAt = rest.find(kPercentLabel);
    // The line reads points, " из ", possible points, " возможных. Т.е. ", percent and "%"; both
    // the middle label and the closing sign must be there before anything is split.
    if (percentAt == std::string_view::npos || !rest.ends_with(kPercentSign)) {
        lines.Fail(what);
    }
    std::tie(record.points, record.possible) = lines.SplitNumbers(rest.substr(0, percentAt), kPossibleLabel, what);
    const auto percentStart = percentAt + kPercentLabel.size();
    // The percent is kept as text, between its label and the sign; CheckFigures parses it later so
    // that a malformed percent raises its own fault.
    record.percent = rest.substr(percentStart, rest.size() - kPercentSign.size() - percentStart);
}

// The markers of either kind are as long as each other, so one prefix length strips both.
static_assert(kCorrectMarker.size() == kIncorrectMarker.size() && kChosenMarker.size() == kNotChosenMarker.size());

QuestionResult ReadQuestionBlock(ReportLines& lines) {
    QuestionResult result;
    const ReportPart header = ReportPart::QuestionHeader;
    // The header reads "Вопрос код=" followed by the code, the points label and the points.
    std::tie(result.code, result.points) =
        lines.SplitNumbers(lines.TakeAfter(kQuestionLabel, header), kQuestionPointsLabel, header);
    result.text = lines.Take(ReportPart::QuestionText);
    lines.TakeExactly(kAnswersHeading, ReportPart::AnswersHeading);
    // Whether choice markers follow the correctness markers shows only in the result line.
    std::vector<std::string_view> answerLines;
    // Answer lines are gathered before they are split, since only the result line below tells
    // whether they carry choice markers.
    while (lines.NextStartsWith(kCorrectMarker) || lines.NextStartsWith(kIncorrectMarker)) {
        answerLines.push_back(lines.Take(ReportPart::Answer));
    }
    const ReportPart resultLine = ReportPart::ResultLine;
    if (lines.NextStartsWith(kCreditedLabel)) {
        // A credited result carries the points earned, and a credited question has always been
        // answered.
        result.earned = lines.TakeNumberAfter(kCreditedLabel, resultLine);
        result.answered = true;
        result.credited = true;
    } else {
        const std::string_view line = lines.Take(resultLine);
        if (line != kNotCreditedResult && line != kNotAnsweredResult) {
            lines.Fail(resultLine);
        }
        // Only the not-credited line means answered; the not-answered line leaves answered and
        // credited false, and its answers take no choice markers.
        result.answered = line == kNotCreditedResult;
    }
    for (std::string_view line : answerLines) {
        AnswerResult& answer = result.answers.emplace_back();
        answer.correct = line.starts_with(kCorrectMarker);
        line.remove_prefix(kCorrectMarker.size());
        if (result.answered) {
            // Each answer line of an answered question must carry a choice marker after its
            // correctness marker.
            if (!line.starts_with(kChosenMarker) && !line.starts_with(kNotChosenMarker)) {
                lines.Fail(ReportPart::ChoiceMarker);
            }
            answer.chosen = line.starts_with(kChosenMarker);
            line.remove_prefix(kChosenMarker.size());
        }
        answer.text = line;
    }
    // Every block ends with an empty line; anything else there fails as BlockEnd.
    lines.TakeExactly({}, ReportPart::BlockEnd);
    return result;
}

[[noreturn]] void FailFigures(FiguresFault fault, std::vector<std::int64_t> values = {}) {
    throw ReportSyntaxError(fault, std::move(values));
}

// The program's sums stay far inside 64 bits; an edited report's need not.
void AddFigure(std::int64_t& sum, std::int64_t value) {
    using Limits = std::numeric_limits<std::int64_t>;
    // Checks before adding, so the sum itself never overflows: a sum of max - 1 and a value of 2
    // fail here.
    if ((value > 0 && sum > Limits::max() - value) || (value < 0 && sum < Limits::min() - value)) {
        FailFigures(FiguresFault::PointsOverflow);
    }
    sum += value;
}

// What the program writes always adds up; a report whose figures do not was cut short or edited.
void CheckFigures(const ReportRecord& record) {
    // Counts are checked in this order so that each later comparison meets sane numbers: none
    // negative, then answered within asked, then correct within answered.
    if (record.asked < 0 || record.answered < 0 || record.correct < 0) {
        FailFigures(FiguresFault::NegativeCount);
    }
    if (record.answered > record.asked) {
        FailFigures(FiguresFault::AnsweredOverAsked, {record.answered, record.asked});
    }
    if (record.correct > record.answered) {
        FailFigures(FiguresFault::CorrectOverAnswered, {record.correct, record.answered});
    }
    std::int64_t percent = 0;
    const auto [end, error] =
        std::from_chars(record.percent.data(), record.percent.data() + record.percent.size(), percent);
    if (error != std::errc{} || end != record.percent.data() + record.percent.size()) {
        throw ReportSyntaxError(FiguresFault::PercentNotANumber, {}, record.percent);
    }
    // Bounding points to a hundredth of the range keeps earned * 100 inside PercentOf from
    // overflowing. For 37 of 40 points the line must show 3700 / 40 = 92.
    constexpr std::int64_t kLargestScaled = std::numeric_limits<std::int64_t>::max() / 100;
    if (record.points > kLargestScaled || record.points < -kLargestScaled ||
        percent != PercentOf(record.points, record.possible)) {
        FailFigures(FiguresFault::PercentNotOfPoints, {percent, record.points, record.possible});
    }
    // Every question correct earns every point, none earns none: a brief report's points have
    // only these to agree with.
    if (record.correct == 0 && record.points != 0) {
        FailFigures(FiguresFault::PointsWithoutCorrect, {record.points});
    }
    if (record.correct == record.asked && record.points != record.possible) {
        FailFigures(FiguresFault::AllCorrectNotAllPoints, {record.points, record.possible});
    }
    if (record.layout == ReportLayout::Brief) {
        return;
    }
    // A report cut short (a full disk, a copy broken off) lacks blocks at its end.
    if (record.questions.size() != static_cast<std::size_t>(record.asked)) {
        // asked was checked non-negative above, so its cast to size_t keeps its value.
        FailFigures(FiguresFault::BlocksNotAsked, {static_cast<std::int64_t>(record.questions.size()), record.asked});
    }
    std::int64_t answered = 0;
    std::int64_t correct = 0;
    std::int64_t earned = 0;
    std::int64_t possible = 0;
    for (const QuestionResult& question : record.questions) {
        // The program credits an answered question exactly when the answers chosen are the right ones.
        const bool chosenRight =
            std::all_of(question.answers.begin(), question.answers.end(),
                        [](const AnswerResult& answer) { return answer.chosen == answer.correct; });
        // Unanswered questions are skipped: their answers carry no choice marks to judge.
        if (question.answered && chosenRight != question.credited) {
            FailFigures(question.credited ? FiguresFault::CreditedWrongly : FiguresFault::NotCreditedWrongly,
                        {question.code});
        }
        if (question.credited && question.earned != question.points) {
            FailFigures(FiguresFault::CreditsOtherPoints, {question.code, question.earned, question.points});
        }
        answered += question.answered ? 1 : 0;
        correct += question.credited ? 1 : 0;
        AddFigure(earned, question.earned);
        AddFigure(possible, question.points);
    }
    // The blocks must sum to the summary lines; the fault carries the sums the blocks gave.
    if (answered != record.answered || correct != record.correct || earned != record.points ||
        possible != record.possible) {
        FailFigures(FiguresFault::BlocksDisagree, {answered, correct, earned, possible});
    }
}

} // namespace

// Builds a key from every question, sorted by code, then hashes it, so reports of the same test
// agree whatever order their questions came in. Names, ids and choices are left out, so
// participants of one test share a fingerprint. Each text is preceded by its length, so two
// different sets of texts cannot join into the same key.
std::string TestFingerprint(const ReportRecord& record) {
    std::string key;
    std::vector<const QuestionResult*> questions;
    for (const QuestionResult& question : record.questions) {
        questions.push_back(&question);
    }
    // stable_sort keeps the report's own order among questions that share a code.
    std::stable_sort(questions.begin(), questions.end(), [](auto* a, auto* b) { return a->code < b->code; });
    for (const QuestionResult* question : questions) {
        key += "|" + std::to_string(question->code) + ":" + std::to_string(question->points) + ":" +
               std::to_string(question->text.size()) + ":" + question->text;
        for (const AnswerResult& answer : question->answers) {
            key += (answer.correct ? "+" : "-") + std::to_string(answer.text.size()) + ":" + answer.text;
        }
    }
    // FNV-1a: short, and the same on every system.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char byte : key) {
        // Each byte is widened through unsigned char first, so bytes above 127 hash alike whether
        // char is signed or not.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string fingerprint;
    // Only the top 32 bits of the hash are kept, as eight hex digits from bits 60 down to 32.
    for (int shift = 60; shift >= 32; shift -= 4) {
        fingerprint.push_back(kDigits[(hash >> shift) & 0xF]);
    }
    return fingerprint;
}

// Joins entries as the plain form does but with bare '\n' line ends, the form ParseReport reads.
std::string JoinReportEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += entry;
        text += LineEndAfter(entry);
    }
    return text;
}

ReportRecord ParseReport(std::string_view text) {
    // Every entry of a report ends its line; a last line without its end is a copy cut short.
    if (!text.empty() && !text.ends_with('\n')) {
        throw ReportSyntaxError(ReportFault::CutInsideLine);
    }
    // Both limits are checked before any splitting, so an oversized file is refused without
    // building its line list.
    if (text.size() > kReportSizeLimit ||
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kReportLineLimit) {
        throw ReportSyntaxError(ReportFault::TooLarge);
    }
    ReportLines lines(text);
    ReportRecord record;
    // The three identification lines come first, in this order, each after its label.
    record.name = lines.TakeAfter(kNameLabel, ReportPart::Name);
    record.group = lines.TakeAfter(kGroupLabel, ReportPart::Group);
    record.id = lines.TakeAfter(kIdLabel, ReportPart::Code);
    const std::string_view heading = lines.Take(ReportPart::Heading);
    if (heading == kBriefHeading) {
        record.layout = ReportLayout::Brief;
    } else if (heading == kFullHeading) {
        record.layout = ReportLayout::Full;
    } else {
        lines.Fail(ReportPart::Heading);
    }
    record.asked = lines.TakeNumberAfter(kAskedLabel, ReportPart::AskedCount);
    record.answered = lines.TakeNumberAfter(kAnsweredLabel, ReportPart::AnsweredCount);
    record.correct = lines.TakeNumberAfter(kCorrectLabel, ReportPart::CorrectCount);
    ReadPointsLine(lines, record);
    // A brief report reads no blocks, so any line left after its points line fails as BriefEnd; a
    // full one reads blocks until the text runs out.
    while (record.layout == ReportLayout::Full && !lines.AtEnd()) {
        record.questions.push_back(ReadQuestionBlock(lines));
    }
    if (!lines.AtEnd()) {
        lines.Fail(ReportPart::BriefEnd);
    }
    // The figures are checked only once the whole text has parsed, so syntax faults are always
    // reported first.
    CheckFigures(record);
    return record;
}

} // namespace tirvald
