// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportReader.h"

#include "results/ReportFormat.h"

#include <algorithm>
#include <charconv>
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
    lines.Take("the question's text");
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

} // namespace

std::string JoinReportEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += entry;
        text += LineEndAfter(entry);
    }
    return text;
}

ReportRecord ParseReport(std::string_view text) {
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
    // A report cut short (a full disk, a copy broken off) lacks blocks at its end.
    if (record.layout == ReportLayout::Full && record.questions.size() != static_cast<std::size_t>(record.asked)) {
        throw ReportSyntaxError("the report has " + std::to_string(record.questions.size()) +
                                " question blocks but says " + std::to_string(record.asked) + " questions were asked");
    }
    return record;
}

} // namespace tirvald
