// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptLint.h"

#include "files/ScrambledStringFile.h"

#include "files/ScriptKeywords.h"
#include "files/ScriptMachine.h"
#include "files/ScriptText.h"
#include "files/ScriptValues.h"
#include "files/Windows1251.h"
#include "model/CQuestion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

namespace tirvald {

namespace {

using namespace keywords;

// Every word a tag may hold: the keywords and the values the loader tells apart.
constexpr auto kTagWords = [] {
    std::array<std::string_view, kKeywordTexts.size() - 3 + kTypeWords.size() + kReportWords.size()> words{};
    std::size_t at = 0;
    for (const std::string_view keyword : kKeywordTexts) {
        if (keyword != kOpenTag && keyword != kCloseTag && keyword != kEquals) {
            words.at(at++) = keyword;
        }
    }
    for (const auto& [word, type] : kTypeWords) {
        words.at(at++) = word;
    }
    for (const auto& [word, mode] : kReportWords) {
        words.at(at++) = word;
    }
    return words;
}();

// Only the last answers of a question, as many as its correct mask has bits, can be scored.
constexpr int kScoredAnswers = std::numeric_limits<decltype(FoldAnswerMask({}))>::digits;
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
    FindingLikeness words;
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
            return Likeness{candidate, {LikenessKind::LatinLetters, std::string(candidate), latinLetters}};
        }
    }
    const std::string folded = Folded(restored);
    for (const std::string_view candidate : candidates) {
        if (folded == candidate) {
            const bool yo = restored.find_first_of("\xA8\xB8") != std::string::npos;
            return Likeness{candidate,
                            {yo ? LikenessKind::WithYo : LikenessKind::OtherCase, std::string(candidate), {}}};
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
            nearest = Likeness{candidate, {LikenessKind::Misspelt, std::string(candidate), {}}};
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

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char byte) { return byte >= '0' && byte <= '9'; });
}

// Whether `value` is a whole number as written, with an optional sign: what the loader reads of it
// is then what the author wrote, up to the wrap of 32 bits.
bool IsWholeNumber(std::string_view value) {
    return IsDigits(value.starts_with('-') || value.starts_with('+') ? value.substr(1) : value);
}

// The time an author most likely meant by a value that is not one number and one unit, as the
// value to write: "1м30с" gives "90с", "1,5м" "90с", "30сек" "30с", "2мин" "2м". None when the value
// does not read as numbers with unit words.
std::optional<std::string> IntendedTime(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, int>, 7> kUnitWords{{
        {"ч"_cp1251, 3600},
        {"час"_cp1251, 3600},
        {"мин"_cp1251, 60},
        {"сек"_cp1251, 1},
        {kTimeUnits[0].first, kTimeUnits[0].second},
        {kTimeUnits[1].first, kTimeUnits[1].second},
        {"с."_cp1251, 1},
    }};
    const std::string folded = Folded(value);
    std::string_view rest = folded;
    std::int64_t tenths = 0; // of seconds, so that one decimal place of a minute stays whole
    while (!rest.empty()) {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
            ++digits;
        }
        if (digits == 0 || digits > 6) {
            return std::nullopt;
        }
        std::int64_t number = ExactDecimal(rest.substr(0, digits)) * 10;
        rest.remove_prefix(digits);
        if (!rest.empty() && (rest.front() == ',' || rest.front() == '.') && rest.size() > 1 && rest[1] >= '0' &&
            rest[1] <= '9') {
            number += rest[1] - '0';
            rest.remove_prefix(2);
        }
        std::size_t unitLength = 0;
        int seconds = 0;
        for (const auto& [unit, count] : kUnitWords) {
            if (rest.starts_with(unit) && unit.size() > unitLength) {
                unitLength = unit.size();
                seconds = count;
            }
        }
        if (unitLength == 0) {
            return std::nullopt;
        }
        rest.remove_prefix(unitLength);
        tenths += number * seconds;
    }
    if (tenths <= 0 || tenths % 10 != 0) {
        return std::nullopt;
    }
    const std::int64_t seconds = tenths / 10;
    return seconds % 60 == 0 ? std::to_string(seconds / 60) + std::string(kTimeUnits[0].first)
                             : std::to_string(seconds) + std::string(kTimeUnits[1].first);
}

std::string ShortWord(std::string_view word) {
    return word.size() <= kShownPrefix ? std::string(word) : std::string(word.substr(0, kShownPrefix)) + "...";
}

// The last part of a path, folded, as a file system that ignores case compares it.
std::string FoldedFileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return Folded(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool Before(const ScriptPosition& left, const ScriptPosition& right) {
    return left.chunk != right.chunk ? left.chunk < right.chunk : left.offset < right.offset;
}

// The keywords that take text into a question or an answer: lost, they leave it to no one.
constexpr std::array kHoldingText{kQuestion, kEndQuestion, kAnswer, kEndAnswer};

// The question values whose absence the loader rejects at "/вопрос", in the order it names them.
enum class QuestionValue { Time, Points, Code };

struct ValueSite {
    ScriptPosition keyword;
    std::optional<std::string> value; // none while the keyword still awaits it
};

std::string_view KeywordOfTarget(ValueTarget target) {
    static constexpr std::array kNames{kCode, kTime, kPoints, kType, kReport, kFile};
    return kNames[static_cast<std::size_t>(target)];
}

// The lint listens to the loader's walk and keeps only where things stand and what it found: what
// a token means is always the walker's word.
class ScriptLinter final : public ScriptObserver {
public:
    ScriptLinter(LoadOutcome& outcome, const ReviewOptions& options)
        : m_recorder(outcome)
        , m_options(options) {}

    // Every finding in script order. Where a slip that scores wrongly stands, the other warnings at
    // the same place follow from it: they are folded under it, so that the cause is read first and
    // once.
    // The first byte of the chunks fed so far that the lint still looks at; none when it holds none.
    const char* HeldFrom() const { return m_lastTextWord.empty() ? nullptr : m_lastTextWord.data(); }

    std::vector<LintFinding> TakeFindings() {
        CheckCodes();
        EndLostKeyword();
        for (const auto& [index, count] : m_following) {
            m_findings[index].diagnostic.following += count;
        }
        std::stable_sort(m_findings.begin(), m_findings.end(), [](const LintFinding& left, const LintFinding& right) {
            return Before(left.diagnostic.position, right.diagnostic.position);
        });
        std::vector<LintFinding> findings;
        std::size_t folded = 0;
        const auto noteFolded = [&] {
            if (folded != 0) {
                findings.back().diagnostic.foldedHere = folded;
            }
            folded = 0;
        };
        for (LintFinding& finding : m_findings) {
            if (InUnclosedTag(finding)) {
                m_errorFollowing += 1 + finding.diagnostic.following;
                continue;
            }
            // A note stays: it tells why the loader stopped.
            if (!findings.empty() && findings.back().severity == LintSeverity::Misscored &&
                finding.severity != LintSeverity::Note &&
                findings.back().diagnostic.position == finding.diagnostic.position) {
                ++folded;
                continue;
            }
            noteFolded();
            findings.push_back(std::move(finding));
        }
        noteFolded();
        if (m_unlisted != 0) {
            findings.push_back(LintFinding{LintSeverity::Note,
                                           ScriptDiagnostic{.position = findings.back().diagnostic.position,
                                                            .kind = FindingKind::UnlistedAfterStop,
                                                            .arguments = {std::to_string(m_unlisted)}},
                                           true});
        }
        return findings;
    }

    // How many findings follow from the error that rejects the script and are folded under it.
    std::size_t ErrorFollowing() const { return m_errorFollowing; }
    const TestTotals& Totals() const { return m_totals; }

    void OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) override;
    void OnValue(ValueTarget target, std::string_view value, ScriptPosition at) override;
    void OnIgnored(std::string_view token, ScriptPosition at, IgnoredBecause why) override;
    void OnText(std::string_view tokens, ScriptPosition at, TextPlace place, bool collectedBefore) override;
    void OnObjectMade(ScriptObject object, ScriptPosition at) override;
    void OnAnswerFinished(const FinishedAnswer& answer) override;
    void OnQuestionFinished(const FinishedQuestion& question) override;
    void OnQuestionIncomplete(MissingValues missing) override;
    void OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) override;
    void OnAccepted(const CTest& test, ScriptPosition at) override;
    bool Recovers() const override { return true; }

private:
    void OnTagWord(std::string_view word);
    void OnTextToken(std::string_view token, TextPlace place, bool collectedBefore);
    void CheckLength(std::string_view token);
    void CheckCodes();
    void EndTag();
    void CheckTime(std::string_view value);
    void CheckPoints(std::string_view value);
    void CheckType(std::string_view value);
    void CheckReport(std::string_view value);
    void CheckWrap(std::string_view value, std::int64_t exact, int kept, FindingKind wraps);
    void CheckReportFile(const CTest& test);
    std::pair<FindingKind, std::vector<std::string>> MissingValueNote(QuestionValue which, const ValueSite& site) const;

    void Add(LintSeverity severity, ScriptPosition position, std::string_view token, FindingKind kind,
             std::vector<std::string> arguments = {}, FindingLikeness likeness = {});
    void Add(LintSeverity severity, ScriptDiagnostic diagnostic);
    void AddAll(const std::vector<LintFinding>& held);
    bool FollowsFromLostKeyword(LintSeverity severity);
    bool InUnclosedTag(const LintFinding& finding) const;
    void EndLostKeyword();
    ScriptPosition Here() const { return m_here; }

    OutcomeRecorder m_recorder;
    const ReviewOptions& m_options;
    std::vector<LintFinding> m_findings;
    std::optional<ScriptPosition> m_stopAt; // the loader's error, once told
    // A tag left open rejects the script at the next "<": what the lines after its last keyword or
    // value brought about (read as words of that tag, not as the text they were meant to be)
    // follows from it.
    std::optional<std::pair<ScriptPosition, ScriptPosition>> m_unclosedTag; // from that line break to the error
    std::size_t m_errorFollowing = 0;
    TestTotals m_totals;         // of the questions finished before "/тест", which the test takes
    std::size_t m_afterStop = 0; // findings told after it
    std::size_t m_unlisted = 0;  // and those beyond the limit
    ScriptPosition m_here;

    // Where the words that findings name stood.
    ScriptPosition m_testAt;
    std::optional<ScriptPosition> m_endTestAt;
    std::optional<ScriptPosition> m_reportAt;
    std::optional<ScriptPosition> m_reportNoAt; // "отчет=нет"
    std::optional<ScriptPosition> m_fileValueAt;
    ScriptPosition m_questionAt;
    std::optional<ScriptPosition> m_typeAt; // in the question being read
    ScriptPosition m_answerAt;
    std::array<ScriptPosition, 6> m_keywordAt{}; // by ValueTarget, the keyword awaiting its value
    std::array<std::optional<ValueSite>, 3> m_sites;
    std::array<std::optional<ScriptPosition>, 3> m_misspelt;
    // The code of every question in the test and where it stood, kept small (a script is far below
    // 4 GiB, so 32 bits hold any place in it): a large test holds one each.
    struct CodeSite {
        int code;
        std::uint32_t chunk;
        std::uint32_t offset;
    };
    std::vector<CodeSite> m_codes;

    // The tag being read: a tag that takes no keyword stands in a text, opened by a "<" meant as a
    // sign; its words are only named once the tag shows it is a real one.
    ScriptPosition m_tagAt;
    // The line break after the last token the tag took (its "<", a keyword, "=", a value), and that
    // of the tag before, which a "<" while it is open leaves unclosed: the lines from there on did
    // nothing in the tag and were meant as text.
    std::optional<ScriptPosition> m_tagTextAt;
    std::optional<ScriptPosition> m_tagBeforeTextAt;
    bool m_tagIsReal = false;
    std::vector<LintFinding> m_tagWords;
    std::optional<ScriptPosition> m_equalsAt; // the token before was "="
    std::optional<std::string> m_fileName;    // set by "файл=" until the tag ends
    bool m_blankAfterFile = false;
    bool m_fileCut = false;

    // A keyword that the walk ignored (a look-alike letter, a wrong case) takes its structure with
    // it: what that brings about later, answers lost, stray text, a wrong count of correct answers,
    // is counted under it instead of standing before or after it on its own. Its reach ends with
    // the first question that ends with nothing following from it (the walk is in step again).
    struct LostKeyword {
        std::size_t index; // in m_findings
        std::string_view intended;
        std::size_t following = 0;
        std::size_t followingAtQuestion = 0; // when the question being read began
    };
    std::optional<LostKeyword> m_lostKeyword;
    std::optional<std::size_t> m_textLeftOverBy; // the lost keyword in reach at "/тест", in m_findings
    std::vector<std::pair<std::size_t, std::size_t>> m_following; // finding index, how many follow

    // Free text: stray text is named once an object takes it (text that none takes, the loader names).
    std::vector<LintFinding> m_strayText;
    bool m_stretchNoted = false;
    bool m_lineBreakDropped = false;
    std::string_view m_lastTextWord; // in the chunks, which are held while it is (HeldFrom)
};

void ScriptLinter::OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) {
    // Kept for the checks it calls; `at` itself below: a position read back right after its two
    // halves were stored stalls the processor on every token.
    m_here = at;
    if (place != ScriptPlace::OutsideTag && token.size() > kLongestWord) [[unlikely]] {
        CheckLength(token); // free text is looked at by OnText
    }
    const bool afterEquals = std::exchange(m_equalsAt, std::nullopt).has_value();
    if (afterEquals && rule != Keyword::None && rule != Keyword::OpenTag && rule != Keyword::CloseTag &&
        rule != Keyword::Equals) {
        Add(LintSeverity::Misscored, at, token, FindingKind::KeywordAsValue, {std::string(token)});
    }
    if (place != ScriptPlace::OutsideTag && rule != Keyword::None && rule != Keyword::CloseTag) {
        m_tagIsReal = true;
        if (rule != Keyword::OpenTag) {
            m_tagTextAt.reset();
        }
    }
    switch (rule) {
    case Keyword::OpenTag:
        m_tagAt = at;
        m_tagBeforeTextAt = std::exchange(m_tagTextAt, std::nullopt);
        m_tagIsReal = false;
        m_tagWords.clear();
        m_stretchNoted = false;
        m_lineBreakDropped = false;
        m_lastTextWord = {};
        break;
    case Keyword::CloseTag:
        if (place == ScriptPlace::OutsideTag) {
            Add(LintSeverity::Note, at, token, FindingKind::CloseTagInText);
        } else {
            EndTag();
        }
        break;
    case Keyword::Equals:
        m_equalsAt = at;
        break;
    case Keyword::Test:
        m_testAt = at;
        break;
    case Keyword::EndTest:
        m_endTestAt = at;
        // Its reach ends with the test; the text it left to no one is told as the test is accepted.
        if (m_lostKeyword && std::ranges::find(kHoldingText, m_lostKeyword->intended) != kHoldingText.end()) {
            m_textLeftOverBy = m_lostKeyword->index;
        }
        EndLostKeyword();
        break;
    case Keyword::Report:
        m_reportAt = at;
        m_keywordAt[static_cast<std::size_t>(ValueTarget::Report)] = at;
        break;
    case Keyword::File:
        m_keywordAt[static_cast<std::size_t>(ValueTarget::File)] = at;
        break;
    case Keyword::Type:
        m_typeAt = at;
        m_keywordAt[static_cast<std::size_t>(ValueTarget::Type)] = at;
        break;
    case Keyword::Question:
        if (m_lostKeyword) {
            m_lostKeyword->followingAtQuestion = m_lostKeyword->following;
        }
        m_questionAt = at;
        m_typeAt.reset();
        m_sites = {};
        m_misspelt = {};
        break;
    case Keyword::Answer:
        m_answerAt = at;
        break;
    case Keyword::Code:
    case Keyword::Time:
    case Keyword::Points: {
        const auto [target, value] = rule == Keyword::Code   ? std::pair(ValueTarget::Code, QuestionValue::Code)
                                     : rule == Keyword::Time ? std::pair(ValueTarget::Time, QuestionValue::Time)
                                                             : std::pair(ValueTarget::Points, QuestionValue::Points);
        m_keywordAt[static_cast<std::size_t>(target)] = at;
        m_sites[static_cast<std::size_t>(value)] = ValueSite{at, std::nullopt};
        break;
    }
    default:
        break;
    }
}

void ScriptLinter::EndTag() {
    m_fileName.reset();
    m_blankAfterFile = false;
    m_fileCut = false;
    if (m_tagIsReal) {
        AddAll(m_tagWords);
    } else {
        m_stretchNoted = true; // the text after it is the rest of the text it cut
        Add(LintSeverity::Misscored, m_tagAt, kOpenTag, FindingKind::TagWithoutKeyword);
    }
    m_tagWords.clear();
}

void ScriptLinter::OnValue(ValueTarget target, std::string_view value, ScriptPosition at) {
    m_here = at;
    m_tagTextAt.reset();
    const ScriptPosition keywordAt = m_keywordAt[static_cast<std::size_t>(target)];
    if (IsBlankToken(value)) {
        const std::string_view keyword = KeywordOfTarget(target);
        Add(target == ValueTarget::Type ? LintSeverity::Misscored : LintSeverity::Warning, keywordAt, keyword,
            FindingKind::BlankAsValue, {std::string(keyword)});
    }
    const auto site = [this, value](QuestionValue kind) {
        if (auto& given = m_sites[static_cast<std::size_t>(kind)]) {
            given->value = std::string(value);
        }
    };
    switch (target) {
    case ValueTarget::Code:
        site(QuestionValue::Code);
        break;
    case ValueTarget::Time:
        site(QuestionValue::Time);
        CheckTime(value);
        break;
    case ValueTarget::Points:
        site(QuestionValue::Points);
        CheckPoints(value);
        break;
    case ValueTarget::Type:
        CheckType(value);
        break;
    case ValueTarget::Report:
        CheckReport(value);
        break;
    case ValueTarget::File:
        m_fileName = std::string(value);
        m_fileValueAt = Here();
        break;
    }
}

void ScriptLinter::CheckTime(std::string_view value) {
    const std::optional<int> seconds = ParseTimeLimit(value);
    if (!seconds || *seconds == 0) {
        return; // the loader keeps the earlier time or reads none; a question left without one is noted at its error
    }
    const bool minutes = value.ends_with(kTimeUnits[0].first);
    const std::string_view number = value.substr(0, value.size() - 1);
    if (!IsWholeTimeLimit(value)) {
        const auto intended = IntendedTime(value);
        if (intended) {
            Add(LintSeverity::Misscored, Here(), value, FindingKind::TimeReadAs,
                {std::string(value), std::to_string(*seconds), *intended});
        } else {
            Add(LintSeverity::Misscored, Here(), value, FindingKind::TimeReadAsUnguessed,
                {std::string(value), std::to_string(*seconds)});
        }
        return;
    }
    const std::int64_t exact = ExactDecimal(number) * (minutes ? 60 : 1);
    if (exact != *seconds) {
        CheckWrap(value, exact, *seconds, *seconds > 0 ? FindingKind::TimeWraps : FindingKind::TimeWrapsNeverShown);
    } else if (*seconds < 0) {
        Add(LintSeverity::Warning, Here(), value, FindingKind::TimeNotPositive, {std::string(value)});
    }
}

void ScriptLinter::CheckPoints(std::string_view value) {
    const int points = ParseDecimal(value);
    if (IsWholeNumber(value) && points >= 0) {
        CheckWrap(value, ExactDecimal(value), points, FindingKind::PointsWrap);
        return;
    }
    if (points == 0) {
        return; // the loader rejects the question unless a later value gives points; noted there
    }
    Add(LintSeverity::Misscored, Here(), value,
        points < 0 && IsWholeNumber(value) ? FindingKind::PointsNegative : FindingKind::PointsNotDigits,
        {std::string(value), std::to_string(points)});
}

void ScriptLinter::CheckWrap(std::string_view value, std::int64_t exact, int kept, FindingKind wraps) {
    if (exact != kept) {
        Add(LintSeverity::Warning, Here(), value, wraps,
            {std::string(value), std::to_string(exact), std::to_string(kept)});
    }
}

void ScriptLinter::CheckType(std::string_view value) {
    if (ParseQuestionType(value) != AnswerType::Undefined || IsBlankToken(value)) {
        return;
    }
    std::array<std::string_view, kTypeWords.size()> types{};
    std::transform(kTypeWords.begin(), kTypeWords.end(), types.begin(), [](const auto& word) { return word.first; });
    const auto likeness = LikelyMeant(value, types);
    Add(LintSeverity::Misscored, Here(), value, likeness ? FindingKind::UnknownTypeLikely : FindingKind::UnknownType,
        {std::string(value), std::string(types[0]), std::string(types[1])},
        likeness ? likeness->words : FindingLikeness{});
}

void ScriptLinter::CheckReport(std::string_view value) {
    if (const auto mode = ParseReportMode(value)) {
        if (*mode == ReportMode::None) {
            m_reportNoAt = Here();
        }
        return;
    }
    if (IsBlankToken(value)) {
        return;
    }
    std::array<std::string_view, kReportWords.size()> modes{};
    std::transform(kReportWords.begin(), kReportWords.end(), modes.begin(),
                   [](const auto& word) { return word.first; });
    const auto likeness = LikelyMeant(value, modes);
    Add(LintSeverity::Warning, Here(), value,
        likeness ? FindingKind::UnknownReportModeLikely : FindingKind::UnknownReportMode,
        {std::string(value), std::string(modes[0]), std::string(modes[1]), std::string(modes[2])},
        likeness ? likeness->words : FindingLikeness{});
}

void ScriptLinter::OnIgnored(std::string_view token, ScriptPosition at, IgnoredBecause why) {
    m_here = at;
    if (why == IgnoredBecause::NotAKeyword) {
        OnTagWord(token);
    }
}

void ScriptLinter::OnTagWord(std::string_view word) {
    // Most words in a tag are the blanks between its keywords: told apart at once.
    if (word == " ") {
        m_blankAfterFile = m_blankAfterFile || m_fileName.has_value();
        return;
    }
    if (!m_tagTextAt && word.find('\n') != std::string_view::npos) {
        m_tagTextAt = Here();
    }
    if (IsBlankToken(word)) {
        m_blankAfterFile = m_blankAfterFile || m_fileName.has_value();
        return;
    }
    if (m_fileName && m_blankAfterFile) {
        if (!std::exchange(m_fileCut, true)) {
            Add(LintSeverity::Misscored, Here(), word, FindingKind::FileNameCut, {*m_fileName, std::string(word)});
        }
        return;
    }
    if (word == kType) {
        m_tagIsReal = true;
        Add(LintSeverity::Warning, Here(), word, FindingKind::TypeOutsideQuestion, {std::string(word)});
        return;
    }
    if (Folded(word) == std::string(kNot) + std::string(kCorrect)) {
        m_tagIsReal = true;
        Add(LintSeverity::Warning, Here(), word, FindingKind::NegatedCorrectWord, {std::string(word)});
        return;
    }
    const auto likeness = LikelyMeant(word, kTagWords);
    if (!likeness) {
        m_tagWords.push_back(LintFinding{LintSeverity::Warning, ScriptDiagnostic{.position = Here(),
                                                                                 .kind = FindingKind::TagWordIgnored,
                                                                                 .arguments = {std::string(word)},
                                                                                 .token = std::string(word)}});
        return;
    }
    m_tagIsReal = true;
    EndLostKeyword();
    const std::size_t before = m_findings.size();
    Add(LintSeverity::Misscored, Here(), word, FindingKind::MisspeltKeyword, {std::string(word)}, likeness->words);
    // Only a keyword that builds questions and answers leaves the walk out of step.
    static constexpr std::array kStructural{kQuestion, kEndQuestion, kAnswer, kEndAnswer, kCorrect, kType};
    if (m_findings.size() > before && std::ranges::find(kStructural, likeness->intended) != kStructural.end()) {
        m_lostKeyword = LostKeyword{before, likeness->intended};
    }
    const auto value = likeness->intended == kTime     ? std::optional(QuestionValue::Time)
                       : likeness->intended == kPoints ? std::optional(QuestionValue::Points)
                       : likeness->intended == kCode   ? std::optional(QuestionValue::Code)
                                                       : std::nullopt;
    if (value) {
        m_misspelt[static_cast<std::size_t>(*value)] = Here();
    }
}

void ScriptLinter::CheckLength(std::string_view token) {
    if (token.size() > kLongestWord) {
        Add(LintSeverity::Warning, Here(), token, FindingKind::LongWord,
            {std::to_string(token.size()), ShortWord(token)});
    }
}

void ScriptLinter::OnText(std::string_view tokens, ScriptPosition at, TextPlace place, bool collectedBefore) {
    static constexpr RareBytes kLineFeedOrTab("\n\t");
    const char* const end = tokens.data() + tokens.size();
    const auto placeOf = [&](const char* byte) {
        return ScriptPosition{at.chunk, at.offset + static_cast<std::size_t>(byte - tokens.data())};
    };
    for (const char* from = tokens.data(); from != end;) {
        if (collectedBefore && m_stretchNoted && !m_lineBreakDropped) {
            // Up to the next line feed or TAB, words and blanks only follow words: nothing is
            // found there but a long word, and only the last token is kept. Most text is such.
            const char* const stop = kLineFeedOrTab.FindIn(from, end);
            if (stop != from) {
                if (stop - from > static_cast<std::ptrdiff_t>(kLongestWord)) {
                    ForEachToken(std::string_view(from, static_cast<std::size_t>(stop - from)),
                                 [&](std::string_view token) {
                                     if (token.size() > kLongestWord) {
                                         m_here = placeOf(token.data());
                                         CheckLength(token);
                                     }
                                 });
                }
                const char* last = stop;
                while (last != from && !IsDelimiter(static_cast<unsigned char>(last[-1]))) {
                    --last;
                }
                // A blank or "=" last leaves no word before what follows.
                m_lastTextWord = last == stop ? std::string_view() : std::string_view(last, stop);
                m_here = placeOf(last == stop ? stop - 1 : last);
                from = stop;
                continue;
            }
        }
        const char* const tokenEnd =
            IsDelimiter(static_cast<unsigned char>(*from)) ? from + 1 : FindMarkedByte(from, end, kDelimiterBytes);
        const std::string_view token(from, static_cast<std::size_t>(tokenEnd - from));
        m_here = placeOf(from);
        OnTextToken(token, place, collectedBefore);
        collectedBefore = collectedBefore || (token != " " && token != "\n" && token != "\t");
        from = tokenEnd;
    }
}

void ScriptLinter::OnTextToken(std::string_view token, TextPlace place, bool collectedBefore) {
    CheckLength(token);
    if (token == "\n" || token == "\t") {
        m_lineBreakDropped = m_lineBreakDropped || (token == "\n" && collectedBefore);
        return;
    }
    if (token == " " && !collectedBefore) {
        return;
    }
    if (token != " " && !std::exchange(m_stretchNoted, true)) {
        if (place == TextPlace::OutsideQuestion) {
            m_strayText.push_back(
                LintFinding{LintSeverity::Warning, ScriptDiagnostic{.position = Here(),
                                                                    .kind = FindingKind::TextOutsideQuestion,
                                                                    .token = std::string(token)}});
        } else if (place == TextPlace::AfterAnswer) {
            m_strayText.push_back(
                LintFinding{LintSeverity::Warning, ScriptDiagnostic{.position = Here(),
                                                                    .kind = FindingKind::TextAfterAnswer,
                                                                    .token = std::string(token)}});
        }
    }
    const bool word = token != " " && token != kEquals;
    if (word && m_lineBreakDropped && !m_lastTextWord.empty() && !m_lastTextWord.ends_with('-')) {
        Add(LintSeverity::Warning, Here(), token, FindingKind::LineBreakVanishes,
            {std::string(token), std::string(m_lastTextWord)});
    }
    m_lineBreakDropped = false;
    m_lastTextWord = word ? token : std::string_view();
}

void ScriptLinter::OnObjectMade(ScriptObject /*object*/, ScriptPosition /*at*/) {
    AddAll(m_strayText);
    m_strayText.clear();
}

void ScriptLinter::OnAnswerFinished(const FinishedAnswer& answer) {
    if (answer.kept && !m_endTestAt && answer.answers == kScoredAnswers + 1) {
        Add(LintSeverity::Misscored, m_answerAt, kAnswer, FindingKind::TooManyAnswers,
            {std::to_string(kScoredAnswers)});
    }
}

void ScriptLinter::OnQuestionFinished(const FinishedQuestion& question) {
    if (!question.inTest) {
        return;
    }
    ++m_totals.questions;
    m_totals.time =
        static_cast<int>(static_cast<std::uint32_t>(m_totals.time) + static_cast<std::uint32_t>(question.timeLimit));
    m_totals.points += question.points;
    if (question.type == AnswerType::SeveralAnswers && question.answers > 0 && question.correctAnswers == 0 &&
        !FollowsFromLostKeyword(LintSeverity::Misscored)) {
        Add(LintSeverity::Misscored, question.start, kQuestion, FindingKind::SeveralTypeWithoutCorrect);
    }
    const bool typeLost = m_lostKeyword && m_lostKeyword->intended == kType;
    if (!m_typeAt && !(typeLost && FollowsFromLostKeyword(LintSeverity::Warning))) {
        Add(LintSeverity::Warning, question.start, kQuestion, FindingKind::QuestionWithoutType);
    }
    const auto& codeSite = m_sites[static_cast<std::size_t>(QuestionValue::Code)];
    const ScriptPosition codeAt = codeSite ? codeSite->keyword : question.start;
    m_codes.push_back(
        CodeSite{question.code, static_cast<std::uint32_t>(codeAt.chunk), static_cast<std::uint32_t>(codeAt.offset)});
    if (m_lostKeyword && m_lostKeyword->following == m_lostKeyword->followingAtQuestion) {
        EndLostKeyword();
    }
}

void ScriptLinter::CheckCodes() {
    // Sorted once at the end rather than looked up per question.
    std::sort(m_codes.begin(), m_codes.end(), [](const CodeSite& left, const CodeSite& right) {
        return std::tie(left.code, left.chunk, left.offset) < std::tie(right.code, right.chunk, right.offset);
    });
    for (std::size_t index = 1; index < m_codes.size(); ++index) {
        if (m_codes[index].code == m_codes[index - 1].code) {
            Add(LintSeverity::Misscored, ScriptPosition{m_codes[index].chunk, m_codes[index].offset}, kCode,
                FindingKind::RepeatedCode, {std::to_string(m_codes[index].code)});
        }
    }
}

void ScriptLinter::OnQuestionIncomplete(MissingValues missing) {
    const std::array<bool, 3> absent{missing.timeLimit, missing.points, missing.code};
    for (const QuestionValue which : {QuestionValue::Time, QuestionValue::Points, QuestionValue::Code}) {
        const auto index = static_cast<std::size_t>(which);
        if (!absent[index]) {
            continue;
        }
        static constexpr std::array kNames{kTime, kPoints, kCode};
        if (m_sites[index]) {
            auto [kind, arguments] = MissingValueNote(which, *m_sites[index]);
            Add(LintSeverity::Note, m_sites[index]->keyword, kNames[index], kind, std::move(arguments));
        } else if (m_misspelt[index]) {
            Add(LintSeverity::Note, *m_misspelt[index], kNames[index], FindingKind::NotTheKeyword,
                {std::string(kNames[index])});
        } else {
            Add(LintSeverity::Note, m_questionAt, kNames[index], FindingKind::QuestionGivesNo,
                {std::string(kNames[index])});
        }
    }
}

std::pair<FindingKind, std::vector<std::string>> ScriptLinter::MissingValueNote(QuestionValue which,
                                                                                const ValueSite& site) const {
    const std::string keyword(which == QuestionValue::Time ? kTime : which == QuestionValue::Points ? kPoints : kCode);
    if (!site.value) {
        return {FindingKind::KeywordWithoutValue, {keyword}};
    }
    const std::string& value = *site.value;
    if (IsBlankToken(value)) {
        return {FindingKind::BlankValueReadsZero, {keyword}};
    }
    if (which == QuestionValue::Time && !ParseTimeLimit(value)) {
        const char last = value.empty() ? '\0' : value.back();
        if (const auto cyrillic = CyrillicLookAlike(last);
            cyrillic && (*cyrillic == "с"_cp1251 || *cyrillic == "т"_cp1251)) {
            return {FindingKind::TimeWithLatinUnit, {value, std::string(1, last)}};
        }
        if (const auto intended = IntendedTime(value)) {
            return {FindingKind::TimeNotReadableMeant, {value, *intended}};
        }
        if (IsWholeNumber(value)) {
            return {FindingKind::TimeWithoutUnit, {value}};
        }
        return {FindingKind::TimeNotReadable, {value}};
    }
    return {FindingKind::ValueReadsZero, {keyword, value}};
}

void ScriptLinter::OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) {
    m_recorder.OnDiagnostic(kind, diagnostic);
    if (kind == DiagnosticKind::Error && !m_stopAt) {
        m_stopAt = diagnostic.position;
        m_strayText.clear(); // no object will take it now
        if (diagnostic.kind == FindingKind::TagStillOpen && m_tagBeforeTextAt) {
            m_unclosedTag.emplace(*m_tagBeforeTextAt, diagnostic.position);
        }
        return;
    }
    const LintSeverity severity = kind == DiagnosticKind::Error       ? LintSeverity::Error
                                  : kind == DiagnosticKind::Misscored ? LintSeverity::Misscored
                                                                      : LintSeverity::Warning;
    // "/ответ" that ends no answer, what is said of the question's answers as it ends, and the
    // text that a lost question or answer left to no one.
    const bool aboutAnswers = diagnostic.token == kEndAnswer || diagnostic.token == kQuestion;
    if (severity != LintSeverity::Error && aboutAnswers && FollowsFromLostKeyword(severity)) {
        return;
    }
    if (diagnostic.kind == FindingKind::LeftoverText && m_textLeftOverBy) {
        m_following.emplace_back(*m_textLeftOverBy, 1);
        return;
    }
    Add(severity, diagnostic);
}

void ScriptLinter::OnAccepted(const CTest& test, ScriptPosition /*at*/) {
    m_strayText.clear(); // the loader names the text that no object took
    if (m_totals.time < 0) {
        Add(LintSeverity::Warning, m_testAt, kTest, FindingKind::TotalTimeWraps, {std::to_string(m_totals.time)});
    }
    CheckReportFile(test);
}

void ScriptLinter::CheckReportFile(const CTest& test) {
    const auto& file = test.GetReportFile();
    if (!file) {
        if (m_reportAt) {
            Add(LintSeverity::Misscored, *m_reportAt, kReport, FindingKind::ReportWithoutFile);
        } else {
            Add(LintSeverity::Warning, m_testAt, kTest, FindingKind::NoReportFile);
        }
        return;
    }
    const ScriptPosition fileAt = m_fileValueAt.value_or(m_testAt);
    const std::string name = FoldedFileName(*file);
    const auto overwrites = [&](FindingKind what) { Add(LintSeverity::Misscored, fileAt, *file, what, {*file}); };
    if (std::any_of(m_options.keptFileNames.begin(), m_options.keptFileNames.end(),
                    [&](const std::string& kept) { return FoldedFileName(kept) == name; })) {
        overwrites(FindingKind::ReportOverwritesScript);
    } else if (name.ends_with(".tst")) {
        overwrites(FindingKind::ReportOverwritesPackedTest);
    } else if (name == "sitting.journal") {
        overwrites(FindingKind::ReportOverwritesJournal);
    }
    if (m_reportNoAt && test.GetReportMode() == ReportMode::None) {
        Add(LintSeverity::Warning, *m_reportNoAt, WordFor(kReportWords, ReportMode::None),
            FindingKind::ReportNoStillWritten);
    }
}

void ScriptLinter::AddAll(const std::vector<LintFinding>& held) {
    for (const LintFinding& finding : held) {
        if (FollowsFromLostKeyword(finding.severity)) {
            continue;
        }
        Add(finding.severity, finding.diagnostic);
    }
}

void ScriptLinter::Add(LintSeverity severity, ScriptPosition position, std::string_view token, FindingKind kind,
                       std::vector<std::string> arguments, FindingLikeness likeness) {
    Add(severity, ScriptDiagnostic{.position = position,
                                   .kind = kind,
                                   .arguments = std::move(arguments),
                                   .token = std::string(token),
                                   .likeness = std::move(likeness)});
}

void ScriptLinter::Add(LintSeverity severity, ScriptDiagnostic diagnostic) {
    if (m_stopAt && m_afterStop++ >= kFindingsAfterStop) {
        ++m_unlisted;
        return;
    }
    // Found as the walk went on after the error but placed before it, a finding stands as any
    // other: the program reads up to there.
    const bool afterStop = m_stopAt && Before(*m_stopAt, diagnostic.position);
    m_findings.push_back(LintFinding{severity, std::move(diagnostic), afterStop});
}

bool ScriptLinter::FollowsFromLostKeyword(LintSeverity severity) {
    if (!m_lostKeyword) {
        return false;
    }
    ++m_lostKeyword->following;
    // The cause carries the weight of what it brings about: packing refuses it if it refuses any.
    if (severity == LintSeverity::Misscored) {
        m_findings[m_lostKeyword->index].severity = LintSeverity::Misscored;
    }
    return true;
}

bool ScriptLinter::InUnclosedTag(const LintFinding& finding) const {
    // A note stays: it tells why the loader stopped.
    return m_unclosedTag && finding.severity != LintSeverity::Note &&
           !Before(finding.diagnostic.position, m_unclosedTag->first) &&
           Before(finding.diagnostic.position, m_unclosedTag->second);
}

void ScriptLinter::EndLostKeyword() {
    if (m_lostKeyword && m_lostKeyword->following != 0) {
        m_following.emplace_back(m_lostKeyword->index, m_lostKeyword->following);
    }
    m_lostKeyword.reset();
}

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

ScriptReview ReviewScript(const PackedStrings& chunks, LoadDetail detail, const ReviewOptions& options) {
    return ReviewScript(chunks, detail, options, {});
}

namespace {

// The review of one walk, whose chunks `feed` hands to the machine and the lint it is given.
template <typename Feed>
ScriptReview Review(LoadDetail detail, const ReviewOptions& options, std::span<ScriptObserver* const> alongside,
                    Feed&& feed) {
    ScriptReview review;
    ScriptLinter linter(review.outcome, options);
    std::vector<ScriptObserver*> observers{&linter};
    observers.insert(observers.end(), alongside.begin(), alongside.end());
    ObserverFanOut everyone(observers);
    // Alone, the lint is told directly: a fan-out costs a call more for every token.
    ScriptMachine machine(alongside.empty() ? static_cast<ScriptObserver*>(&linter) : &everyone, detail);
    feed(machine, std::as_const(linter));
    review.outcome.test = machine.Finish();
    review.findings = linter.TakeFindings();
    review.errorFollowing = linter.ErrorFollowing();
    review.totals = linter.Totals();
    return review;
}

} // namespace

ScriptReview ReviewScript(const PackedStrings& chunks, LoadDetail detail, const ReviewOptions& options,
                          std::span<ScriptObserver* const> alongside) {
    return Review(detail, options, alongside, [&chunks](ScriptMachine& machine, const ScriptLinter&) {
        for (const std::string_view chunk : chunks) {
            if (!machine.Feed(chunk)) {
                break;
            }
        }
    });
}

ScriptFileReview ReviewScrambledFile(const std::filesystem::path& path, LoadDetail detail,
                                     const ReviewOptions& options) {
    ScriptFileReview file;
    file.review = Review(detail, options, {}, [&](ScriptMachine& machine, const ScriptLinter& linter) {
        bool feeding = true;
        const char* lastChunk = nullptr;
        file.problem = StreamScrambledFile(path, nullptr, [&](std::string_view strings) {
            for (const std::string_view chunk : PackedStrings(strings, nullptr)) {
                ++file.chunks;
                if (feeding) {
                    feeding = machine.Feed(chunk);
                    lastChunk = chunk.data();
                }
            }
            // The last chunk fed stays until the end; text that neither has let go of stays too.
            const char* held = lastChunk;
            for (const char* other : {machine.HeldFrom(), linter.HeldFrom()}) {
                held = other != nullptr && (held == nullptr || std::less<>()(other, held)) ? other : held;
            }
            return held;
        });
    });
    return file;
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
