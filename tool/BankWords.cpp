// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankWords.h"

#include <algorithm>
#include <array>
#include <utility>

// This library has no Qt; lupdate still collects the texts marked as Qt marks them.
#define QT_TRANSLATE_NOOP(scope, x) x

namespace tirvald::bank {

namespace {

// Each kind's words without and with the question's name; the name, when there, is %1 and the
// values follow it.
struct MessageWords {
    // The key that EntryOf searches for.
    BankMessageKind kind;
    const char* unnamed;
    // Null when the kind has no named wording; MessageText then uses `unnamed` even if the message
    // carries a name.
    const char* named;
};

// Each kind that MessageText can meet needs a row here, since EntryOf dereferences what it finds.
// A named form puts the question's name at %1 and shifts every value up by one, so "the answer
// \"%1\" earns %2 %" becomes "\"%1\" … the answer \"%2\" earns %3 %". ValueRefused's %2 is the
// problem text that MessageText appends last. ScriptRejected ends in ": " because BankDiagnostic
// appends the loader's finding after it.
constexpr std::array kMessageWords{
    MessageWords{
        BankMessageKind::DescriptionSkipped,
        QT_TRANSLATE_NOOP("BankWords", "a description (a text without an answer block {…}) is skipped"),
        QT_TRANSLATE_NOOP("BankWords", "a description (a text without an answer block {…}) \"%1\" is skipped")},
    MessageWords{BankMessageKind::UnfinishedSkipped,
                 QT_TRANSLATE_NOOP("BankWords", "a question is skipped: its answer block has no closing \"}\""),
                 QT_TRANSLATE_NOOP("BankWords", "a question \"%1\" is skipped: its answer block has no closing \"}\"")},
    MessageWords{BankMessageKind::TwoQuestionsSkipped,
                 QT_TRANSLATE_NOOP("BankWords", "a question is skipped: a second answer block follows its answers; is "
                                                "the blank line between two questions missing?"),
                 QT_TRANSLATE_NOOP("BankWords", "a question \"%1\" is skipped: a second answer block follows its "
                                                "answers; is the blank line between two questions missing?")},
    MessageWords{BankMessageKind::EssaySkipped, QT_TRANSLATE_NOOP("BankWords", "an essay question is skipped"),
                 QT_TRANSLATE_NOOP("BankWords", "an essay question \"%1\" is skipped")},
    MessageWords{BankMessageKind::NumericalSkipped, QT_TRANSLATE_NOOP("BankWords", "a numerical question is skipped"),
                 QT_TRANSLATE_NOOP("BankWords", "a numerical question \"%1\" is skipped")},
    MessageWords{BankMessageKind::MatchingSkipped, QT_TRANSLATE_NOOP("BankWords", "a matching question is skipped"),
                 QT_TRANSLATE_NOOP("BankWords", "a matching question \"%1\" is skipped")},
    MessageWords{
        BankMessageKind::UnreadableWeightSkipped,
        QT_TRANSLATE_NOOP("BankWords", "a question is skipped: the weight of an answer is no number between % signs"),
        QT_TRANSLATE_NOOP("BankWords",
                          "a question \"%1\" is skipped: the weight of an answer is no number between % signs")},
    MessageWords{BankMessageKind::ShortAnswerSkipped,
                 QT_TRANSLATE_NOOP("BankWords", "a short-answer question is skipped"),
                 QT_TRANSLATE_NOOP("BankWords", "a short-answer question \"%1\" is skipped")},
    MessageWords{
        BankMessageKind::NegativeRightWeight,
        QT_TRANSLATE_NOOP("BankWords",
                          "a multiple-choice question is skipped: the right answer \"%1\" has the weight %2 %"),
        QT_TRANSLATE_NOOP("BankWords",
                          "a multiple-choice question \"%1\" is skipped: the right answer \"%2\" has the weight %3 %")},
    MessageWords{
        BankMessageKind::WeightAbove100,
        QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question is skipped: the answer \"%1\" earns %2 %"),
        QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question \"%1\" is skipped: the answer \"%2\" earns %3 %")},
    MessageWords{BankMessageKind::PartialCredit,
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question is skipped: the answer \"%1\" earns %2 % "
                                                "of the points, which the program cannot give"),
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question \"%1\" is skipped: the answer \"%2\" earns "
                                                "%3 % of the points, which the program cannot give")},
    MessageWords{
        BankMessageKind::NoRightAnswer,
        QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question is skipped: no answer earns the points"),
        QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question \"%1\" is skipped: no answer earns the points")},
    MessageWords{BankMessageKind::AnyOfSeveral,
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question is skipped: each of its %1 right answers "
                                                "alone earns the points, while the program asks for all of them"),
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question \"%1\" is skipped: each of its %2 right "
                                                "answers alone earns the points, while the program asks for all of "
                                                "them")},
    MessageWords{BankMessageKind::RightWeightsNot100,
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question is skipped: the weights of its right "
                                                "answers add up to %1 %, not 100 %, so some of them earn points alone"),
                 QT_TRANSLATE_NOOP("BankWords", "a multiple-choice question \"%1\" is skipped: the weights of its "
                                                "right answers add up to %2 %, not 100 %, so some of them earn points "
                                                "alone")},
    MessageWords{BankMessageKind::UnwritableSkipped, QT_TRANSLATE_NOOP("BankWords", "a question is skipped: %1"),
                 QT_TRANSLATE_NOOP("BankWords", "a question \"%1\" is skipped: %2")},
    MessageWords{BankMessageKind::AikenNamesNone,
                 QT_TRANSLATE_NOOP("BankWords", "an Aiken question is skipped: \"%1\" names none of its options"),
                 nullptr},
    MessageWords{BankMessageKind::AikenNoAnswerLine,
                 QT_TRANSLATE_NOOP("BankWords", "an Aiken question is skipped: it has no \"ANSWER:\" line"), nullptr},
    MessageWords{BankMessageKind::AikenStrayAnswer,
                 QT_TRANSLATE_NOOP("BankWords", "\"%1\" follows no question and is ignored"), nullptr},
    MessageWords{BankMessageKind::TextAfterTrueFalse,
                 QT_TRANSLATE_NOOP("BankWords", "text follows its true/false block; the text before and after the "
                                                "block is taken as one statement"),
                 QT_TRANSLATE_NOOP("BankWords", "question \"%1\": text follows its true/false block; the text before "
                                                "and after the block is taken as one statement")},
    MessageWords{BankMessageKind::PictureDropped, QT_TRANSLATE_NOOP("BankWords", "the picture is dropped"),
                 QT_TRANSLATE_NOOP("BankWords", "question \"%1\": the picture is dropped")},
    MessageWords{BankMessageKind::ScoringChanges,
                 QT_TRANSLATE_NOOP("BankWords", "the scoring changes to all or nothing: in the bank, ticking every "
                                                "answer earns %1 % and some of the right answers earn part of the "
                                                "points; here only all the right answers and no wrong one earn them"),
                 QT_TRANSLATE_NOOP("BankWords", "question \"%1\": the scoring changes to all or nothing: in the bank, "
                                                "ticking every answer earns %2 % and some of the right answers earn "
                                                "part of the points; here only all the right answers and no wrong one "
                                                "earn them")},
    MessageWords{
        BankMessageKind::LoneAnswer,
        QT_TRANSLATE_NOOP("BankWords", "the question has one answer only: whoever chooses it earns the points"),
        QT_TRANSLATE_NOOP("BankWords", "question \"%1\" has one answer only: whoever chooses it earns the points")},
    MessageWords{BankMessageKind::WrittenOtherwise,
                 QT_TRANSLATE_NOOP("BankWords", "characters without a Windows-1251 form are written otherwise: %1"),
                 QT_TRANSLATE_NOOP(
                     "BankWords", "question \"%1\": characters without a Windows-1251 form are written otherwise: %2")},
    MessageWords{BankMessageKind::ValueRefused, QT_TRANSLATE_NOOP("BankWords", "\"%1\" %2"), nullptr},
    MessageWords{BankMessageKind::BeforeNoQuestion, QT_TRANSLATE_NOOP("BankWords", "\"%1\" stands before no question"),
                 nullptr},
    MessageWords{BankMessageKind::OneTypeSeveralRight,
                 QT_TRANSLATE_NOOP("BankWords", "\"тип=один\" stands before a question with %1 right answers"),
                 nullptr},
    MessageWords{BankMessageKind::ScriptRejected, QT_TRANSLATE_NOOP("BankWords", "the script would be rejected: "),
                 nullptr},
    MessageWords{BankMessageKind::ReadOtherwise,
                 QT_TRANSLATE_NOOP("BankWords", "the program would read this question otherwise than the bank means it "
                                                "(a word of its texts is one of the script language, as \"/тест\", or "
                                                "it has more than 32 answers)"),
                 nullptr},
};

// A row pairing a kind with a single wording, for value problems and skip labels, which never take
// a question's name.
template <typename Kind> struct KindWords {
    Kind kind;
    const char* words;
};

// Only NoQuestionType and NoReportLayout take arguments, the script's words that ProblemOfValue
// supplies. Each text follows the refused value in a ValueRefused message, as "\"время=0с\" is no
// time limit: …".
constexpr std::array<KindWords<ValueProblemKind>, 11> kProblemWords{{
    {ValueProblemKind::NoTimeLimit,
     QT_TRANSLATE_NOOP("BankWords", "is no time limit: a whole number and a unit, as 30с or 2м")},
    {ValueProblemKind::NoFileName, QT_TRANSLATE_NOOP("BankWords", "needs a file name")},
    {ValueProblemKind::FileNameCharacters,
     QT_TRANSLATE_NOOP("BankWords", "cannot hold a blank, a control character, '<', '>' or '='")},
    {ValueProblemKind::AbsolutePath,
     QT_TRANSLATE_NOOP("BankWords", "must be a name relative to the program's folder, not an absolute path")},
    {ValueProblemKind::ScriptWord, QT_TRANSLATE_NOOP("BankWords", "is a word of the script language")},
    {ValueProblemKind::NoWindows1251Form, QT_TRANSLATE_NOOP("BankWords", "has a character with no Windows-1251 form")},
    {ValueProblemKind::NoWholeNumber, QT_TRANSLATE_NOOP("BankWords", "is no whole number other than 0")},
    {ValueProblemKind::NoQuestionType, QT_TRANSLATE_NOOP("BankWords", "is no question type: %1 or %2")},
    {ValueProblemKind::NoReportLayout, QT_TRANSLATE_NOOP("BankWords", "is no report layout: %1, %2 or %3")},
    {ValueProblemKind::TakesNoValue, QT_TRANSLATE_NOOP("BankWords", "takes no value")},
    {ValueProblemKind::NoSetting,
     QT_TRANSLATE_NOOP("BankWords", "is no setting (время, баллы, код, тип, отчет, файл or кодировать)")},
}};

// Short labels for the summary's list. SkippedKind::None has no row, so SkippedText handles it
// before any lookup.
constexpr std::array<KindWords<SkippedKind>, 15> kSkippedWords{{
    {SkippedKind::Description, QT_TRANSLATE_NOOP("BankWords", "description")},
    {SkippedKind::Unfinished, QT_TRANSLATE_NOOP("BankWords", "unfinished")},
    {SkippedKind::TwoQuestions, QT_TRANSLATE_NOOP("BankWords", "two questions without a blank line")},
    {SkippedKind::Essay, QT_TRANSLATE_NOOP("BankWords", "essay")},
    {SkippedKind::Numerical, QT_TRANSLATE_NOOP("BankWords", "numerical")},
    {SkippedKind::Matching, QT_TRANSLATE_NOOP("BankWords", "matching")},
    {SkippedKind::UnreadableWeight, QT_TRANSLATE_NOOP("BankWords", "unreadable weight")},
    {SkippedKind::ShortAnswer, QT_TRANSLATE_NOOP("BankWords", "short-answer")},
    {SkippedKind::NegativeRightWeight, QT_TRANSLATE_NOOP("BankWords", "negative weight on a right answer")},
    {SkippedKind::WeightAbove100, QT_TRANSLATE_NOOP("BankWords", "weight above 100 %")},
    {SkippedKind::PartialCredit, QT_TRANSLATE_NOOP("BankWords", "partial credit")},
    {SkippedKind::NoRightAnswer, QT_TRANSLATE_NOOP("BankWords", "no right answer")},
    {SkippedKind::AnyOfSeveral, QT_TRANSLATE_NOOP("BankWords", "any of several answers")},
    {SkippedKind::NoAnswerLine, QT_TRANSLATE_NOOP("BankWords", "no answer line")},
    {SkippedKind::UnwritableCharacter, QT_TRANSLATE_NOOP("BankWords", "with a character Windows-1251 lacks")},
}};

// A linear search whose result is dereferenced, so every kind passed in must have a row in the
// table.
template <typename Table, typename Kind> const auto& EntryOf(const Table& table, Kind kind) {
    return *std::find_if(table.begin(), table.end(), [kind](const auto& entry) { return entry.kind == kind; });
}

// `pattern` with %1 … %9 replaced by `arguments`, in one pass: a value holding "%2" stays as it is.
std::string Substituted(const std::string& pattern, const std::vector<std::string>& arguments) {
    // For example, "%1 questions written, %2 skipped (%3)" with {"4", "3", "2 essay, 1 matching"}
    // gives "4 questions written, 3 skipped (2 essay, 1 matching)". Numbering lets a translation
    // reorder the values.
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // At the end of the pattern the next character reads as '\0', so a trailing '%' is copied
        // as it stands.
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        const std::size_t index = static_cast<std::size_t>(next - '1');
        // Only a single digit 1–9 that has a matching argument is replaced; "%0", the "% " of "20
        // %" and a %n past the arguments are copied. With one argument, "%1 and %2" gives "x and
        // %2".
        if (pattern[at] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            text += arguments[index];
            ++at;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

} // namespace

// A Language that returns the English pattern unchanged.
std::string English(const char* english) {
    return english;
}

// The pattern is translated first, then the problem's own arguments fill %1….
std::string ProblemText(const ValueProblem& problem, Language language) {
    return Substituted(language(EntryOf(kProblemWords, problem.kind).words), problem.arguments);
}

// None yields empty text because it has no row in kSkippedWords.
std::string SkippedText(SkippedKind kind, Language language) {
    return kind == SkippedKind::None ? std::string() : language(EntryOf(kSkippedWords, kind).words);
}

// For example, UnwritableSkipped named "Q1" with the argument "x" uses "a question \"%1\" is
// skipped: %2" and gives "a question \"Q1\" is skipped: x". Without a name, the same argument
// fills %1 of the unnamed form.
std::string MessageText(const BankMessage& message, Language language) {
    const MessageWords& words = EntryOf(kMessageWords, message.kind);
    // The name goes in only when it is not empty and the kind has a named form.
    const bool named = !message.name.empty() && words.named != nullptr;
    std::vector<std::string> arguments;
    if (named) {
        arguments.push_back(message.name);
    }
    arguments.insert(arguments.end(), message.arguments.begin(), message.arguments.end());
    // The problem text is the last argument, after the message's own arguments.
    if (message.problem) {
        arguments.push_back(ProblemText(*message.problem, language));
    }
    // The pattern is translated before substitution, so a translation can reorder the %n markers.
    return Substituted(language(named ? words.named : words.unnamed), arguments);
}

std::string ImportSummary(std::size_t written, const std::vector<BankMessage>& messages, Language language) {
    // The kinds in the order they first appear, each with how many.
    std::vector<std::pair<SkippedKind, std::size_t>> kinds;
    std::size_t skipped = 0;
    for (const BankMessage& message : messages) {
        // Only messages with a skipped kind are counted, one question each. Messages without one,
        // errors and warnings alike, are left out of the count.
        if (message.skipped == SkippedKind::None) {
            continue;
        }
        ++skipped;
        // A linear search keeps the kinds in the order they first appear: Essay, Matching, Essay
        // gives [(Essay, 2), (Matching, 1)].
        auto found = std::find_if(kinds.begin(), kinds.end(),
                                  [&message](const auto& kind) { return kind.first == message.skipped; });
        if (found == kinds.end()) {
            kinds.emplace_back(message.skipped, 1);
        } else {
            ++found->second;
        }
    }
    // Only a count of exactly 1 takes the singular form; 0 and every other count take the plural,
    // as "0 questions written".
    const bool one = written == 1;
    if (skipped == 0) {
        return Substituted(language(one ? QT_TRANSLATE_NOOP("BankWords", "%1 question written, none skipped")
                                        : QT_TRANSLATE_NOOP("BankWords", "%1 questions written, none skipped")),
                           {std::to_string(written)});
    }
    std::string list;
    for (const auto& [kind, count] : kinds) {
        // The pattern "%1 %2" also goes through translation, so a language can put the label
        // before the count; the list is joined with ", ".
        list += (list.empty() ? "" : ", ") + Substituted(language(QT_TRANSLATE_NOOP("BankWords", "%1 %2")),
                                                         {std::to_string(count), SkippedText(kind, language)});
    }
    // With 4 written and the kinds above, this gives "4 questions written, 3 skipped (2 essay, 1
    // matching)".
    return Substituted(language(one ? QT_TRANSLATE_NOOP("BankWords", "%1 question written, %2 skipped (%3)")
                                    : QT_TRANSLATE_NOOP("BankWords", "%1 questions written, %2 skipped (%3)")),
                       {std::to_string(written), std::to_string(skipped), list});
}

} // namespace tirvald::bank
