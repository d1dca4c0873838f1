// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the loader and the loader it replaced on the same generated scripts, each cut into chunks
// at random places, and stops at the first script on which they differ in anything: acceptance,
// the test and every field of its questions, the error, its place and words, the warnings. The
// loader's other ways in must agree as well: silent, from packed strings, for a summary and with
// the lint listening. With --lint it also lists, by kind, where the lint's findings differ from
// those of the lint it replaced (with the loader's warnings merged in, as the tool showed them).
// Usage: loader_differential [SCRIPTS [SEED]] [--lint]
#include "TestBuilder.h"
#include "files/ReferenceScriptLint.h"
#include "files/ReferenceScriptMachine.h"

#include "files/ScriptLint.h"
#include "files/ScriptMachine.h"
#include "files/TestLoader.h"
#include "files/Windows1251.h"
#include "i18n/ScriptFindingWords.h"
#include "qtcodec/Windows1251Text.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald::test {
namespace {

using Random = std::mt19937_64;

// Tokens of the language and words near them, so that generated scripts hit every rule.
const std::vector<std::string_view> kKeywords = {
    "тест"_cp1251,   "/тест"_cp1251,   "отчет"_cp1251,  "файл"_cp1251,  "кодировать"_cp1251,
    "вопрос"_cp1251, "/вопрос"_cp1251, "код"_cp1251,    "время"_cp1251, "баллы"_cp1251,
    "тип"_cp1251,    "ответ"_cp1251,   "/ответ"_cp1251, "верно"_cp1251, "не"_cp1251,
};
const std::vector<std::string_view> kValues = {
    "1",
    "7",
    "0",
    "-5",
    "+3",
    " 4",
    "30с"_cp1251,
    "2м"_cp1251,
    "90с"_cp1251,
    "м"_cp1251,
    "с"_cp1251,
    "45",
    "abc",
    "4294967297",
    "один"_cp1251,
    "несколько"_cp1251,
    "ОДИН"_cp1251,
    "нет"_cp1251,
    "краткий"_cp1251,
    "подробный"_cp1251,
    "полный"_cp1251,
    "r.txt",
    "отчет.txt"_cp1251,
    "тест"_cp1251,
    "1с\r"_cp1251,
    "1м30с"_cp1251,
    "1,5м"_cp1251,
    "30сек"_cp1251,
    "-2",
    "1,5",
    "отчет"_cp1251,
    "r.tst",
};
const std::vector<std::string_view> kTimes = {"30с"_cp1251, "2м"_cp1251, "1с"_cp1251};
const std::vector<std::string_view> kWords = {
    "Сколько"_cp1251, "будет"_cp1251,   "2+2?",         "4",    "5", "word",         "тест"_cp1251,    "не"_cp1251,
    "верно"_cp1251,   "/тест"_cp1251,   "ответ"_cp1251, "a\rb", "x", "и/или"_cp1251, "/тестов"_cp1251, "а/тест"_cp1251,
    "вoпрос"_cp1251,  "неверно"_cp1251,
};
const std::vector<std::string_view> kSeparators = {" ", " ", " ", "\n", "\t", "  ", "\r\n", ""};

template <typename T> const T& Pick(Random& random, const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

bool Chance(Random& random, double probability) {
    return std::bernoulli_distribution(probability)(random);
}

// The tokens of a script close to a well-formed one: a test tag with settings, questions with
// their values and answers, and free text, every piece sometimes missing, doubled or misplaced.
std::vector<std::string_view> ScriptTokens(Random& random) {
    std::vector<std::string_view> tokens;
    // Mostly a value the keyword takes, so that many scripts are accepted.
    auto pair = [&](std::string_view keyword) {
        std::string_view value = Pick(random, kValues);
        if (Chance(random, 0.95)) {
            value = keyword == "время"_cp1251   ? Pick(random, kTimes)
                    : keyword == "тип"_cp1251   ? "один"_cp1251
                    : keyword == "отчет"_cp1251 ? "краткий"_cp1251
                    : keyword == "файл"_cp1251  ? "r.txt"
                                                : "3";
        }
        tokens.insert(tokens.end(), {keyword, "=", value});
    };
    auto text = [&] {
        const int words = std::uniform_int_distribution(0, 3)(random);
        for (int i = 0; i < words; ++i) {
            tokens.push_back(Pick(random, kWords));
            tokens.push_back(Pick(random, kSeparators));
        }
    };
    // "верно" and "не" in any order and number, as they count up to the next "/ответ".
    auto marks = [&] {
        const int count = std::uniform_int_distribution(0, 3)(random);
        for (int i = 0; i < count; ++i) {
            tokens.insert(tokens.end(), {" ", Chance(random, 0.6) ? "верно"_cp1251 : "не"_cp1251});
        }
    };
    tokens.insert(tokens.end(), {"<", "тест"_cp1251});
    for (const auto keyword : {"отчет"_cp1251, "файл"_cp1251}) {
        if (Chance(random, 0.4)) {
            tokens.push_back(" ");
            pair(keyword);
        }
    }
    if (Chance(random, 0.3)) {
        tokens.insert(tokens.end(), {" ", "кодировать"_cp1251});
    }
    tokens.insert(tokens.end(), {">", "\n"});
    const int questions = std::uniform_int_distribution(0, 4)(random);
    for (int q = 0; q < questions; ++q) {
        tokens.insert(tokens.end(), {"<", "вопрос"_cp1251});
        for (const auto keyword : {"код"_cp1251, "время"_cp1251, "баллы"_cp1251, "тип"_cp1251}) {
            if (Chance(random, 0.97)) {
                tokens.push_back(" ");
                pair(keyword);
            }
        }
        if (Chance(random, 0.1)) {
            marks();
        }
        tokens.push_back(">");
        text();
        const int answers = Chance(random, 0.02) ? 34 : std::uniform_int_distribution(0, 5)(random);
        for (int a = 0; a < answers; ++a) {
            tokens.insert(tokens.end(), {"<", "ответ"_cp1251});
            marks();
            tokens.push_back(">");
            text();
            tokens.insert(tokens.end(), {"<", "/ответ"_cp1251, ">", Pick(random, kSeparators)});
        }
        tokens.insert(tokens.end(), {"<", "/вопрос"_cp1251, ">", "\n"});
        text();
    }
    tokens.insert(tokens.end(), {"<", "/тест"_cp1251, ">"});
    if (Chance(random, 0.2)) {
        text();
    }
    // Mutations: drop, repeat or replace tokens, or put stray ones in.
    const int mutations = Chance(random, 0.4) ? 0 : std::uniform_int_distribution(1, 4)(random);
    for (int m = 0; m < mutations && !tokens.empty(); ++m) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random);
        switch (std::uniform_int_distribution(0, 4)(random)) {
        case 0:
            tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 1:
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at), std::string_view(tokens[at]));
            break;
        case 2:
            tokens[at] = Pick(random, kKeywords);
            break;
        case 3:
            tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                          Pick(random, std::vector<std::string_view>{"<", ">", "=", " ", "\n"}));
            break;
        default:
            tokens[at] = Pick(random, kValues);
            break;
        }
    }
    return tokens;
}

// The script cut into chunks, mostly between tokens, sometimes inside one (which ends it there),
// sometimes with empty chunks between.
std::vector<std::string> CutIntoChunks(const std::vector<std::string_view>& tokens, Random& random) {
    std::vector<std::string> chunks(1);
    for (const auto token : tokens) {
        if (Chance(random, 0.03) && token.size() > 1) {
            const auto at = std::uniform_int_distribution<std::size_t>(1, token.size() - 1)(random);
            chunks.back().append(token.substr(0, at));
            chunks.emplace_back(token.substr(at));
        } else {
            chunks.back().append(token);
        }
        while (Chance(random, 0.2)) {
            chunks.emplace_back();
        }
    }
    return chunks;
}

// A diagnostic's words, in Windows-1251 as the replaced code made them.
const std::string& MessageOf(const ReferenceDiagnostic& diagnostic) {
    return diagnostic.message;
}

std::string MessageOf(const ScriptDiagnostic& diagnostic) {
    return ToWindows1251(FindingText(diagnostic));
}

bool SameDiagnostic(const ReferenceDiagnostic& a, const ScriptDiagnostic& b) {
    return a.position == b.position && MessageOf(a) == MessageOf(b) && a.token == b.token;
}

bool SameDiagnostic(const ScriptDiagnostic& a, const ScriptDiagnostic& b) {
    return a == b;
}

template <typename Outcome> bool SameOutcome(const Outcome& a, const LoadOutcome& b) {
    if (bool(a.test) != bool(b.test) || bool(a.error) != bool(b.error)) {
        return false;
    }
    if (a.test && !(Describe(*a.test) == Describe(*b.test))) {
        return false;
    }
    if (a.error && !SameDiagnostic(*a.error, *b.error)) {
        return false;
    }
    return std::equal(a.warnings.begin(), a.warnings.end(), b.warnings.begin(), b.warnings.end(),
                      [](const auto& left, const auto& right) { return SameDiagnostic(left, right); });
}

// What a summary load keeps of a test.
LoadedTest Summarized(LoadedTest test) {
    for (auto& question : test.questions) {
        question.text.clear();
        question.answers.clear();
    }
    return test;
}

template <typename Outcome> void Print(std::ostream& out, const Outcome& outcome) {
    if (outcome.test) {
        PrintTo(Describe(*outcome.test), &out);
        out << "\n";
    }
    for (const auto* diagnostic : {outcome.error ? &*outcome.error : nullptr}) {
        if (diagnostic) {
            out << "error " << diagnostic->position.chunk << ":" << diagnostic->position.offset << " "
                << ToUtf8(MessageOf(*diagnostic)) << "\n";
        }
    }
    for (const auto& warning : outcome.warnings) {
        out << "warning " << warning.position.chunk << ":" << warning.position.offset << " "
            << ToUtf8(MessageOf(warning)) << "\n";
    }
}

// Empty when both loaders agree on `chunks` in every way in; else what differs.
std::string Difference(const std::vector<std::string>& chunks) {
    ReferenceOutcome reference;
    reference.test = ReferenceScriptMachine(&reference).Run(chunks);
    const LoadOutcome current = LoadTestWithDiagnostics(chunks);
    if (!SameOutcome(reference, current)) {
        std::ostringstream out;
        out << "the loaders differ\nreference:\n";
        Print(out, reference);
        out << "current:\n";
        Print(out, current);
        return out.str();
    }
    const auto silentReference = ReferenceScriptMachine(nullptr).Run(chunks);
    ScriptMachine silent(nullptr);
    for (const auto& chunk : chunks) {
        if (!silent.Feed(chunk)) {
            break;
        }
    }
    const auto silentCurrent = silent.Finish();
    if (bool(silentReference) != bool(silentCurrent) ||
        (silentReference && !(Describe(*silentReference) == Describe(*silentCurrent)))) {
        return "the silent loaders differ";
    }
    const PackedStrings packed(chunks);
    if (!SameOutcome(LoadTestWithDiagnostics(packed), current)) {
        return "packed strings load differently";
    }
    if (!SameOutcome(ReviewScript(packed).outcome, current)) {
        return "the load with the lint listening differs";
    }
    LoadOutcome summary = LoadTestWithDiagnostics(packed, LoadDetail::Summary);
    if (bool(summary.test) != bool(current.test) ||
        (current.test && !(Describe(*summary.test) == Summarized(Describe(*current.test))))) {
        return "the summary differs in more than the texts and answers it leaves out";
    }
    summary.test.reset();
    LoadOutcome diagnostics;
    diagnostics.error = current.error;
    diagnostics.warnings = current.warnings;
    if (!SameOutcome(summary, diagnostics)) {
        return "the summary's diagnostics differ";
    }
    return {};
}

// A finding as the author saw it: kind, place and words.
struct Shown {
    std::string kind;
    ScriptPosition position;
    std::string message;

    bool operator<(const Shown& other) const {
        return std::tie(position.chunk, position.offset, kind, message) <
               std::tie(other.position.chunk, other.position.offset, other.kind, other.message);
    }
    bool operator==(const Shown& other) const = default;
};

std::string KindOf(const LintFinding& finding) {
    const LintSeverity severity = finding.severity;
    const std::string kind = severity == LintSeverity::Misscored ? "misscored"
                             : severity == LintSeverity::Note    ? "note"
                             : severity == LintSeverity::Error   ? "error"
                                                                 : "warning";
    return finding.afterStop ? kind + " after the first error" : kind;
}

std::string KindOf(ReferenceLintSeverity severity) {
    return severity == ReferenceLintSeverity::Misscored ? "misscored"
           : severity == ReferenceLintSeverity::Note    ? "note"
                                                        : "warning";
}

// What the replaced lint and the loader's warnings showed, as the tool merged them.
std::vector<Shown> ReferenceFindings(const std::vector<std::string>& chunks) {
    ReferenceOutcome outcome;
    outcome.test = ReferenceScriptMachine(&outcome).Run(chunks);
    std::vector<Shown> shown;
    for (const auto& finding : ReferenceLintScript(PackedStrings(chunks), outcome)) {
        shown.push_back({KindOf(finding.severity), finding.diagnostic.position, finding.diagnostic.message});
    }
    if (outcome.test) {
        for (const auto& warning : outcome.warnings) {
            shown.push_back({"warning", warning.position, warning.message});
        }
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

std::vector<Shown> CurrentFindings(const PackedStrings& chunks) {
    std::vector<Shown> shown;
    const ScriptReview review = ReviewScript(chunks);
    for (const auto& finding : review.findings) {
        shown.push_back({KindOf(finding), finding.diagnostic.position, MessageOf(finding.diagnostic)});
    }
    // The error itself is the loader's, compared above; only what is folded under it is the lint's.
    if (review.errorFollowing != 0) {
        ScriptDiagnostic error = *review.outcome.error;
        error.following = review.errorFollowing;
        shown.push_back({"error", error.position, MessageOf(error)});
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

// A message with its quoted words and numbers taken out, so that findings of one kind count together.
// (A hand-written scan: GCC 12 warns inside <regex> when built with the sanitizers.)
std::string Shape(const std::string& message) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string shape;
    for (std::size_t at = 0; at < message.size();) {
        const char c = message[at];
        std::size_t end = at;
        if (c == '"' || c == '\xAB') {
            const std::size_t close = message.find(c == '"' ? '"' : '\xBB', at + 1);
            end = close == std::string::npos ? at : close + 1;
        } else if (isDigit(c) || (c == '-' && at + 1 < message.size() && isDigit(message[at + 1]))) {
            end = at + 1;
            while (end < message.size() && isDigit(message[end])) {
                ++end;
            }
        }
        if (end > at) {
            shape += '_';
            at = end;
        } else {
            shape += c;
            ++at;
        }
    }
    return shape;
}

// The script around `position`, on one line.
std::string Around(const std::vector<std::string>& chunks, ScriptPosition position) {
    const std::string joined = std::accumulate(chunks.begin(), chunks.end(), std::string());
    std::size_t at = position.offset;
    for (std::size_t chunk = 0; chunk < position.chunk && chunk < chunks.size(); ++chunk) {
        at += chunks[chunk].size();
    }
    const std::size_t from = at < 30 ? 0 : at - 30;
    std::string excerpt = joined.substr(from, at - from) + "[*]" + joined.substr(std::min(at, joined.size()), 40);
    std::replace_if(
        excerpt.begin(), excerpt.end(), [](char byte) { return byte == '\n' || byte == '\t'; }, ' ');
    return ToUtf8(excerpt);
}

struct LintDifferences {
    struct Kind {
        long count = 0;
        std::string example; // the first script that shows it, and the finding
    };
    std::map<std::string, Kind> kinds; // by "added"/"dropped", the finding's kind and its shape
    long scripts = 0;                  // scripts with any difference

    void Compare(const std::vector<std::string>& chunks) {
        const PackedStrings packed(chunks);
        const std::vector<Shown> before = ReferenceFindings(chunks);
        const std::vector<Shown> after = CurrentFindings(packed);
        std::vector<Shown> dropped;
        std::vector<Shown> added;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(dropped));
        std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
        scripts += dropped.empty() && added.empty() ? 0 : 1;
        for (const auto& [change, findings] : {std::pair("dropped", &dropped), std::pair("added", &added)}) {
            for (const Shown& finding : *findings) {
                Kind& kind = kinds[std::string(change) + " " + finding.kind + ": " + ToUtf8(Shape(finding.message))];
                if (kind.count++ == 0) {
                    kind.example = ToUtf8(finding.message) + "\n    at: " + Around(chunks, finding.position);
                }
            }
        }
    }

    void Print(std::ostream& out) const {
        out << scripts << " scripts where the lints' findings differ\n";
        for (const auto& [shape, kind] : kinds) {
            out << kind.count << "  " << shape << "\n    e.g. " << kind.example << "\n";
        }
    }
};

} // namespace
} // namespace tirvald::test

int main(int argc, char** argv) {
    using namespace tirvald::test;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool lint = std::erase(arguments, "--lint") > 0;
    const long scripts = !arguments.empty() ? std::atol(arguments[0].c_str()) : 100000;
    const auto seed = arguments.size() > 1 ? std::strtoull(arguments[1].c_str(), nullptr, 10) : std::random_device()();
    if (scripts <= 0) {
        std::cerr << "usage: loader_differential [SCRIPTS [SEED]] [--lint]\n";
        return 2;
    }
    Random random(seed);
    long accepted = 0;
    LintDifferences lintDifferences;
    for (long index = 0; index < scripts; ++index) {
        const auto tokens = ScriptTokens(random);
        const auto chunks = CutIntoChunks(tokens, random);
        if (const std::string difference = Difference(chunks); !difference.empty()) {
            std::cerr << "script " << index << " (seed " << seed << "): " << difference << "\nscript:\n"
                      << ToUtf8(std::accumulate(chunks.begin(), chunks.end(), std::string()))
                      << "\nchunks: " << chunks.size() << "\n";
            return 1;
        }
        accepted += tirvald::LoadTestWithDiagnostics(chunks).test ? 1 : 0;
        if (lint) {
            lintDifferences.Compare(chunks);
        }
    }
    std::cout << scripts << " scripts (seed " << seed << "), " << accepted << " accepted, " << scripts - accepted
              << " rejected: both loaders agree on every one\n";
    if (lint) {
        lintDifferences.Print(std::cout);
    }
    return 0;
}
