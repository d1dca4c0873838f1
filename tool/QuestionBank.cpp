// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionBank.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace tirvald::bank {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kAttributePrefix = "tirvald:";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Characters GIFT gives a meaning, written with a backslash when they are text.
constexpr std::string_view kGiftSpecial = "~=#{}:";
// Weights are written with a few decimals: three times 33.33333 are 100 %.
constexpr double kWeightTolerance = 0.01;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

struct Line {
    std::string_view text;
    std::size_t number = 0;
    std::size_t offset = 0;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t offset = 0;
    for (std::size_t number = 1; offset < text.size(); ++number) {
        const auto end = std::min(text.find('\n', offset), text.size());
        lines.push_back(Line{text.substr(offset, end - offset), number, offset});
        offset = end + 1;
    }
    return lines;
}

Attributes ParseAttributes(std::string_view words) {
    Attributes attributes;
    while (!(words = Trimmed(words)).empty()) {
        const auto end = std::min(words.find_first_of(kBlanks), words.size());
        const std::string_view word = words.substr(0, end);
        const auto equals = word.find('=');
        attributes.emplace_back(std::string(word.substr(0, equals)), equals == std::string_view::npos
                                                                         ? std::string()
                                                                         : std::string(word.substr(equals + 1)));
        words.remove_prefix(end);
    }
    return attributes;
}

// The index of the first `wanted` at or after `from` that no backslash escapes; npos if none.
std::size_t FindUnescaped(std::string_view text, std::string_view wanted, std::size_t from = 0) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text.substr(at).starts_with(wanted)) {
            return at;
        }
    }
    return std::string_view::npos;
}

// How far a line opens (+) or closes (-) answer blocks, escaped braces aside.
int BraceBalance(std::string_view line) {
    int balance = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (line[at] == '\\') {
            ++at;
        } else if (line[at] == '{') {
            ++balance;
        } else if (line[at] == '}') {
            --balance;
        }
    }
    return balance;
}

std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            const char next = text[++at];
            plain.push_back(next == 'n' ? '\n' : next);
        } else {
            plain.push_back(text[at]);
        }
    }
    return plain;
}

// An HTML comment says nothing to a participant, and its "-->" must not read as a matching pair.
std::string WithoutHtmlComments(std::string_view text) {
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto open = text.find("<!--", at);
        kept.append(text.substr(at, open == std::string_view::npos ? open : open - at));
        if (open == std::string_view::npos) {
            break;
        }
        const auto close = text.find("-->", open + 4);
        at = close == std::string_view::npos ? text.size() : close + 3;
    }
    return kept;
}

std::size_t FindPicture(std::string_view text, std::size_t from = 0) {
    constexpr std::string_view kTag = "<img";
    for (auto at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
        const std::string_view candidate = text.substr(at, kTag.size());
        if (std::equal(candidate.begin(), candidate.end(), kTag.begin(), kTag.end(),
                       [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; })) {
            return at;
        }
    }
    return std::string_view::npos;
}

// A text without its pictures: the program shows text only.
std::string WithoutPictures(std::string_view text) {
    std::string kept(text);
    for (auto at = FindPicture(kept); at != std::string::npos; at = FindPicture(kept, at)) {
        const auto end = kept.find('>', at);
        kept.replace(at, end == std::string::npos ? std::string::npos : end - at + 1, " ");
    }
    return kept;
}

std::string WithoutHtml(std::string_view html) {
    std::string text;
    for (std::size_t at = 0; at < html.size(); ++at) {
        if (html[at] == '<') {
            const auto end = html.find('>', at);
            at = end == std::string_view::npos ? html.size() : end;
            text.push_back(' ');
            continue;
        }
        text.push_back(html[at]);
    }
    constexpr std::pair<std::string_view, std::string_view> kEntities[]{
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : kEntities) {
        for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + character.size())) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

// Takes a leading format marker off `text`; whether the text is HTML.
bool TakeFormat(std::string_view& text) {
    text = Trimmed(text);
    for (const std::string_view marker : {"[html]", "[moodle]", "[markdown]", "[plain]"}) {
        if (text.starts_with(marker)) {
            text = Trimmed(text.substr(marker.size()));
            return marker == "[html]";
        }
    }
    return false;
}

// The text of a question or answer: escapes resolved, html tags and pictures dropped, line breaks
// as blanks.
std::string TextOf(std::string_view gift, bool html) {
    std::string text = WithoutPictures(Unescaped(Trimmed(gift)));
    if (html) {
        text = WithoutHtml(text);
    }
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return std::string(Trimmed(text));
}

std::string PercentText(double percent) {
    char text[32] = "";
    std::snprintf(text, sizeof text, "%.5f", percent);
    std::string_view digits(text);
    digits = digits.substr(0, digits.find_last_not_of('0') + 1);
    if (digits.ends_with('.')) {
        digits.remove_suffix(1);
    }
    return std::string(digits == "-0" ? "0" : digits);
}

// One answer of a choice question as the bank gives it.
struct Choice {
    char marker = '~'; // '=' right, '~' wrong unless weighted
    std::optional<double> weight;
    std::string text;

    double Fraction() const { return weight.value_or(marker == '=' ? 100 : 0); }
};

// The weight "%50%" at the start of `item`, taken off it; none when there is none. False when a
// weight is there but is no number.
bool TakeWeight(std::string_view& item, std::optional<double>& weight) {
    if (!item.starts_with('%')) {
        return true;
    }
    const auto end = item.find('%', 1);
    if (end == std::string_view::npos) {
        return false;
    }
    double value = 0;
    const std::string_view number = item.substr(1, end - 1);
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || stop != number.data() + number.size() || !std::isfinite(value)) {
        return false;
    }
    weight = value;
    item = Trimmed(item.substr(end + 1));
    return true;
}

// Why a kind of question is left out, as a warning says it and the summary counts it.
struct SkipReason {
    BankMessageKind message;
    SkippedKind kind;
    std::vector<std::string> arguments{}; // what in the question has no form in the program
};

// The program's scoring of the choices, or why it cannot score them as the bank does. A question
// with an "=" answer is a one-answer question: the answer chosen earns its weight. Without one,
// several answers may be ticked and their weights add up.
std::optional<SkipReason> Score(const std::vector<Choice>& choices, BankQuestion& question) {
    for (const Choice& choice : choices) {
        if (choice.marker == '=' && choice.weight && *choice.weight <= 0) {
            return SkipReason{BankMessageKind::NegativeRightWeight,
                              SkippedKind::NegativeRightWeight,
                              {choice.text, PercentText(*choice.weight)}};
        }
        if (choice.Fraction() > 100 + kWeightTolerance) {
            return SkipReason{BankMessageKind::WeightAbove100,
                              SkippedKind::WeightAbove100,
                              {choice.text, PercentText(choice.Fraction())}};
        }
    }
    const bool oneAnswer =
        std::any_of(choices.begin(), choices.end(), [](const Choice& choice) { return choice.marker == '='; });
    std::size_t right = 0;
    double rightWeight = 0;
    for (const Choice& choice : choices) {
        const double fraction = choice.Fraction();
        const bool full = fraction >= 100 - kWeightTolerance;
        if (oneAnswer && fraction > 0 && !full) {
            return SkipReason{
                BankMessageKind::PartialCredit, SkippedKind::PartialCredit, {choice.text, PercentText(fraction)}};
        }
        const bool correct = oneAnswer ? full : fraction > 0;
        right += correct ? 1 : 0;
        rightWeight += correct ? fraction : 0;
        question.answers.push_back({choice.text, correct});
    }
    if (right == 0) {
        return SkipReason{BankMessageKind::NoRightAnswer, SkippedKind::NoRightAnswer};
    }
    if (oneAnswer && right > 1) {
        return SkipReason{BankMessageKind::AnyOfSeveral, SkippedKind::AnyOfSeveral, {std::to_string(right)}};
    }
    if (!oneAnswer && std::abs(rightWeight - 100) > kWeightTolerance) {
        return SkipReason{BankMessageKind::RightWeightsNot100, SkippedKind::PartialCredit, {PercentText(rightWeight)}};
    }
    question.severalAnswers = right > 1;
    return std::nullopt;
}

// A question with one answer cannot be answered wrongly. A script may hold one (export writes it),
// so it is taken, but named.
void WarnOfLoneAnswer(QuestionBank& bank, const BankQuestion& question) {
    if (question.answers.size() == 1) {
        bank.messages.push_back(BankMessage::Warning(question.line, BankMessageKind::LoneAnswer, {}, question.name));
    }
}

// What a participant earns in the bank for ticking every answer of a several-answer question, in
// percent: the whole, which its right answers share, less what the wrong ones take off, never
// below nothing.
double EveryAnswerEarns(const std::vector<Choice>& choices) {
    double earned = 100;
    for (const Choice& choice : choices) {
        earned += std::min(0.0, choice.Fraction());
    }
    return std::max(0.0, earned);
}

class GiftQuestionReader {
public:
    GiftQuestionReader(QuestionBank& bank, const Line& first)
        : m_bank(bank)
        , m_first(first) {}

    void Read(std::string_view block, Attributes attributes, std::size_t attributesLine);

private:
    void Skip(BankMessageKind message, SkippedKind kind, std::vector<std::string> arguments = {});
    void Warn(BankMessageKind message, std::vector<std::string> arguments = {});
    void ReadChoices(std::string_view body, bool html, BankQuestion question);

    QuestionBank& m_bank;
    Line m_first;
    std::string m_name;
};

void GiftQuestionReader::Skip(BankMessageKind message, SkippedKind kind, std::vector<std::string> arguments) {
    BankMessage skipped = BankMessage::Warning(m_first.number, message, std::move(arguments), m_name);
    skipped.skipped = kind;
    m_bank.messages.push_back(std::move(skipped));
}

void GiftQuestionReader::Warn(BankMessageKind message, std::vector<std::string> arguments) {
    m_bank.messages.push_back(BankMessage::Warning(m_first.number, message, std::move(arguments), m_name));
}

void GiftQuestionReader::Read(std::string_view block, Attributes attributes, std::size_t attributesLine) {
    const std::string cleaned = WithoutHtmlComments(block);
    std::string_view rest = Trimmed(cleaned);
    if (rest.starts_with("::")) {
        const auto end = FindUnescaped(rest, "::", 2);
        m_name = TextOf(rest.substr(2, end == std::string_view::npos ? end : end - 2), false);
        rest = end == std::string_view::npos ? std::string_view() : Trimmed(rest.substr(end + 2));
    }
    const bool html = TakeFormat(rest);
    const auto open = FindUnescaped(rest, "{");
    if (open == std::string_view::npos) {
        return Skip(BankMessageKind::DescriptionSkipped, SkippedKind::Description);
    }
    const auto close = FindUnescaped(rest, "}", open + 1);
    if (close == std::string_view::npos) {
        return Skip(BankMessageKind::UnfinishedSkipped, SkippedKind::Unfinished);
    }
    const std::string_view after = Trimmed(rest.substr(close + 1));
    if (FindUnescaped(after, "{") != std::string_view::npos) {
        return Skip(BankMessageKind::TwoQuestionsSkipped, SkippedKind::TwoQuestions);
    }
    const std::string_view body = Trimmed(rest.substr(open + 1, close - open - 1));
    if (body.empty()) {
        return Skip(BankMessageKind::EssaySkipped, SkippedKind::Essay);
    }
    if (body.starts_with('#')) {
        return Skip(BankMessageKind::NumericalSkipped, SkippedKind::Numerical);
    }
    const std::string_view verdict = Trimmed(body.substr(0, FindUnescaped(body, "#")));
    const bool trueFalse = verdict == "T" || verdict == "TRUE" || verdict == "F" || verdict == "FALSE";
    std::string text = TextOf(rest.substr(0, open), html);
    if (!after.empty()) {
        // A missing-word question shows a gap where its answers stand. A statement has no gap to
        // fill: the text around its true/false block is the statement.
        text = std::string(Trimmed(text + (trueFalse ? " " : " _____ ") + TextOf(after, html)));
        if (trueFalse) {
            Warn(BankMessageKind::TextAfterTrueFalse);
        }
    }
    if (FindPicture(cleaned) != std::string::npos) {
        Warn(BankMessageKind::PictureDropped);
    }
    BankQuestion question{m_first.number, m_first.offset,        m_name,        std::move(text), {},
                          false,          std::move(attributes), attributesLine};
    if (trueFalse) {
        const bool isTrue = verdict.starts_with('T');
        question.answers = {{"Верно", isTrue}, {"Неверно", !isTrue}};
        m_bank.questions.push_back(std::move(question));
        return;
    }
    ReadChoices(body, html, std::move(question));
}

void GiftQuestionReader::ReadChoices(std::string_view body, bool html, BankQuestion question) {
    std::vector<Choice> choices;
    bool anyWrongMarker = false;
    for (std::size_t at = std::min(FindUnescaped(body, "="), FindUnescaped(body, "~")); at != std::string_view::npos;) {
        const std::size_t next = std::min(FindUnescaped(body, "=", at + 1), FindUnescaped(body, "~", at + 1));
        Choice choice;
        choice.marker = body[at];
        std::string_view item =
            body.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        if (FindUnescaped(item, "->") != std::string_view::npos) {
            return Skip(BankMessageKind::MatchingSkipped, SkippedKind::Matching);
        }
        item = Trimmed(item.substr(0, FindUnescaped(item, "#")));
        if (!TakeWeight(item, choice.weight)) {
            return Skip(BankMessageKind::UnreadableWeightSkipped, SkippedKind::UnreadableWeight);
        }
        const bool answerHtml = TakeFormat(item) || html;
        choice.text = TextOf(item, answerHtml);
        anyWrongMarker = anyWrongMarker || choice.marker == '~';
        choices.push_back(std::move(choice));
        at = next;
    }
    if (!anyWrongMarker) {
        return Skip(BankMessageKind::ShortAnswerSkipped, SkippedKind::ShortAnswer);
    }
    if (const auto reason = Score(choices, question)) {
        return Skip(reason->message, reason->kind, reason->arguments);
    }
    // The program scores several answers all or nothing, the nearest it comes to the bank's
    // weights. Where the wrong answers take less off than the right ones give, the bank even pays
    // for ticking every answer: the teacher is told that the scoring changes.
    const bool anyWrong = std::any_of(question.answers.begin(), question.answers.end(),
                                      [](const BankAnswer& answer) { return !answer.correct; });
    if (question.severalAnswers && anyWrong && EveryAnswerEarns(choices) > kWeightTolerance) {
        Warn(BankMessageKind::ScoringChanges, {PercentText(EveryAnswerEarns(choices))});
    }
    WarnOfLoneAnswer(m_bank, question);
    m_bank.questions.push_back(std::move(question));
}

std::string GiftEscaped(std::string_view text) {
    std::string escaped;
    // A text that begins as a comment, a category, a format marker or a weight would be read as one.
    if (text.starts_with("//") || text.starts_with("$") || text.starts_with("[") || text.starts_with("%")) {
        escaped.push_back('\\');
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // "->" would make the question a matching one, and "<!--" would start a comment that the
        // reader drops.
        if (c == '\\' || kGiftSpecial.find(c) != std::string_view::npos ||
            (c == '>' && at > 0 && text[at - 1] == '-') ||
            (c == '!' && text.substr(at).starts_with("!--") && at > 0 && text[at - 1] == '<')) {
            escaped.push_back('\\');
        }
        escaped.push_back(c);
    }
    return escaped;
}

std::string AttributeLine(const Attributes& attributes) {
    std::string line = "// " + std::string(kAttributePrefix);
    for (const auto& [key, value] : attributes) {
        line += " " + key + (value.empty() ? "" : "=" + value);
    }
    return line + "\n";
}

} // namespace

QuestionBank ReadGift(std::string_view text) {
    QuestionBank bank;
    Attributes pending;
    std::size_t pendingLine = 0;
    std::string block;
    std::optional<Line> first;
    int depth = 0;         // answer blocks open at the end of the block so far
    bool answered = false; // the block has an answer block closed
    const auto finish = [&] {
        if (first) {
            GiftQuestionReader(bank, *first).Read(block, std::exchange(pending, {}), std::exchange(pendingLine, 0));
        }
        block.clear();
        first.reset();
        depth = 0;
        answered = false;
    };
    for (const Line& line : SplitLines(text)) {
        std::string_view content = Trimmed(line.text);
        if (line.number == 1 && content.starts_with(kByteOrderMark)) {
            content = Trimmed(content.substr(kByteOrderMark.size()));
        }
        if (depth == 0) {
            // A blank line ends a question, and so does a category line, where authors often leave
            // the blank line out.
            if (content.empty() || content.starts_with("$CATEGORY:")) {
                finish();
                continue;
            }
            // After a line that ends an answer block, a line with an answer block of its own (or a
            // name) starts the next question; a line without one ends a missing-word question.
            if (answered && (content.starts_with("::") ||
                             (block.ends_with("}\n") && FindUnescaped(content, "{") != std::string_view::npos))) {
                finish();
            }
        } else if (content.empty()) {
            block.push_back('\n'); // a blank line among the answers
            continue;
        }
        if (content.starts_with("//")) {
            const std::string_view comment = Trimmed(content.substr(2));
            if (!first && comment.starts_with(kAttributePrefix)) {
                const Attributes more = ParseAttributes(comment.substr(kAttributePrefix.size()));
                pending.insert(pending.end(), more.begin(), more.end());
                pendingLine = pendingLine == 0 ? line.number : pendingLine;
            }
            continue;
        }
        first = first.value_or(line);
        block.append(Trimmed(line.text)).push_back('\n');
        const int balance = BraceBalance(line.text);
        depth = std::max(0, depth + balance);
        answered = answered || (depth == 0 && line.text.find('}') != std::string_view::npos);
    }
    finish();
    bank.unattached = std::move(pending);
    bank.unattachedLine = pendingLine;
    return bank;
}

QuestionBank ReadAiken(std::string_view text) {
    QuestionBank bank;
    std::optional<BankQuestion> question;
    const auto skip = [&](BankMessageKind message, SkippedKind kind, std::vector<std::string> arguments) {
        if (question) {
            BankMessage skipped = BankMessage::Warning(question->line, message, std::move(arguments));
            skipped.skipped = kind;
            bank.messages.push_back(std::move(skipped));
        }
        question.reset();
    };
    for (const Line& line : SplitLines(text)) {
        std::string_view content = Trimmed(line.text);
        if (line.number == 1 && content.starts_with(kByteOrderMark)) {
            content = Trimmed(content.substr(kByteOrderMark.size()));
        }
        if (content.empty()) {
            continue;
        }
        // Options are lettered A, B, C … in turn, "A) text" or "A. text", the blank optional.
        const char expected =
            question ? static_cast<char>('A' + std::min<std::size_t>(question->answers.size(), 26)) : '\0';
        const bool isOption =
            question && content.size() >= 2 && content[0] == expected && (content[1] == ')' || content[1] == '.');
        if (content.starts_with("ANSWER:")) {
            const std::string_view letter = Trimmed(content.substr(7));
            if (!question) {
                bank.messages.push_back(
                    BankMessage::Warning(line.number, BankMessageKind::AikenStrayAnswer, {std::string(content)}));
                continue;
            }
            const std::size_t index = letter.size() == 1 ? static_cast<std::size_t>(letter[0] - 'A') : 26;
            if (letter.size() != 1 || letter[0] < 'A' || index >= question->answers.size()) {
                skip(BankMessageKind::AikenNamesNone, SkippedKind::NoRightAnswer, {std::string(content)});
                continue;
            }
            question->answers[index].correct = true;
            WarnOfLoneAnswer(bank, *question);
            bank.questions.push_back(std::move(*question));
            question.reset();
        } else if (isOption) {
            question->answers.push_back({std::string(Trimmed(content.substr(2))), false});
        } else if (question && question->answers.empty()) {
            question->text += " " + std::string(content);
        } else {
            skip(BankMessageKind::AikenNoAnswerLine, SkippedKind::NoAnswerLine, {});
            question = BankQuestion{line.number, line.offset, {}, std::string(content), {}, false, {}, 0};
        }
    }
    skip(BankMessageKind::AikenNoAnswerLine, SkippedKind::NoAnswerLine, {});
    return bank;
}

std::string WriteGift(const Attributes& header, const std::vector<BankQuestion>& questions) {
    std::string gift;
    if (!header.empty()) {
        gift += AttributeLine(header) + "\n";
    }
    for (const BankQuestion& question : questions) {
        gift += AttributeLine(question.attributes);
        gift += GiftEscaped(question.text) + " {\n";
        const auto right = std::count_if(question.answers.begin(), question.answers.end(),
                                         [](const BankAnswer& answer) { return answer.correct; });
        const auto wrong = static_cast<std::ptrdiff_t>(question.answers.size()) - right;
        // Weights share +100 % over the right answers and -100 % over the wrong ones. Only one "="
        // among "~" answers reads as one right answer: a lone "=" reads as a short-answer
        // question, several as any one of them, so those are weighted too.
        const bool weighted = question.severalAnswers || wrong == 0 || right != 1;
        for (const BankAnswer& answer : question.answers) {
            gift += "\t";
            if (!weighted) {
                gift += answer.correct ? "=" : "~";
            } else {
                gift += "~%" +
                        PercentText(answer.correct ? 100.0 / static_cast<double>(right)
                                                   : -100.0 / static_cast<double>(wrong)) +
                        "%";
            }
            gift += GiftEscaped(answer.text) + "\n";
        }
        gift += "}\n\n";
    }
    return gift;
}

} // namespace tirvald::bank
