// SPDX-License-Identifier: GPL-3.0-or-later
// What the bank readers make of each kind of question: taken with the scoring the bank means, or
// skipped with its kind named. The banks are small ones written for these cases.
#include "BankScript.h"
#include "BankWords.h"
#include "QuestionBank.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tirvald::bank;

namespace {

// What became of the one question of a bank: its answers' right marks, or the kind it was skipped as.
struct Outcome {
    // The default Outcome has empty text, no marks and no skipped kind. OnlyQuestion starts from
    // it, so an expected skip gives only its skipped text and leaves the rest empty.
    Outcome() = default;
    // Warnings default to empty, so a case taken without remarks can leave the last field out.
    Outcome(std::string text, std::vector<bool> right, bool several, std::string skipped, std::string warnings = {})
        : text(std::move(text))
        , right(std::move(right))
        , several(several)
        , skipped(std::move(skipped))
        , warnings(std::move(warnings)) {}

    std::string text;
    // One mark per answer, in the order the bank gives them; for example, "{=a ~b ~c}" gives
    // {true, false, false}.
    std::vector<bool> right;
    // Copied from the question's severalAnswers. A lone answer at full weight still counts as a
    // one-answer question, so this stays false.
    bool several = false;
    // Every message's SkippedText is appended here, and a non-empty value counts as a skip in the
    // check at the end of OnlyQuestion.
    std::string skipped;
    std::string warnings; // of a question taken

    // Compares all five fields, so a case also fails on any difference in the warning text.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this overload for Outcome and uses it when a comparison fails. Without it, a
// failure would show raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* stream) {
    *stream << "text \"" << outcome.text << "\" right {";
    // Without std::boolalpha, each mark prints as 1 or 0 with no separator, so {true, false,
    // false} shows as "100".
    for (const bool right : outcome.right) {
        *stream << right;
    }
    *stream << "} several " << outcome.several << " skipped \"" << outcome.skipped << "\" warnings \""
            << outcome.warnings << "\"";
}

// Collects one bank's messages and its only question into an Outcome. It also checks that exactly
// one thing happened: one question was taken, or one was skipped.
Outcome OnlyQuestion(const QuestionBank& bank) {
    Outcome outcome;
    for (const BankMessage& message : bank.messages) {
        outcome.skipped += SkippedText(message.skipped);
        // Only messages of kind None are warnings about a question that was taken. They are joined
        // with newlines, with no leading newline.
        if (message.skipped == SkippedKind::None) {
            outcome.warnings += (outcome.warnings.empty() ? "" : "\n") + MessageText(message);
        }
    }
    // With zero questions or with several, text, marks and several stay empty, and the count check
    // below reports the bank.
    if (bank.questions.size() == 1) {
        outcome.text = bank.questions[0].text;
        outcome.several = bank.questions[0].severalAnswers;
        for (const BankAnswer& answer : bank.questions[0].answers) {
            outcome.right.push_back(answer.correct);
        }
    }
    // The question count plus one for any skip must be 1. One question and no skip gives 1 + 0,
    // and a skip alone gives 0 + 1. A question taken beside a skip gives 2 and fails. EXPECT is
    // used instead of ASSERT so the outcome is still returned and compared.
    EXPECT_EQ(bank.questions.size() + (outcome.skipped.empty() ? 0 : 1), 1u);
    return outcome;
}

// The name becomes the test name through the lambda given to INSTANTIATE_TEST_SUITE_P, so each
// name must be a valid, unique identifier.
struct GiftCase {
    const char* name;
    const char* gift;
    Outcome expected;
};

// What a several-answer question of the bank pays for ticking every answer, where the program
// pays nothing.
std::string AllOrNothing(const std::string& everyAnswer) {
    // Builds the warning for a several-answer question whose answers, all ticked, earn a share of
    // the points in the bank. For ThirdsAddUpToAHundred, three answers at 33.33333 give about 100.
    // For PenaltiesTooSmallToCancel, the weights 50 + 50 − 25 − 25 + 0 give 50.
    return "the scoring changes to all or nothing: in the bank, ticking every answer earns " + everyAnswer +
           " % and some of the right answers earn part of the points; here only all the right answers and no wrong "
           "one earn them";
}

// Shared by the GIFT lone-answer case, the Aiken test and the export round trip. In each, the
// single-answer question is taken and still named.
const std::string kLoneAnswer = "the question has one answer only: whoever chooses it earns the points";

class GiftQuestion : public testing::TestWithParam<GiftCase> {};

// Each case reads its bank text with ReadGift and compares the whole outcome, including the
// warnings.
TEST_P(GiftQuestion, KeepsItsScoringOrIsSkipped) {
    EXPECT_EQ(OnlyQuestion(ReadGift(GetParam().gift)), GetParam().expected);
}

// Positive weights that sum to exactly 100 make a several-answer question. In
// WeightsSharingAHundred, a and c at 50 each are marked right and b at −100 is wrong. Sums of 150
// or 50 are skipped as partial credit. A single =, or one answer at 100 with any penalties, makes
// a one-answer question. The later cases check text handling: a missing word becomes "_____",
// escapes are resolved, and a picture is dropped with a warning.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GiftQuestion,
    testing::Values(
        GiftCase{"OneRightAnswer", "Q? {=a ~b ~c}", {"Q?", {true, false, false}, false, ""}},
        GiftCase{"PenaltiesOnWrongAnswersOfOne", "Q? {=a ~%-50%b}", {"Q?", {true, false}, false, ""}},
        GiftCase{"LoneFullWeightIsOneAnswer", "Q? {~%100%a ~b}", {"Q?", {true, false}, false, ""}},
        GiftCase{"WeightsSharingAHundred", "Q? {~%50%a ~%-100%b ~%50%c}", {"Q?", {true, false, true}, true, ""}},
        GiftCase{"ThirdsAddUpToAHundred",
                 "Q? {~%33.33333%a ~%33.33333%b ~%33.33333%c ~d}",
                 {"Q?", {true, true, true, false}, true, "", AllOrNothing("100")}},
        GiftCase{
            "PenaltiesTooSmallToCancel",
            "::Малый штраф:: Q? {~%50%a ~%50%b ~%-25%c ~%-25%d ~%0%e}",
            {"Q?", {true, true, false, false, false}, true, "", "question \"Малый штраф\": " + AllOrNothing("50")}},
        GiftCase{"SeveralRightAndNoWrong", "Q? {~%50%a ~%50%b}", {"Q?", {true, true}, true, ""}},
        GiftCase{"LoneAnswer", "Q? {~%100%a}", {"Q?", {true}, false, "", kLoneAnswer}},
        GiftCase{"TrueFalse", "Земля круглая.{TRUE#да#нет}", {"Земля круглая.", {true, false}, false, ""}},
        GiftCase{"False", "Q {F}", {"Q", {false, true}, false, ""}},
        GiftCase{"TrueFalseWithTextAfterTheBlock",
                 "::Земля:: Земля {T} круглая.",
                 {"Земля круглая.",
                  {true, false},
                  false,
                  "",
                  "question \"Земля\": text follows its true/false block; the text before and after the block is "
                  "taken as one statement"}},
        GiftCase{"PartialCreditBesideAFullAnswer", "Q? {~wrong ~%50%half =full}", {"", {}, false, "partial credit"}},
        GiftCase{"WeightsAboveAHundredInAll", "Q? {~%50%a ~%50%b ~%50%c}", {"", {}, false, "partial credit"}},
        GiftCase{"WeightsBelowAHundredInAll", "Q? {~%50%a ~b}", {"", {}, false, "partial credit"}},
        GiftCase{"AnyOfSeveralEquals", "Q? {~1 =2 =3 ~4}", {"", {}, false, "any of several answers"}},
        GiftCase{"NegativeRightAnswer", "Q? {=%-50%a ~b}", {"", {}, false, "negative weight on a right answer"}},
        GiftCase{"WeightAboveAHundred", "Q? {~%150%a ~b}", {"", {}, false, "weight above 100 %"}},
        GiftCase{"NoRightAnswer", "Q? {~a ~b}", {"", {}, false, "no right answer"}},
        GiftCase{"WeightThatIsNoNumber", "Q? {=a ~%abc%b}", {"", {}, false, "unreadable weight"}},
        GiftCase{"ShortAnswer", "Q? {=Paris =Париж}", {"", {}, false, "short-answer"}},
        GiftCase{"Essay", "Q? {}", {"", {}, false, "essay"}},
        GiftCase{"Numerical", "Q? {#3:1}", {"", {}, false, "numerical"}},
        GiftCase{"Matching", "Q? {=a -> 1 =b -> 2 =c -> 3}", {"", {}, false, "matching"}},
        GiftCase{"Description", "Just a text.", {"", {}, false, "description"}},
        GiftCase{"Unclosed", "Q? {=a ~b", {"", {}, false, "unfinished"}},
        GiftCase{
            "MissingWordShowsAGap", "Кот сидит {~на =у} окна.", {"Кот сидит _____ окна.", {false, true}, false, ""}},
        GiftCase{"BlankLineAmongTheAnswers", "Q? {\n=a\n\n~b\n}", {"Q?", {true, false}, false, ""}},
        GiftCase{"HtmlCommentWithAnArrow", "[html]<p>Q?</p><!-- a -> b -->{=a ~b}", {"Q?", {true, false}, false, ""}},
        GiftCase{"FormatMarkersOnAnswers",
                 "Q? {=[plain]a ~[html]<b>b</b> ~[markdown]c}",
                 {"Q?", {true, false, false}, false, ""}},
        GiftCase{"PictureDropped",
                 "<img src=\"x.png\"> Q? {=a ~b}",
                 {"Q?", {true, false}, false, "", "the picture is dropped"}},
        GiftCase{"EscapesResolved",
                 "Q \\{x\\} \\= \\~ \\# \\: \\\\? {=\\%25%нет ~\\=b}",
                 {"Q {x} = ~ # : \\?", {true, false}, false, ""}}),
    [](const testing::TestParamInfo<GiftCase>& info) { return std::string(info.param.name); });

TEST(GiftBank, SplitsQuestionsWhereAuthorsLeaveOutTheBlankLine) {
    const QuestionBank bank = ReadGift("$CATEGORY: $course$/A\n"
                                       "::Q1:: Первый? {=a ~b}\n"
                                       "$CATEGORY: $course$/B\n"
                                       "::Q2:: Второй? {=c ~d}\n"
                                       "::Q3:: Третий? {=e ~f}\n"
                                       "Четвёртый? {=g ~h}\n"
                                       "Кот сидит {~на =у}\n"
                                       "окна.\n\n"
                                       "Шестой? {=i ~j} Седьмой? {=k ~l}\n");
    std::vector<std::string> texts;
    for (const BankQuestion& question : bank.questions) {
        texts.push_back(question.text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Первый?", "Второй?", "Третий?", "Четвёртый?", "Кот сидит _____ окна."}));
    // The fourth question, "Четвёртый?", is on the sixth line of the text, because the two
    // $CATEGORY lines are counted.
    EXPECT_EQ(bank.questions[3].line, 6u);
    // Two answer blocks on one line cannot be told apart safely: that question is named.
    ASSERT_EQ(bank.messages.size(), 1u);
    EXPECT_EQ(bank.messages[0].line, 10u);
    EXPECT_EQ(SkippedText(bank.messages[0].skipped), "two questions without a blank line");
}

TEST(GiftBank, KeepsTheTestSettingsOfABankWithoutQuestions) {
    // A bank with settings but no questions still gives a test, whose opening tag carries the
    // values from the "// tirvald:" comment in the order they were written.
    const ImportedScript script = ScriptOfBank(ReadGift("// tirvald: отчет=краткий кодировать\n\n"), {});
    EXPECT_TRUE(script.messages.empty());
    EXPECT_EQ(script.Text(), "<тест отчет=краткий кодировать>\n</тест>\n");
}

TEST(GiftBank, NamesWhatItSkipsAndWarnsOfPictures) {
    const QuestionBank bank = ReadGift("::Частичный:: Q? {~a ~%50%b =c}\n\n::Рисунок:: <IMG src=x> Q? {=a ~b}\n");
    ASSERT_EQ(bank.messages.size(), 2u);
    // A partial-credit skip names the question title, the answer and its weight.
    EXPECT_EQ(MessageText(bank.messages[0]),
              "a multiple-choice question \"Частичный\" is skipped: the answer \"b\" earns 50 % "
              "of the points, which the program cannot give");
    EXPECT_EQ(MessageText(bank.messages[1]), "question \"Рисунок\": the picture is dropped");
    EXPECT_EQ(bank.messages[1].line, 3u);
    EXPECT_EQ(bank.messages[1].skipped, SkippedKind::None);
}

TEST(AikenBank, TakesTheGoodQuestionsAndNamesTheBadOnes) {
    // The text opens with a UTF-8 byte order mark. The first question's text compares equal
    // without it, so the reader removes the mark.
    const QuestionBank bank = ReadAiken("\xEF\xBB\xBF"
                                        "Сколько будет 2+2?\nA)4\nB)5\nANSWER: A\n\n"
                                        "Столица?\nA.Париж\nB. Лион\nANSWER: C\n\n"
                                        "Без ответа?\nA) да\nB) нет\n\n"
                                        "Цвет неба?\nA) синий\nB) зелёный\nANSWER: A\n\n"
                                        "Один?\nA) да\nANSWER: A\n");
    // Of five questions, three are taken: 2+2, "Цвет неба?" and the one-option question. The other
    // two are skipped.
    ASSERT_EQ(bank.questions.size(), 3u);
    EXPECT_EQ(bank.questions[0].text, "Сколько будет 2+2?");
    EXPECT_EQ(bank.questions[0].answers[0].text, "4");
    EXPECT_TRUE(bank.questions[0].answers[0].correct);
    EXPECT_EQ(bank.questions[1].line, 15u);
    ASSERT_EQ(bank.messages.size(), 3u);
    EXPECT_EQ(bank.messages[0].line, 6u);
    EXPECT_EQ(MessageText(bank.messages[0]), "an Aiken question is skipped: \"ANSWER: C\" names none of its options");
    EXPECT_EQ(bank.messages[1].line, 11u);
    EXPECT_EQ(SkippedText(bank.messages[1].skipped), "no answer line");
    // One option cannot be chosen wrongly: taken, as GIFT's lone answer is, and named.
    EXPECT_EQ(bank.messages[2].line, 20u);
    EXPECT_EQ(MessageText(bank.messages[2]), kLoneAnswer);
    EXPECT_EQ(bank.messages[2].skipped, SkippedKind::None);
}

// One attribute value, and whether ProblemOfValue should find nothing wrong with it.
struct ValueCase {
    const char* key;
    const char* value;
    bool accepted;
};

// Prints the case as key=value when it fails.
void PrintTo(const ValueCase& c, std::ostream* stream) {
    *stream << c.key << "=" << c.value;
}

class CommentValue : public testing::TestWithParam<ValueCase> {};

TEST_P(CommentValue, IsTakenOnlyWhenTheLoaderReadsExactlyIt) {
    // ProblemOfValue gives something that tests false when the value is fine, so its negation must
    // equal accepted.
    EXPECT_EQ(!ProblemOfValue(GetParam().key, GetParam().value), GetParam().accepted);
}

// Times take one number, not zero and with no leading zero, followed by с or м; "30" and "1м30с"
// are refused. Points may be negative but not 0. тип is case sensitive. файл must be a plain
// relative name. кодировать takes no value. The last key looks like время but is spelled with a
// Latin e, and is refused.
INSTANTIATE_TEST_SUITE_P(Values, CommentValue,
                         testing::Values(ValueCase{"время", "30с", true}, ValueCase{"время", "2м", true},
                                         ValueCase{"время", "30", false}, ValueCase{"время", "1м30с", false},
                                         ValueCase{"время", "0с", false}, ValueCase{"время", "040с", false},
                                         ValueCase{"время", "40000000м", false}, ValueCase{"баллы", "2", true},
                                         ValueCase{"баллы", "-2", true}, ValueCase{"баллы", "два", false},
                                         ValueCase{"баллы", "0", false}, ValueCase{"код", "1>x</вопрос><вопрос", false},
                                         ValueCase{"код", "4294967297", false}, ValueCase{"тип", "один", true},
                                         ValueCase{"тип", "", true}, ValueCase{"тип", "ОДИН", false},
                                         ValueCase{"отчет", "краткий", true}, ValueCase{"отчет", "полный", false},
                                         ValueCase{"файл", "r.txt", true}, ValueCase{"файл", "/etc/r.txt", false},
                                         ValueCase{"файл", "C:r.txt", false}, ValueCase{"файл", "тест", false},
                                         ValueCase{"файл", "r\xE2\x88\x91.txt", false},
                                         ValueCase{"кодировать", "", true}, ValueCase{"кодировать", "да", false},
                                         ValueCase{"врeмя", "30с", false}));

TEST(Import, WritesOnlyWhatTheLoaderReadsBack) {
    // The second question's text holds the word "/тест". It is written into the script unchanged,
    // and the loader does not read it back as written.
    QuestionBank bank = ReadGift("Q? {=a ~b}\n\nДругой /тест вопрос? {=a ~b}\n");
    ASSERT_EQ(bank.questions.size(), 2u);
    const ImportedScript script = ScriptOfBank(bank, {});
    EXPECT_TRUE(script.messages.empty());
    const auto problem = ReadBackProblem(script);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->line, 3u);
    // Without the second question, the script reads back as written.
    bank.questions.pop_back();
    EXPECT_FALSE(ReadBackProblem(ScriptOfBank(bank, {})));
}

TEST(Import, RefusesATypeThatContradictsTheAnswers) {
    const ImportedScript script = ScriptOfBank(ReadGift("// tirvald: тип=один\nQ? {~%50%a ~%50%b ~c}\n"), {});
    EXPECT_TRUE(script.questions.empty());
    ASSERT_EQ(script.messages.size(), 1u);
    EXPECT_TRUE(script.messages[0].error);
    EXPECT_EQ(script.messages[0].line, 1u);
}

TEST(Import, SummaryCountsTheSkippedKinds) {
    const QuestionBank bank = ReadGift("Q? {}\n\nQ? {#1}\n\nQ? {}\n\nQ? {=a ~b}\n");
    // The summary counts skips per kind: two essays and one numerical question out of four. The
    // singular "question" is used for 1. Empty messages give "none skipped".
    EXPECT_EQ(ImportSummary(1, bank.messages), "1 question written, 3 skipped (2 essay, 1 numerical)");
    EXPECT_EQ(ImportSummary(2, {}), "2 questions written, none skipped");
}

TEST(Export, WeighsAnswersSoThatTickingEveryOneEarnsNothing) {
    // Two right and three wrong answers in "Какие?" exercise the export weights. "%25%нет" opens
    // with a weight-like marker. "Только?" has a single answer. The last question's text and
    // answers start with characters GIFT reads as syntax.
    const std::vector<BankQuestion> questions{
        {0, 0, {}, "Какие?", {{"a", true}, {"b", false}, {"c", true}, {"d", false}, {"e", false}}, true, {}, 0},
        {0, 0, {}, "Один?", {{"%25%нет", false}, {"да", true}}, false, {{"код", "7"}}, 0},
        {0, 0, {}, "Только?", {{"да", true}}, false, {}, 0},
        {0, 0, {}, "<!-- не комментарий", {{"->", true}, {"#", false}}, false, {}, 0}};
    // In a several-answer question, each right answer gets 100 / 2 = 50 and each wrong one gets
    // −100 / 3 = −33.33333, so ticking all five earns 50 + 50 − 100 = 0. A one-answer question is
    // written with = and ~. A lone answer is written as ~%100%. Text that GIFT would read as
    // syntax is escaped with a backslash.
    EXPECT_EQ(WriteGift({{"отчет", "краткий"}}, questions),
              "// tirvald: отчет=краткий\n\n"
              "// tirvald:\nКакие? {\n\t~%50%a\n\t~%-33.33333%b\n\t~%50%c\n\t~%-33.33333%d\n\t~%-33.33333%e\n}\n\n"
              "// tirvald: код=7\nОдин? {\n\t~\\%25%нет\n\t=да\n}\n\n"
              "// tirvald:\nТолько? {\n\t~%100%да\n}\n\n"
              "// tirvald:\n<\\!-- не комментарий {\n\t=-\\>\n\t~\\#\n}\n\n");
    // And each reads back as it was.
    const QuestionBank back = ReadGift(WriteGift({}, questions));
    // Only "Только?" draws a message, the lone-answer notice, and it is still taken.
    ASSERT_EQ(back.messages.size(), 1u);
    EXPECT_EQ(MessageText(back.messages[0]), kLoneAnswer);
    ASSERT_EQ(back.questions.size(), questions.size());
    // Each question's text, answer texts and right marks must match what was exported, in order.
    for (std::size_t index = 0; index < questions.size(); ++index) {
        EXPECT_EQ(back.questions[index].text, questions[index].text);
        ASSERT_EQ(back.questions[index].answers.size(), questions[index].answers.size());
        for (std::size_t answer = 0; answer < questions[index].answers.size(); ++answer) {
            EXPECT_EQ(back.questions[index].answers[answer].text, questions[index].answers[answer].text);
            EXPECT_EQ(back.questions[index].answers[answer].correct, questions[index].answers[answer].correct);
        }
    }
}

} // namespace
