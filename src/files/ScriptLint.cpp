// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptLint.h"

#include "files/ScriptKeywords.h"
#include "files/ScriptText.h"
#include "files/ScriptValues.h"
#include "files/Windows1251.h"
#include "model/CQuestion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace tirvald {

namespace {

using namespace keywords;

// Every word a tag may hold: the keywords and the values the loader tells apart.
constexpr std::array kTagWords{kTest,
                               kEndTest,
                               kReport,
                               kFile,
                               kScramble,
                               kQuestion,
                               kEndQuestion,
                               kCode,
                               kTime,
                               kPoints,
                               kType,
                               kAnswer,
                               kEndAnswer,
                               kCorrect,
                               kNot,
                               "один"_cp1251,
                               "несколько"_cp1251,
                               "нет"_cp1251,
                               "краткий"_cp1251,
                               "подробный"_cp1251};

// Only the last 32 answers of a question keep a bit of its correct mask.
constexpr int kScoredAnswers = 32;
// Longer words run past the width of the participant's window.
constexpr std::size_t kLongestWord = 200;
constexpr std::size_t kShownPrefix = 20;

// Latin letters that look like Cyrillic ones, with the Cyrillic letter each is taken for.
constexpr std::array<std::pair<char, std::string_view>, 20> kLookAlikes{{
    {'a', "а"_cp1251}, {'c', "с"_cp1251}, {'e', "е"_cp1251}, {'o', "о"_cp1251}, {'p', "р"_cp1251},
    {'x', "х"_cp1251}, {'y', "у"_cp1251}, {'k', "к"_cp1251}, {'A', "А"_cp1251}, {'B', "В"_cp1251},
    {'C', "С"_cp1251}, {'E', "Е"_cp1251}, {'H', "Н"_cp1251}, {'K', "К"_cp1251}, {'M', "М"_cp1251},
    {'O', "О"_cp1251}, {'P', "Р"_cp1251}, {'T', "Т"_cp1251}, {'X', "Х"_cp1251}, {'m', "т"_cp1251},
}};

std::optional<std::string_view> CyrillicLookAlike(char latin) {
    const auto found = std::find_if(kLookAlikes.begin(), kLookAlikes.end(),
                                    [latin](const auto& entry) { return entry.first == latin; });
    return found == kLookAlikes.end() ? std::nullopt : std::optional(found->second);
}

bool IsBlankToken(std::string_view token) {
    return std::all_of(token.begin(), token.end(),
                       [](char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; });
}

std::string Quoted(std::string_view token) {
    return std::string("\"").append(token).append("\"");
}

std::string Guillemets(std::string_view text) {
    return std::string("«"_cp1251).append(text).append("»"_cp1251);
}

// Lower case and "е" for "ё", in Windows-1251.
std::string Folded(std::string_view token) {
    std::string folded(token);
    for (char& byte : folded) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0xC0 && value <= 0xDF) {
            byte = static_cast<char>(value + 0x20);
        } else if (value == 0xA8 || value == 0xB8) {
            byte = "е"_cp1251[0];
        } else if (value < 0x80) {
            byte = static_cast<char>(value >= 'A' && value <= 'Z' ? value + 0x20 : value);
        }
    }
    return folded;
}

std::size_t EditDistance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    for (std::size_t column = 0; column <= to.size(); ++column) {
        row[column] = column;
    }
    for (std::size_t line = 1; line <= from.size(); ++line) {
        std::size_t diagonal = row[0];
        row[0] = line;
        for (std::size_t column = 1; column <= to.size(); ++column) {
            const std::size_t above = row[column];
            row[column] =
                std::min({above + 1, row[column - 1] + 1, diagonal + (from[line - 1] == to[column - 1] ? 0u : 1u)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

// Why `token` is likely a slip for the word `intended` of `candidates`; none when it is not.
struct Likeness {
    std::string_view intended;
    std::string reason;
};

std::optional<Likeness> LikelyMeant(std::string_view token, std::span<const std::string_view> candidates) {
    // Latin look-alikes put back to Cyrillic.
    std::string restored;
    std::string latinLetters;
    for (const char byte : token) {
        if (const auto cyrillic = CyrillicLookAlike(byte)) {
            restored.append(*cyrillic);
            if (latinLetters.find(byte) == std::string::npos) {
                latinLetters.push_back(byte);
            }
        } else {
            restored.push_back(byte);
        }
    }
    for (const std::string_view candidate : candidates) {
        if (!latinLetters.empty() && restored == candidate) {
            std::string letters;
            for (const char letter : latinLetters) {
                letters.append(letters.empty() ? "" : ", ").append(Guillemets(std::string_view(&letter, 1)));
            }
            return Likeness{candidate, "looks like " + Guillemets(candidate) + " typed with a Latin " + letters};
        }
    }
    const std::string folded = Folded(restored);
    for (const std::string_view candidate : candidates) {
        if (folded == candidate) {
            const bool yo = restored.find_first_of("\xA8\xB8") != std::string::npos;
            return Likeness{candidate, "is written " + Guillemets(candidate) +
                                           (yo ? ", with " + Guillemets("е"_cp1251) + " for " + Guillemets("ё"_cp1251)
                                               : std::string(" in lower case"))};
        }
    }
    // Short words are too near to each other for a guess; an edit or two in a long one is a slip.
    std::optional<Likeness> nearest;
    std::size_t best = 0;
    for (const std::string_view candidate : candidates) {
        if (candidate.size() < 3 || folded.size() < 3) {
            continue;
        }
        const std::size_t allowed = candidate.size() <= 4 ? 1 : 2;
        const std::size_t distance = EditDistance(folded, candidate);
        if (distance <= allowed && (!nearest || distance < best)) {
            best = distance;
            nearest = Likeness{candidate, "looks like a misspelt " + Guillemets(candidate)};
        }
    }
    return nearest;
}

// The exact value of a decimal number as atoi reads it, without the wrap of 32 bits; saturated
// far beyond any 32-bit value.
std::int64_t ExactDecimal(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string_view::npos) {
        return 0;
    }
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') {
        ++at;
    }
    std::int64_t magnitude = 0;
    constexpr std::int64_t kSaturated = std::int64_t{1} << 40;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = std::min(kSaturated, magnitude * 10 + (text[at] - '0'));
    }
    return negative ? -magnitude : magnitude;
}

std::string ShortWord(std::string_view word) {
    return word.size() <= kShownPrefix ? std::string(word) : std::string(word.substr(0, kShownPrefix)) + "...";
}

// The question values whose absence the loader rejects at "/вопрос", in the order it names them.
enum class QuestionValue { Time, Points, Code };

struct ValueSite {
    ScriptPosition keyword;
    std::optional<std::string> value; // none while the keyword still awaits it
};

class ScriptLinter {
public:
    ScriptLinter(const PackedStrings& chunks, const LoadOutcome& outcome)
        : m_chunks(chunks)
        , m_outcome(outcome) {}

    std::vector<LintFinding> Run();

private:
    enum class Await { Code, Time, Points, Type, Report, File };
    static constexpr std::size_t kAwaitCount = 6;

    // Returns false once the loader's run has ended at this token.
    bool Visit(std::string_view token);
    void AwaitValue(Await which);
    void AwaitQuestionValue(Await which, QuestionValue value);
    void OnOpenTag();
    bool OnCloseTag();
    void OnEndQuestion();
    void OnEndAnswer();
    void OnValue(std::string_view value);
    void OnTagWord(std::string_view word);
    void OnText(std::string_view token);
    void CheckTime(std::string_view value);
    void CheckType(std::string_view value);
    void CheckReport(std::string_view value);
    void CheckWrap(std::string_view value, std::int64_t exact, int kept, std::string_view what,
                   std::string_view consequence = {});
    void NoteMissingValues();
    std::string MissingValueNote(QuestionValue which, const ValueSite& site) const;
    void OnAccepted();

    void Add(LintSeverity severity, ScriptPosition position, std::string message, std::string_view token);
    ScriptPosition Here() const { return m_here; }

    const PackedStrings& m_chunks;
    const LoadOutcome& m_outcome;
    std::vector<LintFinding> m_findings;
    ScriptPosition m_here;

    // The loader's flags, as far as they decide what a token means.
    bool m_inTag = false;
    bool m_testOpened = false;
    bool m_testClosed = false;
    bool m_inQuestion = false;
    bool m_questionClosed = false;
    bool m_inAnswer = false;
    bool m_answerClosed = false;
    bool m_valuePending = false;
    std::array<bool, kAwaitCount> m_awaiting{};
    std::array<int, 3> m_values{}; // time, points, code of the question being read
    bool m_questionObject = false;
    bool m_answerObject = false;
    bool m_textEmpty = true;

    // What the findings need besides.
    ScriptPosition m_testAt;
    std::optional<ScriptPosition> m_reportAt;
    ScriptPosition m_questionAt;
    ScriptPosition m_answerAt;
    int m_answers = 0;
    std::array<std::optional<ValueSite>, 3> m_sites;
    std::array<std::optional<ScriptPosition>, 3> m_misspelt;
    std::array<ScriptPosition, kAwaitCount> m_awaitAt{};
    std::optional<std::string> m_fileName; // set by "файл=" until the tag ends
    bool m_blankAfterFile = false;
    bool m_fileCut = false;
    bool m_stretchNoted = false;
    bool m_lineBreakDropped = false;
    std::string_view m_lastTextWord; // in m_chunks, which outlive the run
};

std::vector<LintFinding> ScriptLinter::Run() {
    bool running = true;
    std::size_t chunk = 0;
    for (auto text = m_chunks.begin(); text != m_chunks.end() && running; ++text, ++chunk) {
        ForEachToken(*text, [&, base = text->data()](std::string_view token) {
            if (!running) {
                return;
            }
            m_here = ScriptPosition{chunk, static_cast<std::size_t>(token.data() - base)};
            running = Visit(token);
        });
    }
    if (!m_outcome.test) {
        std::erase_if(m_findings, [](const LintFinding& finding) { return finding.severity != LintSeverity::Note; });
    }
    // A loader warning at the same place says it already.
    std::erase_if(m_findings, [this](const LintFinding& finding) {
        return std::any_of(m_outcome.warnings.begin(), m_outcome.warnings.end(), [&](const ScriptDiagnostic& warning) {
            return warning.position == finding.diagnostic.position;
        });
    });
    return std::move(m_findings);
}

bool ScriptLinter::Visit(std::string_view token) {
    if (m_outcome.error && m_here == m_outcome.error->position) {
        if (token == kEndQuestion && std::find(m_values.begin(), m_values.end(), 0) != m_values.end()) {
            NoteMissingValues();
        }
        return false;
    }
    if (token.size() > kLongestWord) {
        Add(LintSeverity::Warning, Here(),
            "a word of " + std::to_string(token.size()) + " characters without a blank: " + Quoted(ShortWord(token)),
            token);
    }
    // The loader's rows: a keyword only where its row applies, any other token by the last two.
    const Keyword keyword = KeywordOf(token);
    switch (keyword) {
    case Keyword::OpenTag:
        OnOpenTag();
        return true;
    case Keyword::EndTest:
        m_testClosed = true;
        return true;
    case Keyword::CloseTag:
        return OnCloseTag();
    default:
        break;
    }
    if (!m_inTag) {
        OnText(token);
        return true;
    }
    switch (keyword) {
    case Keyword::Test:
        m_testOpened = true;
        m_testAt = Here();
        return true;
    case Keyword::Report:
        AwaitValue(Await::Report);
        m_reportAt = Here();
        return true;
    case Keyword::File:
        AwaitValue(Await::File);
        return true;
    case Keyword::Type:
        if (!m_inQuestion) {
            break;
        }
        AwaitValue(Await::Type);
        return true;
    case Keyword::Question:
        m_inQuestion = true;
        m_questionAt = Here();
        m_answers = 0;
        m_sites = {};
        m_misspelt = {};
        return true;
    case Keyword::Code:
        AwaitQuestionValue(Await::Code, QuestionValue::Code);
        return true;
    case Keyword::Time:
        AwaitQuestionValue(Await::Time, QuestionValue::Time);
        return true;
    case Keyword::Points:
        AwaitQuestionValue(Await::Points, QuestionValue::Points);
        return true;
    case Keyword::Equals:
        m_valuePending = true;
        return true;
    case Keyword::EndQuestion:
        OnEndQuestion();
        return true;
    case Keyword::EndAnswer:
        OnEndAnswer();
        return true;
    case Keyword::Answer:
        m_inAnswer = true;
        m_answerAt = Here();
        return true;
    case Keyword::Scramble:
    case Keyword::Correct:
    case Keyword::Not:
        return true;
    default:
        break;
    }
    if (m_valuePending) {
        OnValue(token);
    } else {
        OnTagWord(token);
    }
    return true;
}

void ScriptLinter::AwaitValue(Await which) {
    m_awaiting[static_cast<std::size_t>(which)] = true;
    m_awaitAt[static_cast<std::size_t>(which)] = Here();
}

void ScriptLinter::AwaitQuestionValue(Await which, QuestionValue value) {
    AwaitValue(which);
    m_sites[static_cast<std::size_t>(value)] = ValueSite{Here(), std::nullopt};
}

void ScriptLinter::OnOpenTag() {
    m_inTag = true;
    m_stretchNoted = false;
    m_lineBreakDropped = false;
    m_lastTextWord = {};
    if (m_inQuestion && m_inAnswer) {
        m_answerObject = true;
        m_textEmpty = true;
    } else if (m_inQuestion && !m_questionObject && std::find(m_values.begin(), m_values.end(), 0) == m_values.end()) {
        m_questionObject = true;
        m_textEmpty = true;
    }
}

bool ScriptLinter::OnCloseTag() {
    m_inTag = false;
    m_fileName.reset();
    m_blankAfterFile = false;
    m_fileCut = false;
    if (m_inQuestion && m_questionClosed) {
        m_inQuestion = m_questionClosed = false;
    } else if (m_inAnswer && m_answerClosed) {
        m_inAnswer = m_answerClosed = false;
    } else if (m_testOpened && m_testClosed) {
        OnAccepted();
        return false;
    }
    return true;
}

void ScriptLinter::OnEndQuestion() {
    m_questionClosed = true;
    if (!m_questionObject) {
        m_textEmpty = true;
    }
    m_questionObject = false;
    m_values = {};
}

void ScriptLinter::OnEndAnswer() {
    m_answerClosed = true;
    const bool queued = m_answerObject || (m_inQuestion && m_inAnswer);
    if (!m_answerObject && queued) {
        m_textEmpty = true;
    }
    m_answerObject = false;
    if (queued && !m_testClosed && ++m_answers == kScoredAnswers + 1) {
        Add(LintSeverity::Misscored, m_answerAt,
            "the question has more than " + std::to_string(kScoredAnswers) + " answers: only the last " +
                std::to_string(kScoredAnswers) + " can be scored",
            kAnswer);
    }
}

void ScriptLinter::OnValue(std::string_view value) {
    // The value goes to the first keyword that awaits one, as the loader routes it.
    m_valuePending = false;
    const auto first = std::find(m_awaiting.begin(), m_awaiting.end(), true);
    if (first == m_awaiting.end()) {
        return;
    }
    *first = false;
    const auto which = static_cast<Await>(first - m_awaiting.begin());
    const ScriptPosition keywordAt = m_awaitAt[static_cast<std::size_t>(which)];
    static constexpr std::array kNames{kCode, kTime, kPoints, kType, kReport, kFile};
    if (IsBlankToken(value)) {
        const std::string_view keyword = kNames[static_cast<std::size_t>(which)];
        Add(which == Await::Type ? LintSeverity::Misscored : LintSeverity::Warning, keywordAt,
            Quoted(keyword) + " takes the blank after \"=\" as its value: write " + Quoted(std::string(keyword) + "=") +
                " and the value with no blank between",
            keyword);
    }
    const auto site = [this, value](QuestionValue kind, int stored) {
        if (auto& given = m_sites[static_cast<std::size_t>(kind)]) {
            given->value = std::string(value);
        }
        m_values[static_cast<std::size_t>(kind)] = stored;
    };
    switch (which) {
    case Await::Code:
        site(QuestionValue::Code, ParseDecimal(value));
        break;
    case Await::Time:
        CheckTime(value);
        break;
    case Await::Points:
        site(QuestionValue::Points, ParseDecimal(value));
        CheckWrap(value, ExactDecimal(value), ParseDecimal(value), "points");
        break;
    case Await::Type:
        CheckType(value);
        break;
    case Await::Report:
        CheckReport(value);
        break;
    case Await::File:
        m_fileName = std::string(value);
        break;
    }
}

void ScriptLinter::CheckTime(std::string_view value) {
    if (auto& given = m_sites[static_cast<std::size_t>(QuestionValue::Time)]) {
        given->value = std::string(value);
    }
    const std::optional<int> seconds = ParseTimeLimit(value);
    if (!seconds) {
        return; // the loader keeps the earlier time; a question left without one is noted at its error
    }
    m_values[static_cast<std::size_t>(QuestionValue::Time)] = *seconds;
    const std::int64_t exact = ExactDecimal(value.substr(0, value.size() - 1)) * (value.ends_with("м"_cp1251) ? 60 : 1);
    if (exact != *seconds) {
        CheckWrap(value, exact, *seconds, "seconds", *seconds > 0 ? "" : ", and the question is never shown");
    } else if (*seconds < 0) {
        Add(LintSeverity::Warning, Here(),
            "the time limit " + Quoted(value) + " is not positive: the question is never shown", value);
    }
}

void ScriptLinter::CheckWrap(std::string_view value, std::int64_t exact, int kept, std::string_view what,
                             std::string_view consequence) {
    if (exact != kept) {
        Add(LintSeverity::Warning, Here(),
            Quoted(value) + " is " + std::to_string(exact) + " " + std::string(what) +
                ", more than the program holds: it wraps to " + std::to_string(kept) + std::string(consequence),
            value);
    }
}

void ScriptLinter::CheckType(std::string_view value) {
    if (ParseQuestionType(value) != AnswerType::Undefined || IsBlankToken(value)) {
        return;
    }
    constexpr std::array<std::string_view, 2> kTypes{"один"_cp1251, "несколько"_cp1251};
    const auto likeness = LikelyMeant(value, kTypes);
    Add(LintSeverity::Misscored, Here(),
        Quoted(value) + " is no question type" + (likeness ? " (it " + likeness->reason + ")" : std::string()) +
            std::string(R"(: the question's type stays undefined and participants cannot answer it; use "один" or )"
                        R"("несколько")"_cp1251),
        value);
}

void ScriptLinter::CheckReport(std::string_view value) {
    if (ParseReportMode(value) || IsBlankToken(value)) {
        return;
    }
    constexpr std::array<std::string_view, 3> kModes{"нет"_cp1251, "краткий"_cp1251, "подробный"_cp1251};
    const auto likeness = LikelyMeant(value, kModes);
    Add(LintSeverity::Warning, Here(),
        Quoted(value) + " is no report mode and is ignored" +
            (likeness ? " (it " + likeness->reason + ")" : std::string()) +
            std::string(R"(; use "нет", "краткий" or "подробный")"_cp1251),
        value);
}

void ScriptLinter::OnTagWord(std::string_view word) {
    if (IsBlankToken(word)) {
        m_blankAfterFile = m_blankAfterFile || m_fileName.has_value();
        return;
    }
    if (m_fileName && m_blankAfterFile) {
        if (!std::exchange(m_fileCut, true)) {
            Add(LintSeverity::Warning, Here(),
                "the file name " + Quoted(*m_fileName) + " ends at the blank before " + Quoted(word) +
                    ", which is ignored: a file name cannot hold a blank",
                word);
        }
        return;
    }
    if (word == kType) {
        Add(LintSeverity::Warning, Here(), Quoted(word) + " stands outside a question and is ignored", word);
        return;
    }
    const auto likeness = LikelyMeant(word, kTagWords);
    if (!likeness) {
        Add(LintSeverity::Warning, Here(), Quoted(word) + " in a tag is neither a keyword nor a value and is ignored",
            word);
        return;
    }
    Add(LintSeverity::Misscored, Here(), Quoted(word) + " is no keyword and is ignored: it " + likeness->reason, word);
    const auto value = likeness->intended == kTime     ? std::optional(QuestionValue::Time)
                       : likeness->intended == kPoints ? std::optional(QuestionValue::Points)
                       : likeness->intended == kCode   ? std::optional(QuestionValue::Code)
                                                       : std::nullopt;
    if (value && m_inQuestion) {
        m_misspelt[static_cast<std::size_t>(*value)] = Here();
    }
}

void ScriptLinter::OnText(std::string_view token) {
    if (token == "\n" || token == "\t") {
        m_lineBreakDropped = m_lineBreakDropped || (token == "\n" && !m_textEmpty);
        return;
    }
    if (token == " " && m_textEmpty) {
        return;
    }
    if (token != " " && !std::exchange(m_stretchNoted, true)) {
        if (!m_inQuestion && !m_testClosed) {
            Add(LintSeverity::Warning, Here(),
                "text outside any question or answer: participants see it as the start of the next question's "
                "text",
                token);
        } else if (m_inQuestion && !m_inAnswer && m_questionObject) {
            Add(LintSeverity::Warning, Here(),
                "text after an answer: participants see it as the start of the next answer's or question's "
                "text",
                token);
        }
    }
    const bool word = token != " " && token != kEquals;
    if (word && m_lineBreakDropped && !m_lastTextWord.empty() && !m_lastTextWord.ends_with('-')) {
        Add(LintSeverity::Warning, Here(),
            "the line break before " + Quoted(token) + " vanishes and runs it into " + Quoted(m_lastTextWord) +
                ": end the line before with a blank",
            token);
    }
    m_lineBreakDropped = false;
    m_lastTextWord = word ? token : std::string_view();
    m_textEmpty = false;
}

void ScriptLinter::NoteMissingValues() {
    for (const QuestionValue which : {QuestionValue::Time, QuestionValue::Points, QuestionValue::Code}) {
        const auto index = static_cast<std::size_t>(which);
        if (m_values[index] != 0) {
            continue;
        }
        static constexpr std::array kNames{kTime, kPoints, kCode};
        if (m_sites[index]) {
            Add(LintSeverity::Note, m_sites[index]->keyword, MissingValueNote(which, *m_sites[index]), kNames[index]);
        } else if (m_misspelt[index]) {
            Add(LintSeverity::Note, *m_misspelt[index],
                "this word is not " + Quoted(kNames[index]) + ", so the question has none", kNames[index]);
        } else {
            Add(LintSeverity::Note, m_questionAt, "the question begins here and gives no " + Quoted(kNames[index]),
                kNames[index]);
        }
    }
}

std::string ScriptLinter::MissingValueNote(QuestionValue which, const ValueSite& site) const {
    const std::string keyword(which == QuestionValue::Time ? kTime : which == QuestionValue::Points ? kPoints : kCode);
    if (!site.value) {
        return Quoted(keyword) + " has no \"=\" and value";
    }
    const std::string& value = *site.value;
    if (IsBlankToken(value)) {
        return Quoted(keyword) + " takes the blank after \"=\" as its value, which reads as 0";
    }
    if (which == QuestionValue::Time && !ParseTimeLimit(value)) {
        const char last = value.empty() ? '\0' : value.back();
        if (const auto cyrillic = CyrillicLookAlike(last);
            cyrillic && (*cyrillic == "с"_cp1251 || *cyrillic == "т"_cp1251)) {
            return Quoted(value) + " ends in a Latin " + Guillemets(std::string_view(&last, 1)) +
                   ", not a Cyrillic unit: write " + Guillemets("с"_cp1251) + " for seconds or " +
                   Guillemets("м"_cp1251) + " for minutes";
        }
        return Quoted(value) + " has no unit: write " + Quoted(value + std::string("с"_cp1251)) + " for seconds or " +
               Quoted(value + std::string("м"_cp1251)) + " for minutes";
    }
    return Quoted(keyword) + " is given " + Quoted(value) + ", which reads as 0";
}

void ScriptLinter::OnAccepted() {
    const CTest& test = *m_outcome.test;
    if (test.GetTotalTime() < 0) {
        Add(LintSeverity::Warning, m_testAt,
            "the total time of the questions wraps to " + std::to_string(test.GetTotalTime()) +
                " s, which the summary shows",
            kTest);
    }
    if (m_reportAt && !test.GetReportFile()) {
        Add(LintSeverity::Warning, *m_reportAt,
            std::string(R"("отчет" is given but no "файл": no report is written)"_cp1251), kReport);
    }
}

void ScriptLinter::Add(LintSeverity severity, ScriptPosition position, std::string message, std::string_view token) {
    m_findings.push_back(LintFinding{severity, ScriptDiagnostic{position, std::move(message), std::string(token)}});
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::vector<LintFinding> LintScript(const PackedStrings& chunks, const LoadOutcome& outcome) {
    return ScriptLinter(chunks, outcome).Run();
}

bool LooksLikeUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return true;
    }
    bool cyrillic = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || at + length > bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!IsContinuationByte(static_cast<unsigned char>(bytes[at + k]))) {
                return false;
            }
        }
        // U+0400..U+04FF are D0 80 .. D3 BF.
        cyrillic = cyrillic || (length == 2 && lead >= 0xD0 && lead <= 0xD3);
        at += length;
    }
    return cyrillic;
}

} // namespace tirvald
