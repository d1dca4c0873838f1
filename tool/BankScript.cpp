// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankScript.h"

#include "files/ScriptKeywords.h"
#include "files/ScriptValues.h"
#include "files/TestLoader.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>

namespace tirvald::bank {

namespace {

// The script's own words for a question type, a report layout and a time unit, as UTF-8.
std::string TypeWord(AnswerType type) {
    // The keyword tables are converted from Windows-1251 to UTF-8 here, so the words compare with
    // UTF-8 comment values and go into the UTF-8 script.
    return Windows1251ToUtf8(WordFor(kTypeWords, type));
}

std::string ReportWord(ReportMode mode) {
    return Windows1251ToUtf8(WordFor(kReportWords, mode));
}

std::string SecondsUnit() {
    return Windows1251ToUtf8(WordFor(kTimeUnits, 1));
}

// The comment keys, in UTF-8 as comment values arrive; the same words are written into the
// script's tags.
constexpr std::string_view kCode = "код";
constexpr std::string_view kTime = "время";
constexpr std::string_view kPoints = "баллы";
constexpr std::string_view kType = "тип";
constexpr std::string_view kReport = "отчет";
constexpr std::string_view kFile = "файл";
constexpr std::string_view kScramble = "кодировать";
// The keys that set the test tag rather than a question.
constexpr std::array kTestKeys{kReport, kFile, kScramble};

bool IsTestKey(std::string_view key) {
    return std::find(kTestKeys.begin(), kTestKeys.end(), key) != kTestKeys.end();
}

// A whole number as the loader reads it, written as the loader would write it back: no sign,
// blank or leading zero it would drop, no digits past what it holds.
bool IsExactNumber(std::string_view bytes) {
    // A value passes only when to_string of the parsed number gives back the same bytes. "012" can
    // never pass, because to_string writes no leading zero, and an empty value never passes
    // either.
    return std::to_string(ParseDecimal(bytes)) == bytes;
}

std::optional<ValueProblem> TimeProblem(const std::string& bytes) {
    const std::optional<int> seconds = ParseTimeLimit(bytes);
    // The unit is the last byte, since Windows-1251 gives each letter one byte: "30с" splits into
    // "30" and the unit. An empty value gives an empty number.
    const std::string_view number = std::string_view(bytes).substr(0, bytes.empty() ? 0 : bytes.size() - 1);
    // Computed in 64 bits, so a large number times 60 cannot overflow before the comparison. "2м"
    // gives 2·60 = 120, which must equal the seconds ParseTimeLimit reads; "30с" gives 30.
    const std::int64_t exact = static_cast<std::int64_t>(ParseDecimal(number)) * (bytes.ends_with("м"_cp1251) ? 60 : 1);
    // A limit of 0, a number with a leading zero such as "030с", or a reading that differs from
    // the plain number times its unit all count as no time limit.
    if (!seconds || *seconds == 0 || !IsExactNumber(number) || exact != *seconds) {
        return ValueProblem{ValueProblemKind::NoTimeLimit};
    }
    return std::nullopt;
}

std::optional<ValueProblem> FileProblem(std::string_view value, const std::string& bytes) {
    // The checks run in this order, and only the first that fails is reported.
    if (value.empty()) {
        return ValueProblem{ValueProblemKind::NoFileName};
    }
    // Pair writes the value bare into the tag, so a blank or '=' would split the attribute and an
    // angle bracket would end the tag. Control characters are checked on the Windows-1251 bytes.
    if (value.find_first_of(" \t\r\n<>=") != std::string_view::npos ||
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return ValueProblem{ValueProblemKind::FileNameCharacters};
    }
    // A leading slash or backslash, or ':' as the second byte as in "C:rep.txt", marks the name as
    // absolute.
    if (value.starts_with('/') || value.starts_with('\\') || (value.size() > 1 && value[1] == ':')) {
        return ValueProblem{ValueProblemKind::AbsolutePath};
    }
    // A file name that is itself a script word is refused.
    if (KeywordOf(bytes) != Keyword::None) {
        return ValueProblem{ValueProblemKind::ScriptWord};
    }
    return std::nullopt;
}

// A text as a script holds it: on one line, runs of blanks and control characters as one blank,
// with no angle bracket to open or close a tag.
std::string ScriptTextOf(std::string_view text) {
    // For example, "  a\n\tb <c> " becomes "a b ‹c›". Leading blanks are dropped because `blank`
    // stays false while the result is empty, and a trailing blank is dropped because it is flushed
    // only before the next visible byte.
    std::string script;
    bool blank = false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            blank = !script.empty();
            continue;
        }
        if (std::exchange(blank, false)) {
            script.push_back(' ');
        }
        // Angle brackets become single guillemets so a text cannot open or close a tag. Bytes
        // above 0x7F, UTF-8 letters among them, pass through unchanged.
        script += c == '<' ? "\u2039" : c == '>' ? "\u203A" : std::string(1, c);
    }
    return script;
}

std::string Pair(std::string_view key, std::string_view value) {
    // An empty value writes the key bare, as "кодировать"; otherwise the result is, for example,
    // "время=30с".
    return std::string(key) + (value.empty() ? "" : "=" + std::string(value));
}

} // namespace

std::optional<ValueProblem> ProblemOfValue(std::string_view key, std::string_view value) {
    // A character without a Windows-1251 form changes on the round trip, so this comparison
    // catches it before any rule for the key runs on the bytes the loader would see.
    const std::string bytes = Utf8ToWindows1251(value);
    if (Windows1251ToUtf8(bytes) != value) {
        return ValueProblem{ValueProblemKind::NoWindows1251Form};
    }
    if (key == kTime) {
        return TimeProblem(bytes);
    }
    if (key == kPoints || key == kCode) {
        // "0" fails because the value must not be zero; "12" passes and "012" does not.
        return ParseDecimal(bytes) != 0 && IsExactNumber(bytes)
                   ? std::nullopt
                   : std::optional<ValueProblem>(ValueProblem{ValueProblemKind::NoWholeNumber});
    }
    if (key == kType) {
        // A bare "тип" keeps a question without a type, as a script may leave it.
        return value.empty() || ParseQuestionType(bytes) != AnswerType::Undefined
                   ? std::nullopt
                   : std::optional<ValueProblem>(
                         {ValueProblemKind::NoQuestionType,
                          {TypeWord(AnswerType::SingleAnswer), TypeWord(AnswerType::SeveralAnswers)}});
    }
    if (key == kReport) {
        return ParseReportMode(bytes)
                   ? std::nullopt
                   : std::optional<ValueProblem>(
                         {ValueProblemKind::NoReportLayout,
                          {ReportWord(ReportMode::None), ReportWord(ReportMode::Brief), ReportWord(ReportMode::Full)}});
    }
    if (key == kFile) {
        return FileProblem(value, bytes);
    }
    if (key == kScramble) {
        // кодировать is a flag: it stands bare or not at all.
        return value.empty() ? std::nullopt : std::optional<ValueProblem>(ValueProblem{ValueProblemKind::TakesNoValue});
    }
    // Any other key, a misspelt one among them, is no setting.
    return ValueProblem{ValueProblemKind::NoSetting};
}

std::string ImportedScript::Text() const {
    // The test tag is built last by ScriptOfBank, so Text is complete only on that function's
    // result.
    std::string text = testTag + "\n";
    for (const ScriptQuestion& question : questions) {
        text += question.script;
    }
    return text + "</тест>\n";
}

// Works in four steps: it collects the given codes, takes the unattached comment's settings,
// writes each question, then builds the test tag from the settings gathered on the way.
ImportedScript ScriptOfBank(const QuestionBank& bank, const ImportDefaults& defaults) {
    ImportedScript result;
    // Codes count 1, 2, 3 … past those that comments give, so that no two questions share one.
    std::set<std::string> givenCodes;
    // Given codes are collected from every question first, refused comments included, so the
    // numbering skips them before any question is written.
    for (const BankQuestion& question : bank.questions) {
        for (const auto& [key, value] : question.attributes) {
            if (key == kCode) {
                givenCodes.insert(value);
            }
        }
    }
    std::map<std::string, std::string> fromComments;
    Attributes testOrder;
    // Takes the test's settings of `attributes`; false when one of their values cannot stand.
    const auto takeTestSettings = [&](const Attributes& attributes, std::size_t line) {
        bool usable = true;
        for (const auto& [key, value] : attributes) {
            // Every value is checked, question keys too, so each refused value is reported once,
            // here. A test key is still taken when another value in the same comment is refused.
            if (auto problem = ProblemOfValue(key, value)) {
                BankMessage refused = BankMessage::Error(line, BankMessageKind::ValueRefused, {Pair(key, value)});
                refused.problem = std::move(problem);
                result.messages.push_back(std::move(refused));
                usable = false;
            } else if (IsTestKey(key)) {
                // testOrder keeps the order in which test keys first appear, and fromComments
                // keeps the last value given. So отчет on the first and on the third question
                // yields one отчет, at its first place, with the third question's value.
                if (!fromComments.contains(key)) {
                    testOrder.emplace_back(key, value);
                }
                fromComments[key] = value;
            }
        }
        return usable;
    };
    // Keys other than test keys in the unattached comment are errors. They are reported only when
    // all its values are valid, because refused values were reported already.
    if (takeTestSettings(bank.unattached, bank.unattachedLine)) {
        for (const auto& [key, value] : bank.unattached) {
            if (!IsTestKey(key)) {
                result.messages.push_back(
                    BankMessage::Error(bank.unattachedLine, BankMessageKind::BeforeNoQuestion, {Pair(key, value)}));
            }
        }
    }
    int number = 0;
    for (const BankQuestion& question : bank.questions) {
        // Each question takes the next free number even when its comment replaces it. With код=2
        // on the first of three questions and none on the others, they get 2, 3 and 4.
        do {
            ++number;
        } while (givenCodes.contains(std::to_string(number)));
        std::string code = std::to_string(number);
        std::string time = defaults.time;
        std::string points = defaults.points;
        std::optional<std::string> type =
            TypeWord(question.severalAnswers ? AnswerType::SeveralAnswers : AnswerType::SingleAnswer);
        // One refused value means none of the question's own settings apply and the question is
        // dropped below; the error also fails the whole import.
        bool usable = takeTestSettings(question.attributes, question.attributesLine);
        for (const auto& [key, value] : question.attributes) {
            // Test keys are skipped, and an unknown key has already made `usable` false, so only
            // код, время, баллы and тип get past this point. The assignment below relies on that.
            if (!usable || IsTestKey(key)) {
                continue;
            }
            if (key == kType) {
                // A bare тип writes no type attribute, and the question's type is then
                // AnswerType::Undefined.
                type = value.empty() ? std::nullopt : std::optional<std::string>(value);
            } else {
                (key == kCode ? code : key == kTime ? time : points) = value;
            }
        }
        const auto right = std::count_if(question.answers.begin(), question.answers.end(),
                                         [](const BankAnswer& answer) { return answer.correct; });
        // A single-answer type, whether given or defaulted, needs exactly one right answer. Any
        // other count under that type is an error and drops the question.
        if (type == TypeWord(AnswerType::SingleAnswer) && right != 1) {
            result.messages.push_back(BankMessage::Error(question.attributesLine, BankMessageKind::OneTypeSeveralRight,
                                                         {std::to_string(right)}));
            usable = false;
        }
        if (!usable) {
            continue;
        }
        // The values are parsed as the loader parses them, so ReadBackProblem compares like with
        // like. The time was already checked, so the 0 fallback is not expected to apply.
        ScriptQuestion written{question.line,
                               question.offset,
                               {},
                               ScriptTextOf(question.text),
                               {},
                               ParseDecimal(code),
                               ParseTimeLimit(Utf8ToWindows1251(time)).value_or(0),
                               ParseDecimal(points),
                               type ? ParseQuestionType(Utf8ToWindows1251(*type)) : AnswerType::Undefined};
        // With the default values, code 3 and a bare тип, this gives "<вопрос код=3 время=60с
        // баллы=1>".
        written.script = "<вопрос код=" + code + " время=" + time + " баллы=" + points +
                         (type ? " тип=" + *type : std::string()) + ">\n" + written.text + "\n";
        for (const BankAnswer& answer : question.answers) {
            written.answers.push_back({ScriptTextOf(answer.text), answer.correct});
            written.script +=
                std::string(answer.correct ? "<ответ верно>" : "<ответ>") + written.answers.back().text + "</ответ>\n";
        }
        written.script += "</вопрос>\n";
        result.questions.push_back(std::move(written));
    }
    // The tag is built after all questions because comments anywhere in the bank add test
    // settings.
    result.testTag = "<тест";
    // Command-line settings replace the comments' test settings entirely.
    if (!defaults.test.empty()) {
        testOrder = defaults.test;
    } else {
        for (auto& [key, value] : testOrder) {
            value = fromComments[key];
        }
    }
    for (const auto& [key, value] : testOrder) {
        result.testTag += " " + Pair(key, value);
    }
    result.testTag += ">";
    return result;
}

std::optional<BankMessage> ReadBackProblem(const ImportedScript& script) {
    // The whole script goes to the loader as one Windows-1251 chunk, as a readable script file
    // would.
    const LoadOutcome outcome = LoadTestWithDiagnostics(std::vector<std::string>{Utf8ToWindows1251(script.Text())});
    if (!outcome.test) {
        BankMessage rejected = BankMessage::Error(0, BankMessageKind::ScriptRejected);
        rejected.loaderError = outcome.error;
        return rejected;
    }
    // Questions are compared by position. A question the loader did not produce reads as null and
    // counts as a mismatch, and the first mismatch is reported at its bank line.
    for (std::size_t index = 0; index < script.questions.size(); ++index) {
        const ScriptQuestion& meant = script.questions[index];
        const CQuestion* read = static_cast<int>(index) < outcome.test->GetQuestionCount()
                                    ? outcome.test->GetQuestion(static_cast<int>(index))
                                    : nullptr;
        bool same = read != nullptr && read->GetText() == Utf8ToWindows1251(meant.text) &&
                    read->GetCode() == meant.code && read->GetTimeLimit() == meant.timeLimit &&
                    read->GetPoints() == meant.points && read->GetType() == meant.type &&
                    read->GetAnswerCount() == static_cast<int>(meant.answers.size());
        // This loop runs only when the answer counts matched, so the index stays within
        // meant.answers.
        for (int answer = 0; same && answer < read->GetAnswerCount(); ++answer) {
            const BankAnswer& meantAnswer = meant.answers[static_cast<std::size_t>(answer)];
            same = read->GetAnswerText(answer) == Utf8ToWindows1251(meantAnswer.text) &&
                   read->IsAnswerCorrect(answer) == meantAnswer.correct;
        }
        if (!same) {
            return BankMessage::Error(meant.line, BankMessageKind::ReadOtherwise);
        }
    }
    return std::nullopt;
}

Attributes TestAttributesOf(const CTest& test) {
    Attributes attributes;
    // No report is the default and needs no attribute.
    switch (test.GetReportMode()) {
    case ReportMode::Brief:
        attributes.emplace_back(kReport, ReportWord(ReportMode::Brief));
        break;
    case ReportMode::Full:
        attributes.emplace_back(kReport, ReportWord(ReportMode::Full));
        break;
    case ReportMode::None:
        break;
    }
    if (test.GetReportFile()) {
        attributes.emplace_back(kFile, Windows1251ToUtf8(*test.GetReportFile()));
    }
    // Scrambling goes out as a bare key, the only form ProblemOfValue accepts for it.
    if (test.GetScramble()) {
        attributes.emplace_back(kScramble, "");
    }
    return attributes;
}

BankQuestion BankQuestionOf(const CQuestion& question) {
    BankQuestion exported;
    exported.text = Windows1251ToUtf8(question.GetText());
    for (int index = 0; index < question.GetAnswerCount(); ++index) {
        exported.answers.push_back({Windows1251ToUtf8(question.GetAnswerText(index)), question.IsAnswerCorrect(index)});
    }
    exported.severalAnswers = question.GetType() == AnswerType::SeveralAnswers;
    // A type other than single or several answers becomes a bare тип, which import reads back as
    // no type.
    const std::string type =
        question.GetType() == AnswerType::SingleAnswer || question.GetType() == AnswerType::SeveralAnswers
            ? TypeWord(question.GetType())
            : std::string();
    // The time is always written in seconds: a two-minute limit leaves as "120" followed by the
    // seconds unit.
    exported.attributes = {{std::string(kTime), std::to_string(question.GetTimeLimit()) + SecondsUnit()},
                           {std::string(kPoints), std::to_string(question.GetPoints())},
                           {std::string(kCode), std::to_string(question.GetCode())},
                           {std::string(kType), type}};
    return exported;
}

} // namespace tirvald::bank
