// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/TestLoader.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace tirvald::test {
namespace {

// The question most accepted scripts reduce to: code 1, text "Q", one second, one point, no "тип"
// so Undefined, one answer "A" and no correct bits.
const LoadedQuestion kPlainQuestion = Question(1, "Q", 1, 1, AnswerType::Undefined, {"A"}, 0);

// The silent loader reads the same script from a scrambled file.
std::optional<LoadedTest> LoadFromFile(const std::vector<std::string>& chunks) {
    // The file object removes the file when it leaves scope, after LoadTest has read it.
    const ScriptFile file(chunks);
    const auto test = LoadTest(file.GetPath());
    // A rejected file gives nullopt, which the rejection test compares against.
    return test ? std::optional(Describe(*test)) : std::nullopt;
}

// A script both loaders must accept, with the description its loaded test must equal.
struct AcceptedScript {
    const char* name;
    std::vector<std::string> chunks;
    LoadedTest expected;
};

void PrintTo(const AcceptedScript& testCase, std::ostream* out) {
    *out << testCase.name;
}

class AcceptedScriptTest : public ::testing::TestWithParam<AcceptedScript> {};

TEST_P(AcceptedScriptTest, LoadsToTheExpectedTest) {
    const auto& [name, chunks, expected] = GetParam();
    const LoadOutcome outcome = LoadTestWithDiagnostics(chunks);
    // On failure the error kind is streamed as its number, so a wrongly rejected script names the
    // rule it broke.
    ASSERT_TRUE(outcome.test) << "rejected as kind " << static_cast<int>(outcome.error->kind);
    EXPECT_FALSE(outcome.error);
    // The same chunks must describe alike through the diagnosing loader and through a scrambled
    // file read by the silent one.
    EXPECT_EQ(Describe(*outcome.test), expected);
    EXPECT_EQ(LoadFromFile(chunks), expected);
}

// Report settings alone: capacity 0, because these scripts hold no questions.
LoadedTest WithReport(ReportMode reportMode, std::optional<std::string> reportFile, bool scramble) {
    return LoadedTest{0, reportMode, std::move(reportFile), scramble, {}};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scripts, AcceptedScriptTest, ::testing::Values(
    AcceptedScript{"EmptyTest", Chunks({"<тест></тест>"_cp1251}), TestOf({})},
    AcceptedScript{"ReportSettingsInTheirOwnTags",
        Chunks({"<тест><отчет=подробный><файл=r.txt><кодировать></тест>"_cp1251}),
        WithReport(ReportMode::Full, "r.txt", true)},
    AcceptedScript{"LaterSettingsReplaceEarlierOnes",
        Chunks({"<тест отчет=подробный отчет=нет файл=a.txt файл=b.txt кодировать кодировать></тест>"_cp1251}),
        WithReport(ReportMode::None, "b.txt", true)},
    AcceptedScript{"UnknownReportModeKeepsTheEarlierOne",
        Chunks({"<тест отчет=краткий отчет=полный></тест>"_cp1251}), WithReport(ReportMode::Brief, std::nullopt, false)},
    AcceptedScript{"TypeOutsideQuestionIsAPlainWord",
        Chunks({"<тест тип=один файл=тип></тест>"_cp1251}), WithReport(ReportMode::None, std::string("тип"_cp1251), false)},
    AcceptedScript{"QuestionsBeforeTestJoinIt",
        Chunks({"<вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ></вопрос><тест></тест>"_cp1251}),
        TestOf({kPlainQuestion})},
    AcceptedScript{"TestMayOpenAfterItsEnd",
        Chunks({"</тест><тест>"_cp1251}), TestOf({})},
    AcceptedScript{"AnswerTypes",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1 тип=один>Q1</вопрос>"
                "<вопрос код=2 время=1с баллы=1 тип=несколько>Q2</вопрос>"
                "<вопрос код=3 время=1с баллы=1 тип=ОДИН>Q3</вопрос>"
                "<вопрос код=4 время=1с баллы=1>Q4</вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q1", 1, 1, AnswerType::SingleAnswer, {}, 0), Question(2, "Q2", 1, 1, AnswerType::SeveralAnswers, {}, 0),
                Question(3, "Q3", 1, 1, AnswerType::Undefined, {}, 0), Question(4, "Q4", 1, 1, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"LaterValuesReplaceEarlierOnesAndTimeWithoutUnitStoresNothing",
        Chunks({"<тест><вопрос код=5 код=7 время=2м время=30 баллы=1 баллы=3>Q</вопрос></тест>"_cp1251}),
        TestOf({Question(7, "Q", 120, 3, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"SpaceBeforeEqualsIsIgnored",
        Chunks({"<тест><вопрос код =5 время=90с баллы=2>Q</вопрос></тест>"_cp1251}),
        TestOf({Question(5, "Q", 90, 2, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"CorrectAndNot",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ верно верно>A</ответ><ответ не верно>B</ответ>"
                "<ответ>C</ответ><ответ верно не>D</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {"A", "B", "C", "D"}, 0b1001)})},
    AcceptedScript{"CorrectInTheQuestionTagCountsForTheFirstAnswer",
        Chunks({"<тест><вопрос верно код=1 время=1с баллы=1>Q<ответ>A</ответ><ответ>B</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {"A", "B"}, 0b10)})},
    AcceptedScript{"LineFeedsAndTabsVanishFromTextsAndKeywordsThereAreText",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>  Сколько\nбудет\t2=2   тест ответ <ответ>\n 4 \n</ответ>"
                "</вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Сколькобудет2=2 тест ответ"_cp1251, 1, 1, AnswerType::Undefined, {"4"}, 0)})},
    AcceptedScript{"CarriageReturnStaysInTheWordBeforeIt",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q\r\n<ответ верно\r\n>A\r\n</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q\r", 1, 1, AnswerType::Undefined, {"A\r"}, 0)})},
    AcceptedScript{"TextNoObjectTookStartsTheNextOne",
        Chunks({"<тест>До<вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ>после</вопрос>между"
                "<вопрос код=2 время=1с баллы=1>R<ответ>B</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "ДоQ"_cp1251, 1, 1, AnswerType::Undefined, {"A"}, 0),
                Question(2, "послемеждуR"_cp1251, 1, 1, AnswerType::Undefined, {"B"}, 0)})},
    AcceptedScript{"CodeFirstGivenInAnAnswerTagDelaysTheQuestionObject",
        Chunks({"<тест><вопрос время=1с баллы=1>Q<ответ код=1>A</ответ>B<ответ>C</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "B", 1, 1, AnswerType::Undefined, {"QA", "C"}, 0)})},
    AcceptedScript{"EndTestInTextBuildsTheTestAtOnce",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ></вопрос>"
                "<вопрос код=2 время=1с баллы=1>R /тест<ответ>B</ответ></вопрос>"_cp1251}),
        TestOf({kPlainQuestion})},
    AcceptedScript{"QuestionStillOpenAtEndTestIsLeftOut",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ></тест>"_cp1251}), TestOf({})},
    AcceptedScript{"AnswerStillOpenAtEndQuestionIsNotPartOfIt",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ>A</вопрос></ответ>"
                "<вопрос код=2 время=1с баллы=1>R<ответ>B</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {}, 0),
                Question(2, "R", 1, 1, AnswerType::Undefined, {"A", "B"}, 0)})},
    AcceptedScript{"EverythingAfterTheAcceptingCloseIsIgnored",
        Chunks({"<тест></тест> <<>>тест /тест > <"_cp1251}), TestOf({})},
    AcceptedScript{"EndQuestionWithoutObjectCreatesItFromTheText",
        Chunks({"<тест><вопрос>Текст<код=1 время=1с баллы=1 /вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Текст"_cp1251, 1, 1, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"EndAnswerWithoutObjectInAQuestionCreatesItFromTheText",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ верно /ответ>A<ответ>B</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {"", "AB"}, 0b10)})},
    AcceptedScript{"EndAnswerOutsideAQuestionQueuesNothingAndDropsItsFlags",
        Chunks({"<тест><ответ верно /ответ><вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ></вопрос></тест>"_cp1251}),
        TestOf({kPlainQuestion})},
    AcceptedScript{"EndAnswerWithoutAnswerQueuesNothing",
        Chunks({"<тест><вопрос верно код=1 время=1с баллы=1>Q</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"StrayEndAnswerSwallowsTheNextAnswer",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q</ответ><ответ>A</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Q", 1, 1, AnswerType::Undefined, {}, 0)})},
    AcceptedScript{"WordsJoinAcrossChunks",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Сколько"_cp1251, "будет<ответ>A</ответ></вопрос></тест>"_cp1251}),
        TestOf({Question(1, "Сколькобудет"_cp1251, 1, 1, AnswerType::Undefined, {"A"}, 0)})},
    AcceptedScript{"TagsAndValuesCarryAcrossChunks",
        Chunks({"<тест"_cp1251, "><вопрос код="_cp1251, "1 время=1с баллы=1>Q<ответ>A</ответ></вопрос"_cp1251,
                "></тест>"_cp1251}),
        TestOf({kPlainQuestion})}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct RejectedScript {
    // Labels the generated test through the naming lambda.
    const char* name;
    std::vector<std::string> chunks;
    // The token that breaks a rule ends the script; none when the script ends unaccepted.
    std::string_view offendingToken;
};

void PrintTo(const RejectedScript& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RejectedScriptTest : public ::testing::TestWithParam<RejectedScript> {};

// Each rejected script ends right after its offending token, which is what lets the position be
// derived from the chunks alone.
TEST_P(RejectedScriptTest, IsRejectedAtTheOffendingToken) {
    const auto& [name, chunks, offendingToken] = GetParam();
    const LoadOutcome outcome = LoadTestWithDiagnostics(chunks);
    EXPECT_FALSE(outcome.test);
    // A rejection carries no warnings, whatever the script passed before the offending token.
    EXPECT_TRUE(outcome.warnings.empty());
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->token, offendingToken);
    // With no chunks at all the expected position is chunk 0, offset 0, as NoChunk requires.
    const std::size_t lastChunk = chunks.empty() ? 0 : chunks.size() - 1;
    const std::size_t endOfScript = chunks.empty() ? 0 : chunks.back().size();
    EXPECT_EQ(outcome.error->position.chunk, lastChunk);
    // An empty token puts the error at the very end: "<тест></тест" has 12 bytes and is reported
    // at offset 12, while "<тест <" has 7 and its "<" sits at 6.
    EXPECT_EQ(outcome.error->position.offset, endOfScript - offendingToken.size());
    // The words name the token that broke the rule.
    EXPECT_EQ(outcome.error->arguments.empty() ? std::string() : outcome.error->arguments.front(), offendingToken);
    // The silent loader must reject the same chunks when they are read from a scrambled file.
    EXPECT_EQ(LoadFromFile(chunks), std::nullopt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scripts, RejectedScriptTest, ::testing::Values(
    RejectedScript{"NoChunk", {}, ""},
    RejectedScript{"EmptyChunk", Chunks({""}), ""},
    RejectedScript{"NoTest", Chunks({"</тест>"_cp1251}), ""},
    RejectedScript{"NoEndTest", Chunks({"<тест>"_cp1251}), ""},
    RejectedScript{"NoCloseAfterEndTest", Chunks({"<тест></тест"_cp1251}), ""},
    RejectedScript{"KeywordsAreCaseSensitive", Chunks({"<Тест></Тест>"_cp1251}), ""},
    RejectedScript{"CloseAfterEndTestEndsAQuestion",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q</вопрос /тест>"_cp1251}), ""},
    RejectedScript{"OpenTagInsideTag", Chunks({"<тест <"_cp1251}), "<"},
    RejectedScript{"CloseTagWithoutTag", Chunks({"<тест>>"_cp1251}), ">"},
    RejectedScript{"TestTwice", Chunks({"<тест><тест"_cp1251}), "тест"_cp1251},
    RejectedScript{"FileNamedAfterAKeyword", Chunks({"<тест файл=тест"_cp1251}), "тест"_cp1251},
    RejectedScript{"EndTestTwice", Chunks({"</тест /тест"_cp1251}), "/тест"_cp1251},
    RejectedScript{"EndTestTwiceInText", Chunks({"</тест> /тест"_cp1251}), "/тест"_cp1251},
    RejectedScript{"ReportBeforeTest", Chunks({"<отчет"_cp1251}), "отчет"_cp1251},
    RejectedScript{"ReportInsideQuestion", Chunks({"<тест><вопрос отчет"_cp1251}), "отчет"_cp1251},
    RejectedScript{"ReportInsideAnswer", Chunks({"<тест><ответ отчет"_cp1251}), "отчет"_cp1251},
    RejectedScript{"ReportAwaitingItsValue", Chunks({"<тест отчет отчет"_cp1251}), "отчет"_cp1251},
    RejectedScript{"FileBeforeTest", Chunks({"<файл"_cp1251}), "файл"_cp1251},
    RejectedScript{"FileInsideQuestion", Chunks({"<тест><вопрос файл"_cp1251}), "файл"_cp1251},
    RejectedScript{"FileAwaitingItsValue", Chunks({"<тест файл файл"_cp1251}), "файл"_cp1251},
    RejectedScript{"ScrambleBeforeTest", Chunks({"<кодировать"_cp1251}), "кодировать"_cp1251},
    RejectedScript{"ScrambleInsideAnswer", Chunks({"<тест><ответ кодировать"_cp1251}), "кодировать"_cp1251},
    RejectedScript{"TypeAwaitingItsValue", Chunks({"<вопрос тип тип"_cp1251}), "тип"_cp1251},
    RejectedScript{"CodeOutsideQuestion", Chunks({"<тест код"_cp1251}), "код"_cp1251},
    RejectedScript{"CodeAfterQuestionEnded",
        Chunks({"<вопрос код=1 время=1с баллы=1></вопрос><код"_cp1251}), "код"_cp1251},
    RejectedScript{"CodeAwaitingItsValue", Chunks({"<вопрос код код"_cp1251}), "код"_cp1251},
    RejectedScript{"PointsOutsideQuestion", Chunks({"<баллы"_cp1251}), "баллы"_cp1251},
    RejectedScript{"PointsAwaitingItsValue", Chunks({"<вопрос баллы баллы"_cp1251}), "баллы"_cp1251},
    RejectedScript{"TimeOutsideQuestion", Chunks({"<время"_cp1251}), "время"_cp1251},
    RejectedScript{"TimeAwaitingItsValue", Chunks({"<вопрос время время"_cp1251}), "время"_cp1251},
    RejectedScript{"EqualsAwaitingItsValue", Chunks({"<тест отчет=="_cp1251}), "="},
    RejectedScript{"QuestionInsideQuestion", Chunks({"<вопрос><вопрос"_cp1251}), "вопрос"_cp1251},
    RejectedScript{"QuestionBeforeTheEndQuestionTagEnds",
        Chunks({"<вопрос код=1 время=1с баллы=1 /вопрос вопрос"_cp1251}), "вопрос"_cp1251},
    RejectedScript{"AnswerInsideAnswer", Chunks({"<ответ><ответ"_cp1251}), "ответ"_cp1251},
    RejectedScript{"AnswerWhileOneIsStillOpenFromTheQuestionBefore",
        Chunks({"<вопрос код=1 время=1с баллы=1>Q<ответ>A</вопрос><вопрос код=2 время=1с баллы=1>R<ответ"_cp1251}),
        "ответ"_cp1251},
    RejectedScript{"EndQuestionTwice", Chunks({"<вопрос код=1 время=1с баллы=1 /вопрос /вопрос"_cp1251}),
        "/вопрос"_cp1251},
    RejectedScript{"EndQuestionWithoutPoints", Chunks({"<вопрос код=1 время=1с /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"EndQuestionWithoutCode", Chunks({"<вопрос время=1с баллы=1 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"SpaceAfterEqualsIsTheValue",
        Chunks({"<вопрос код = 5 время=1с баллы=1 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"CodeWithoutDigits", Chunks({"<вопрос код=abc время=1с баллы=1 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"PointsZero", Chunks({"<вопрос код=1 время=1с баллы=0 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"TimeWithoutUnit", Chunks({"<вопрос код=1 время=30 баллы=1 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"TimeUnitWithoutNumber", Chunks({"<вопрос код=1 время=м баллы=1 /вопрос"_cp1251}),
        "/вопрос"_cp1251},
    RejectedScript{"TimeWithLatinUnit", Chunks({"<вопрос код=1 время=30c баллы=1 /вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"KeywordSplitAcrossChunks",
        Chunks({"<вопрос код=1 вре"_cp1251, "мя=1с баллы=1>Q</вопрос"_cp1251}), "/вопрос"_cp1251},
    RejectedScript{"EndAnswerTwice", Chunks({"<ответ /ответ /ответ"_cp1251}), "/ответ"_cp1251}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct NumberCase {
    // Pasted straight after "код=" in the question tag.
    const char* name;
    // Pasted straight after "время=", so it must carry its own unit.
    std::string_view codeValue;
    std::string_view timeValue;
    int code;
    // The expected time in seconds.
    int timeLimit;
};

void PrintTo(const NumberCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class NumberValueTest : public ::testing::TestWithParam<NumberCase> {};

// Values read like atoi and then wrap to 32 bits: "4294967297" is 2^32 + 1 and loads as 1; a
// minute value is multiplied by 60 after reading, so "71582789м" gives 4294967340, which wraps to
// 44, and "35791395м" gives 2147483700, which wraps to -2147483596.
TEST_P(NumberValueTest, ReadsAsAtoiWithThirtyTwoBitWrapping) {
    const NumberCase& number = GetParam();
    std::string script;
    // The value follows the equals sign with no space, since a space there would itself become the
    // value, as SpaceAfterEqualsIsTheValue shows.
    script.append("<тест><вопрос код="_cp1251).append(number.codeValue);
    script.append(" время="_cp1251).append(number.timeValue).append(" баллы=1>Q</вопрос></тест>"_cp1251);
    const LoadOutcome outcome = LoadTestWithDiagnostics({script});
    // Every number case must still be accepted: a negative value counts as given, so "-1с" loads
    // as -1.
    ASSERT_TRUE(outcome.test);
    EXPECT_EQ(Describe(*outcome.test),
              TestOf({Question(number.code, "Q", number.timeLimit, 1, AnswerType::Undefined, {}, 0)}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, NumberValueTest, ::testing::Values(
    NumberCase{"TrailingBytesEndTheNumber", "30с"_cp1251, "2м"_cp1251, 30, 120},
    NumberCase{"Negative", "-5", "-1с"_cp1251, -5, -1},
    NumberCase{"PlusSign", "+7", "+3м"_cp1251, 7, 180},
    NumberCase{"LeadingWhiteSpaceInTheWord", "\v\f\r42", "\r9с"_cp1251, 42, 9},
    NumberCase{"Largest", "2147483647", "2147483647с"_cp1251, INT_MAX, INT_MAX},
    NumberCase{"OneBeyondTheLargestWraps", "2147483648", "-2147483648с"_cp1251, INT_MIN, INT_MIN},
    NumberCase{"BeyondThirtyTwoBitsWraps", "4294967297", "99999999999999999999с"_cp1251, 1, 1661992959},
    NumberCase{"MinutesWrapWhenScaled", "1", "71582789м"_cp1251, 1, 44},
    NumberCase{"MinutesWrapToNegative", "1", "35791395м"_cp1251, 1, -2147483596},
    NumberCase{"TokensLongerThanFortyNineBytes",
               "0000000000000000000000000000000000000000000000000000000042",
               "0000000000000000000000000000000000000000000000000000000001м"_cp1251, 42, 60}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

constexpr std::string_view kWorkedExample = "<тест отчет=подробный файл=result.txt кодировать>\n"
                                            "<вопрос код=1 время=1м баллы=2 тип=один>\n"
                                            "Сколько будет 2+2?\n"
                                            "<ответ верно>4</ответ>\n"
                                            "<ответ>5</ответ>\n"
                                            "</вопрос>\n"
                                            "<вопрос код=2 время=45с баллы=3 тип=несколько>\n"
                                            "Какие числа делятся на 2?\n"
                                            "<ответ верно>2</ответ>\n"
                                            "<ответ не верно>3</ответ>\n"
                                            "<ответ верно>8</ответ>\n"
                                            "</вопрос>\n"
                                            "</тест>\n"_cp1251;

// The mask puts the last answer at bit 0 and each earlier one a bit higher: of "4" and "5" only
// the first is correct, giving 0b10; of "2", "3" and "8" the first and third, giving 0b101. "1м"
// loads as 60 seconds, "45с" as 45.
TEST(TestLoaderTest, WorkedExampleLoadsAlikeFromOneChunkAndFromOneChunkPerLine) {
    const LoadedTest expected{
        2,
        ReportMode::Full,
        "result.txt",
        true,
        {Question(1, "Сколько будет 2+2?"_cp1251, 60, 2, AnswerType::SingleAnswer, {"4", "5"}, 0b10),
         Question(2, "Какие числа делятся на 2?"_cp1251, 45, 3, AnswerType::SeveralAnswers, {"2", "3", "8"}, 0b101)}};
    const auto perLine = ChunkPerLine(kWorkedExample);
    // Each of the thirteen lines ends in a line feed, so ChunkPerLine gives thirteen chunks and no
    // empty last one.
    ASSERT_EQ(perLine.size(), 13u);
    // One chunk and one chunk per line must load to the same test; the line feeds that vanish from
    // texts leave "Сколько будет 2+2?" alike either way.
    EXPECT_EQ(LoadFromFile({std::string(kWorkedExample)}), expected);
    EXPECT_EQ(LoadFromFile(perLine), expected);
}

// The file is walked while it is read and let go behind the walk: text a question has not taken yet
// must outlive the memory it was read into, also when it spans many lines and megabytes.
TEST(TestLoaderTest, AFileWalkedWhileReadLoadsAsTheScriptReadWhole) {
    // Turns a Windows-1251 literal view into a std::string so pieces can be joined with +.
    const auto text = [](std::string_view windows1251) { return std::string(windows1251); };
    std::vector<std::string> chunks{text("<тест файл=r.txt>\n"_cp1251)};
    // Each question spans one chunk for its tag, one chunk per text line, one chunk for both
    // answers and one for "</вопрос>"; each line carries the code and its line number, so texts of
    // different questions never match.
    const auto addQuestion = [&](int code, int lines) {
        const std::string number = std::to_string(code);
        chunks.push_back(text("<вопрос код="_cp1251) + number + text(" время=1м баллы=1 тип=один>\n"_cp1251));
        for (int line = 0; line < lines; ++line) {
            chunks.push_back(text("  текст  вопроса "_cp1251) + number + " / " + std::to_string(line) + "\n");
        }
        chunks.push_back(text("<ответ верно>да "_cp1251) + number + text("</ответ>\n<ответ>нет</ответ>\n"_cp1251));
        chunks.push_back(text("</вопрос>\n"_cp1251));
    };
    // Thirty thousand questions of three text lines each, except code 15000, whose text runs to a
    // hundred thousand lines.
    for (int code = 1; code <= 30000; ++code) {
        addQuestion(code, code == 15000 ? 100000 : 3);
    }
    chunks.push_back(text("</тест>\n"_cp1251));
    // The in-memory loader receives all chunks at once and serves as the reference.
    const LoadOutcome whole = LoadTestWithDiagnostics(chunks);
    ASSERT_TRUE(whole.test);
    // Index 14999 holds code 15000; its text must exceed 2 << 20 bytes, which shows the long
    // question arrived whole.
    ASSERT_GT(whole.test->GetQuestion(14999)->GetText().size(), std::size_t{2} << 20);
    // The file loader must match that reference exactly, the long question text included.
    EXPECT_EQ(LoadFromFile(chunks), Describe(*whole.test));
}

TEST(TestLoaderTest, MissingFileGivesNoTest) {
    // The path runs through a directory named to be absent, so the file cannot be opened and
    // LoadTest returns no test.
    const auto missing = std::filesystem::temp_directory_path() / "tirvald-loader-no-such-dir" / "test.tst";
    EXPECT_FALSE(LoadTest(missing));
}

TEST(TestLoaderTest, QuestionWithThirtyThreeAnswersKeepsBitsForTheLastThirtyTwo) {
    // Answers 0, 1 and 32 are correct: the first is shifted out, the second is the top bit.
    std::string script;
    script.append("<тест><вопрос код=1 время=1с баллы=1 тип=несколько>Q"_cp1251)
        .append("<ответ верно>a0</ответ><ответ верно>a1</ответ>"_cp1251);
    // Answers a2 to a31 are plain, bringing the count to 33 once a32 is added.
    for (int answer = 2; answer < 32; ++answer) {
        script.append("<ответ>a"_cp1251).append(std::to_string(answer)).append("</ответ>"_cp1251);
    }
    script.append("<ответ верно>a32</ответ></вопрос></тест>"_cp1251);

    // Only the file loader is exercised here, through the scrambled file.
    const auto loaded = LoadFromFile({script});
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->questions.size(), 1u);
    const LoadedQuestion& question = loaded->questions.front();
    ASSERT_EQ(question.answers.size(), 33u);
    EXPECT_EQ(question.answers.front(), "a0");
    EXPECT_EQ(question.answers.back(), "a32");
    // With the last answer at bit 0, a32 takes bit 0 and a1 bit 31; a0 would need bit 32, beyond
    // the 32-bit mask, so 0x80000001 remains.
    EXPECT_EQ(question.correctMask, 0x80000001u);
}

TEST(TestLoaderTest, TokensOfAnyLengthStayWhole) {
    // A 1000-byte word and a 304-byte file name check that tokens reach the model whole, in a
    // report setting, in question text and in an answer, after passing through a scrambled file.
    const std::string longWord(1000, 'w');
    const std::string fileName = std::string(300, 'f') + ".txt";
    std::string script;
    script.append("<тест файл="_cp1251).append(fileName).append("><вопрос код=1 время=1с баллы=1>"_cp1251);
    script.append(longWord).append("<ответ>"_cp1251).append(longWord).append("</ответ></вопрос></тест>"_cp1251);

    const auto loaded = LoadFromFile({script});
    ASSERT_TRUE(loaded);
    // The file name, far longer than the usual names, comes back unchanged as the report file.
    EXPECT_EQ(loaded->reportFile, fileName);
    ASSERT_EQ(loaded->questions.size(), 1u);
    EXPECT_EQ(loaded->questions.front().text, longWord);
    // The same long word appears once as the only answer, with no bytes lost at the "<ответ>"
    // boundary.
    EXPECT_EQ(loaded->questions.front().answers, std::vector<std::string>{longWord});
}

} // namespace
} // namespace tirvald::test
