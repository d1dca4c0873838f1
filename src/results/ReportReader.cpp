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
    explicit ReportLines(std::string_view text) {
        for (std::size_t start = 0; start < text.size();) {
            const auto end = std::min(text.find('\n', start), text.size());
            m_lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    bool AtEnd() const { return m_next == m_lines.size(); }
    bool NextStartsWith(std::string_view prefix) const { return !AtEnd() && m_lines[m_next].starts_with(prefix); }

    std::string_view Take(const char* what) {
        if (AtEnd()) {
            throw ReportSyntaxError(std::string("the report ends where ") + what + " should follow");
        }
        return m_lines[m_next++];
    }

    // The rest of the next line after `label`.
    std::string_view TakeAfter(std::string_view label, const char* what) {
        const std::string_view line = Take(what);
        if (!line.starts_with(label)) {
            Fail(what);
        }
        return line.substr(label.size());
    }

    void TakeExactly(std::string_view expected, const char* what) {
        if (Take(what) != expected) {
            Fail(what);
        }
    }

    std::int64_t TakeNumberAfter(std::string_view label, const char* what) {
        return ToNumber(TakeAfter(label, what), what);
    }

    // `text` as a whole decimal number, as the report writes numbers.
    std::int64_t ToNumber(std::string_view text, const char* what) const {
        std::int64_t number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc{} || end != text.data() + text.size()) {
            Fail(what);
        }
        return number;
    }

    // The numbers before and after `separator` in `text`.
    std::pair<std::int64_t, std::int64_t> SplitNumbers(std::string_view text, std::string_view separator,
                                                       const char* what) const {
        const auto at = text.find(separator);
        if (at == std::string_view::npos) {
            Fail(what);
        }
        return {ToNumber(text.substr(0, at), what), ToNumber(text.substr(at + separator.size()), what)};
    }

    [[noreturn]] void Fail(const char* what) const {
        throw ReportSyntaxError("line " + std::to_string(m_next) + ": expected " + what);
    }

private:
    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
};

void ReadPointsLine(ReportLines& lines, ReportRecord& record) {
    const char* what = "the points line";
    const std::string_view rest = lines.TakeAfter(kPointsLabel, what);
    const auto percentAt = rest.find(kPercentLabel);
    if (percentAt == std::string_view::npos || !rest.ends_with(kPercentSign)) {
        lines.Fail(what);
    }
    std::tie(record.points, record.possible) = lines.SplitNumbers(rest.substr(0, percentAt), kPossibleLabel, what);
    const auto percentStart = percentAt + kPercentLabel.size();
    record.percent = rest.substr(percentStart, rest.size() - kPercentSign.size() - percentStart);
}

// The markers of either kind are as long as each other, so one prefix length strips both.
static_assert(kCorrectMarker.size() == kIncorrectMarker.size() && kChosenMarker.size() == kNotChosenMarker.size());

QuestionResult ReadQuestionBlock(ReportLines& lines) {
    QuestionResult result;
    const char* header = "a question block's header";
    std::tie(result.code, result.points) =
        lines.SplitNumbers(lines.TakeAfter(kQuestionLabel, header), kQuestionPointsLabel, header);
    result.text = lines.Take("the question's text");
    lines.TakeExactly(kAnswersHeading, "the answers' heading");
    // Whether choice markers follow the correctness markers shows only in the result line.
    std::vector<std::string_view> answerLines;
    while (lines.NextStartsWith(kCorrectMarker) || lines.NextStartsWith(kIncorrectMarker)) {
        answerLines.push_back(lines.Take("an answer"));
    }
    const char* resultLine = "the question's result line";
    if (lines.NextStartsWith(kCreditedLabel)) {
        result.earned = lines.TakeNumberAfter(kCreditedLabel, resultLine);
        result.answered = true;
        result.credited = true;
    } else {
        const std::string_view line = lines.Take(resultLine);
        if (line != kNotCreditedResult && line != kNotAnsweredResult) {
            lines.Fail(resultLine);
        }
        result.answered = line == kNotCreditedResult;
    }
    for (std::string_view line : answerLines) {
        AnswerResult& answer = result.answers.emplace_back();
        answer.correct = line.starts_with(kCorrectMarker);
        line.remove_prefix(kCorrectMarker.size());
        if (result.answered) {
            if (!line.starts_with(kChosenMarker) && !line.starts_with(kNotChosenMarker)) {
                lines.Fail("an answer's choice marker");
            }
            answer.chosen = line.starts_with(kChosenMarker);
            line.remove_prefix(kChosenMarker.size());
        }
        answer.text = line;
    }
    lines.TakeExactly({}, "the empty line after a question block");
    return result;
}

[[noreturn]] void FailFigures(const std::string& what) {
    throw ReportSyntaxError("the figures disagree: " + what);
}

std::string Figure(std::int64_t number) {
    return std::to_string(number);
}

// The program's sums stay far inside 64 bits; an edited report's need not.
void AddFigure(std::int64_t& sum, std::int64_t value) {
    using Limits = std::numeric_limits<std::int64_t>;
    if ((value > 0 && sum > Limits::max() - value) || (value < 0 && sum < Limits::min() - value)) {
        FailFigures("the question blocks' points overflow");
    }
    sum += value;
}

// What the program writes always adds up; a report whose figures do not was cut short or edited.
void CheckFigures(const ReportRecord& record) {
    if (record.asked < 0 || record.answered < 0 || record.correct < 0) {
        FailFigures("a count is negative");
    }
    if (record.answered > record.asked) {
        FailFigures(Figure(record.answered) + " answered of " + Figure(record.asked) + " asked");
    }
    if (record.correct > record.answered) {
        FailFigures(Figure(record.correct) + " correct of " + Figure(record.answered) + " answered");
    }
    std::int64_t percent = 0;
    const auto [end, error] =
        std::from_chars(record.percent.data(), record.percent.data() + record.percent.size(), percent);
    if (error != std::errc{} || end != record.percent.data() + record.percent.size()) {
        FailFigures("the percent \"" + record.percent + "\" is not a number");
    }
    constexpr std::int64_t kLargestScaled = std::numeric_limits<std::int64_t>::max() / 100;
    if (record.points > kLargestScaled || record.points < -kLargestScaled ||
        percent != PercentOf(record.points, record.possible)) {
        FailFigures(Figure(percent) + "% for " + Figure(record.points) + " of " + Figure(record.possible) + " points");
    }
    // Every question correct earns every point, none earns none: a brief report's points have
    // only these to agree with.
    if (record.correct == 0 && record.points != 0) {
        FailFigures("no question is answered correctly, yet " + Figure(record.points) + " points are earned");
    }
    if (record.correct == record.asked && record.points != record.possible) {
        FailFigures("every question is answered correctly, yet " + Figure(record.points) + " of " +
                    Figure(record.possible) + " points are earned");
    }
    if (record.layout == ReportLayout::Brief) {
        return;
    }
    // A report cut short (a full disk, a copy broken off) lacks blocks at its end.
    if (record.questions.size() != static_cast<std::size_t>(record.asked)) {
        FailFigures("the report has " + std::to_string(record.questions.size()) + " question blocks but says " +
                    Figure(record.asked) + " questions were asked");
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
        if (question.answered && chosenRight != question.credited) {
            FailFigures("question " + Figure(question.code) +
                        (question.credited ? " is credited although the answers chosen are not the right ones"
                                           : " is not credited although the answers chosen are the right ones"));
        }
        if (question.credited && question.earned != question.points) {
            FailFigures("question " + Figure(question.code) + " credits " + Figure(question.earned) + " of its " +
                        Figure(question.points) + " points");
        }
        answered += question.answered ? 1 : 0;
        correct += question.credited ? 1 : 0;
        AddFigure(earned, question.earned);
        AddFigure(possible, question.points);
    }
    if (answered != record.answered || correct != record.correct || earned != record.points ||
        possible != record.possible) {
        FailFigures("the question blocks give " + Figure(answered) + " answered, " + Figure(correct) + " correct, " +
                    Figure(earned) + " of " + Figure(possible) + " points");
    }
}

} // namespace

std::string TestFingerprint(const ReportRecord& record) {
    std::string key;
    std::vector<const QuestionResult*> questions;
    for (const QuestionResult& question : record.questions) {
        questions.push_back(&question);
    }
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
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string fingerprint;
    for (int shift = 60; shift >= 32; shift -= 4) {
        fingerprint.push_back(kDigits[(hash >> shift) & 0xF]);
    }
    return fingerprint;
}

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
        throw ReportSyntaxError("the report stops inside a line: it is cut short");
    }
    if (text.size() > kReportSizeLimit ||
        static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) > kReportLineLimit) {
        throw ReportSyntaxError("larger than any report: more than " + std::to_string(kReportSizeLimit >> 20) +
                                " MiB or " + std::to_string(kReportLineLimit) + " lines");
    }
    ReportLines lines(text);
    ReportRecord record;
    record.name = lines.TakeAfter(kNameLabel, "the participant's name");
    record.group = lines.TakeAfter(kGroupLabel, "the participant's group");
    record.id = lines.TakeAfter(kIdLabel, "the participant's code");
    const std::string_view heading = lines.Take("the heading");
    if (heading == kBriefHeading) {
        record.layout = ReportLayout::Brief;
    } else if (heading == kFullHeading) {
        record.layout = ReportLayout::Full;
    } else {
        lines.Fail("the heading");
    }
    record.asked = lines.TakeNumberAfter(kAskedLabel, "the number of questions asked");
    record.answered = lines.TakeNumberAfter(kAnsweredLabel, "the number of questions answered");
    record.correct = lines.TakeNumberAfter(kCorrectLabel, "the number of correct answers");
    ReadPointsLine(lines, record);
    while (record.layout == ReportLayout::Full && !lines.AtEnd()) {
        record.questions.push_back(ReadQuestionBlock(lines));
    }
    if (!lines.AtEnd()) {
        lines.Fail("the end of a brief report");
    }
    CheckFigures(record);
    return record;
}

} // namespace tirvald
