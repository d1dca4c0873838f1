// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionBank.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace tirvald::bank {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kAttributePrefix = "tirvald:";
// Characters GIFT gives a meaning, written with a backslash when they are text.
constexpr std::string_view kGiftSpecial = "~=#{}:";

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

// The text of a question or answer: escapes resolved, html tags dropped, line breaks as blanks.
std::string TextOf(std::string_view gift, bool html) {
    std::string text = Unescaped(Trimmed(gift));
    if (html) {
        text = WithoutHtml(text);
    }
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return std::string(Trimmed(text));
}

std::optional<double> Weight(std::string_view& item) {
    if (!item.starts_with('%')) {
        return std::nullopt;
    }
    const auto end = item.find('%', 1);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    double weight = 0;
    const std::string_view number = item.substr(1, end - 1);
    std::from_chars(number.data(), number.data() + number.size(), weight);
    item.remove_prefix(end + 1);
    return weight;
}

class GiftQuestionReader {
public:
    GiftQuestionReader(QuestionBank& bank, const Line& first)
        : m_bank(bank)
        , m_first(first) {}

    void Read(std::string_view block, Attributes attributes);

private:
    void Skip(std::string_view kind) { m_bank.messages.push_back({m_first.number, std::string(kind) + " skipped"}); }

    QuestionBank& m_bank;
    Line m_first;
};

void GiftQuestionReader::Read(std::string_view block, Attributes attributes) {
    std::string_view rest = Trimmed(block);
    if (rest.starts_with("::")) {
        const auto end = FindUnescaped(rest, "::", 2);
        rest = end == std::string_view::npos ? std::string_view() : Trimmed(rest.substr(end + 2));
    }
    bool html = false;
    for (const std::string_view marker : {"[html]", "[moodle]", "[markdown]", "[plain]"}) {
        if (rest.starts_with(marker)) {
            html = marker == "[html]";
            rest.remove_prefix(marker.size());
        }
    }
    const auto open = FindUnescaped(rest, "{");
    const auto close = open == std::string_view::npos ? open : FindUnescaped(rest, "}", open + 1);
    if (close == std::string_view::npos) {
        return Skip("a text without an answer block {…} is no question:");
    }
    if (!Trimmed(rest.substr(close + 1)).empty()) {
        return Skip("a missing-word question (text after the answers) is");
    }
    std::string_view body = Trimmed(rest.substr(open + 1, close - open - 1));
    if (body.empty()) {
        return Skip("an essay question is");
    }
    if (body.starts_with('#')) {
        return Skip("a numerical question is");
    }
    BankQuestion question{m_first.number, m_first.offset,       TextOf(rest.substr(0, open), html), {},
                          false,          std::move(attributes)};
    const std::string_view verdict = Trimmed(body.substr(0, FindUnescaped(body, "#")));
    if (verdict == "T" || verdict == "TRUE" || verdict == "F" || verdict == "FALSE") {
        const bool isTrue = verdict.starts_with('T');
        question.answers = {{"Верно", isTrue}, {"Неверно", !isTrue}};
        m_bank.questions.push_back(std::move(question));
        return;
    }
    bool anyWrongMarker = false;
    int correct = 0;
    bool weighted = false;
    for (std::size_t at = std::min(FindUnescaped(body, "="), FindUnescaped(body, "~")); at != std::string_view::npos;) {
        const std::size_t next = std::min(FindUnescaped(body, "=", at + 1), FindUnescaped(body, "~", at + 1));
        const char marker = body[at];
        std::string_view item =
            body.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
        if (FindUnescaped(item, "->") != std::string_view::npos) {
            return Skip("a matching question is");
        }
        item = item.substr(0, FindUnescaped(item, "#"));
        const std::optional<double> weight = Weight(item);
        const bool isCorrect = weight ? *weight > 0 : marker == '=';
        weighted = weighted || (marker == '~' && isCorrect);
        anyWrongMarker = anyWrongMarker || marker == '~';
        correct += isCorrect ? 1 : 0;
        question.answers.push_back({TextOf(item, html), isCorrect});
        at = next;
    }
    if (!anyWrongMarker) {
        return Skip("a short-answer question is");
    }
    question.severalAnswers = weighted || correct != 1;
    m_bank.questions.push_back(std::move(question));
}

std::string GiftEscaped(std::string_view text) {
    std::string escaped;
    // A text that begins as a comment, a category or a format marker would be read as one.
    if (text.starts_with("//") || text.starts_with("$") || text.starts_with("[")) {
        escaped.push_back('\\');
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // "->" would make the question a matching one.
        if (c == '\\' || kGiftSpecial.find(c) != std::string_view::npos ||
            (c == '>' && at > 0 && text[at - 1] == '-')) {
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
    std::string block;
    std::optional<Line> first;
    const auto finish = [&] {
        if (first) {
            GiftQuestionReader(bank, *first).Read(block, std::exchange(pending, {}));
        }
        block.clear();
        first.reset();
    };
    for (const Line& line : SplitLines(text)) {
        const std::string_view content = Trimmed(line.text);
        if (content.empty()) {
            finish();
        } else if (content.starts_with("//")) {
            const std::string_view comment = Trimmed(content.substr(2));
            if (!first && comment.starts_with(kAttributePrefix)) {
                const Attributes more = ParseAttributes(comment.substr(kAttributePrefix.size()));
                pending.insert(pending.end(), more.begin(), more.end());
            }
        } else if (!first && content.starts_with("$CATEGORY:")) {
            continue;
        } else {
            first = first.value_or(line);
            block.append(line.text).push_back('\n');
        }
    }
    finish();
    return bank;
}

QuestionBank ReadAiken(std::string_view text) {
    QuestionBank bank;
    std::optional<BankQuestion> question;
    std::vector<char> letters;
    const auto unfinished = [&](std::size_t line) {
        if (question) {
            bank.messages.push_back(
                {line,
                 "the question of line " + std::to_string(question->line) + " has no \"ANSWER:\" line and is left out",
                 true});
        }
        question.reset();
        letters.clear();
    };
    for (const Line& line : SplitLines(text)) {
        const std::string_view content = Trimmed(line.text);
        if (content.empty()) {
            continue;
        }
        const bool isOption = content.size() >= 2 && content[0] >= 'A' && content[0] <= 'Z' &&
                              (content[1] == ')' || content[1] == '.') &&
                              (content.size() == 2 || content[2] == ' ' || content[2] == '\t');
        if (content.starts_with("ANSWER:")) {
            const std::string_view letter = Trimmed(content.substr(7));
            const auto found = std::find(letters.begin(), letters.end(), letter.empty() ? '\0' : letter[0]);
            if (!question || letter.size() != 1 || found == letters.end()) {
                bank.messages.push_back(
                    {line.number, "\"" + std::string(content) + "\" names no option of the question before it", true});
                question.reset();
                letters.clear();
                continue;
            }
            question->answers[static_cast<std::size_t>(found - letters.begin())].correct = true;
            bank.questions.push_back(std::move(*question));
            question.reset();
            letters.clear();
        } else if (isOption && question) {
            letters.push_back(content[0]);
            question->answers.push_back({std::string(Trimmed(content.substr(2))), false});
        } else if (question && question->answers.empty()) {
            question->text += " " + std::string(content);
        } else {
            unfinished(line.number);
            question = BankQuestion{line.number, line.offset, std::string(content), {}, false, {}};
        }
    }
    unfinished(SplitLines(text).size());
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
        const auto correct = std::count_if(question.answers.begin(), question.answers.end(),
                                           [](const BankAnswer& answer) { return answer.correct; });
        char weight[32] = "";
        if (correct > 0) {
            std::snprintf(weight, sizeof weight, "%%%.7g%%", 100.0 / static_cast<double>(correct));
        }
        for (const BankAnswer& answer : question.answers) {
            const bool equals = !question.severalAnswers && answer.correct;
            gift += "\t" + std::string(equals ? "=" : "~") + (question.severalAnswers && answer.correct ? weight : "") +
                    GiftEscaped(answer.text) + "\n";
        }
        gift += "}\n\n";
    }
    return gift;
}

} // namespace tirvald::bank
