// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindingWords.h"
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/TestLoader.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tirvald {

// Lets gtest print a ScriptPosition in failed EXPECT_EQ messages; it sits in namespace tirvald,
// beside the type, so argument-dependent lookup finds it.
void PrintTo(const ScriptPosition& position, std::ostream* out) {
    *out << "chunk " << position.chunk << " offset " << position.offset;
}

namespace test {
namespace {

// One script the loader must reject: the chunks it is given, the chunk and byte offset where the
// error is reported, and the expected words of the message; name also labels the generated test
// through the naming lambda.
struct ErrorCase {
    const char* name;
    std::vector<std::string> chunks;
    ScriptPosition position;
    std::string_view message;
};

// Prints only the case name, so a failing parameter is identified without dumping its Windows-1251
// chunks.
void PrintTo(const ErrorCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LoaderErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Offsets count Windows-1251 bytes from the start of a chunk: in TestTwiceOnALaterLine the third
// chunk " <тест>" puts "тест" at offset 2, after the space and the "<"; in
// EndOfInputWithoutEndTest the position is the end of the last chunk, 5 bytes into "текст".
TEST_P(LoaderErrorTest, SaysWhichRuleBrokeAndWhere) {
    const auto& [name, chunks, position, message] = GetParam();
    const LoadOutcome outcome = LoadTestWithDiagnostics(chunks);
    // Asserted rather than expected, because the next two lines dereference the error.
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->position, position);
    // Words renders the error as the message a user sees; both sides pass through ToUtf8, so the
    // same bytes are compared and any difference prints as text.
    EXPECT_EQ(ToUtf8(Words(*outcome.error)), ToUtf8(message));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, LoaderErrorTest, ::testing::Values(
    ErrorCase{"NoChunk", {}, {0, 0}, "the file holds no script text"},
    ErrorCase{"TestTwiceOnALaterLine", Chunks({"<тест>"_cp1251, "", " <тест>"_cp1251}), {2, 2},
        R"("тест" appears a second time)"_cp1251},
    ErrorCase{"CodeOutsideQuestion", Chunks({"<тест>\n<код=1>"_cp1251}), {0, 8},
        R"("код" stands outside a question)"_cp1251},
    ErrorCase{"ReportInsideQuestion", Chunks({"<тест><вопрос отчет=нет>"_cp1251}), {0, 14},
        R"("отчет" stands inside a question: settings of the report belong to the test)"_cp1251},
    ErrorCase{"QuestionWithoutTimeAndPoints", Chunks({"<вопрос код=1 время=30>"_cp1251, "Q</вопрос>"_cp1251}), {1, 2},
        R"("/вопрос" ends a question that lacks a non-zero value for: "время" (a number with "м" or "с" after it), )"
        R"("баллы")"_cp1251},
    ErrorCase{"EndOfInputWithoutEndTest", Chunks({"<тест>"_cp1251, "текст"_cp1251}), {1, 5},
        R"(the script ends without "/тест", which closes the test)"_cp1251},
    ErrorCase{"EndOfInputWithoutAcceptingClose", Chunks({"<тест>"_cp1251, "</тест"_cp1251}), {1, 6},
        R"(the script ends before a ">" accepts it: after "/тест" a ">" must end a tag that closes no question )"
        R"(and no answer)"_cp1251}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LoaderDiagnosticsTest, ErrorOnAWorkedExampleLinePointsIntoThatLine) {
    // One chunk per line puts the fourth line, "<ответ верно>4<ответ>", in chunk 3; its second
    // "<ответ" opens an answer while the first one is still open.
    std::vector<std::string> lines = ChunkPerLine("<тест отчет=подробный файл=result.txt кодировать>\n"
                                                  "<вопрос код=1 время=1м баллы=2 тип=один>\n"
                                                  "Сколько будет 2+2?\n"
                                                  "<ответ верно>4<ответ>\n"
                                                  "</вопрос>\n"
                                                  "</тест>\n"_cp1251);
    const LoadOutcome outcome = LoadTestWithDiagnostics(lines);
    ASSERT_TRUE(outcome.error);
    // Counting the bytes of that line: "<" is 0, "ответ" 1 to 5, the space 6, "верно" 7 to 11, ">"
    // 12, "4" 13 and "<" 14, so the offending "ответ" starts at 15.
    EXPECT_EQ(outcome.error->position, (ScriptPosition{3, 15}));
    EXPECT_EQ(outcome.error->token, "ответ"_cp1251);
}

// One accepted script with the warnings it must draw, given as parallel lists of positions and
// tokens in the order the loader reports them.
struct WarningCase {
    const char* name;
    std::vector<std::string> chunks;
    std::vector<ScriptPosition> positions;
    std::vector<std::string_view> tokens;
};

void PrintTo(const WarningCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class LoaderWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(LoaderWarningTest, PointsAtLikelyMistakesOfAnAcceptedScript) {
    const auto& [name, chunks, positions, tokens] = GetParam();
    const LoadOutcome outcome = LoadTestWithDiagnostics(chunks);
    // Warnings are only examined for accepted scripts; a rejection leaves none, as
    // RejectionDropsTheWarningsSoFar checks.
    ASSERT_TRUE(outcome.test);
    std::vector<ScriptPosition> warnedAt;
    std::vector<std::string_view> warnedAbout;
    for (const auto& warning : outcome.warnings) {
        // Each warning must also carry a message, though the words themselves are checked only in
        // WarningMessagesNameTheMistake.
        EXPECT_FALSE(Words(warning).empty());
        warnedAt.push_back(warning.position);
        warnedAbout.push_back(warning.token);
    }
    // Order matters: in StrayEndAnswerAndTheAnswerItSwallows the two "/ответ" tokens at 39 and 55
    // come first, then the question at 7 that ended without answers, then the leftover "A" at 53,
    // so warnings follow the moment the loader notices them, not where they stand in the chunk.
    EXPECT_EQ(warnedAt, positions);
    EXPECT_EQ(warnedAbout, tokens);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Scripts, LoaderWarningTest, ::testing::Values(
    WarningCase{"NoneForACleanScript",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1 тип=один>Q<ответ верно>A</ответ><ответ>B</ответ></вопрос>"
                "</тест> \r\n\t"_cp1251}), {}, {}},
    WarningCase{"SingleAnswerTypeWithTwoCorrect",
        Chunks({"<тест>\n<вопрос код=1 время=1с баллы=1 тип=один>Q<ответ верно>A</ответ><ответ верно>B</ответ>"
                "</вопрос></тест>"_cp1251}), {{0, 8}}, {"вопрос"_cp1251}},
    WarningCase{"SingleAnswerTypeWithNoneCorrect",
        Chunks({"<тест>"_cp1251, "<вопрос код=1 время=1с баллы=1 тип=один>Q<ответ>A</ответ></вопрос></тест>"_cp1251}),
        {{1, 1}}, {"вопрос"_cp1251}},
    WarningCase{"QuestionWithoutAnswers",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1 тип=один>Q</вопрос></тест>"_cp1251}), {{0, 7}},
        {"вопрос"_cp1251}},
    WarningCase{"NoneForAQuestionLeftOutOfTheTest",
        Chunks({"</тест><вопрос код=1 время=1с баллы=1>Q</вопрос><тест>"_cp1251}), {}, {}},
    WarningCase{"EndAnswerOutsideAQuestion",
        Chunks({"<тест><ответ>A</ответ><вопрос код=1 время=1с баллы=1>Q<ответ>B</ответ></вопрос></тест>"_cp1251}),
        {{0, 15}}, {"/ответ"_cp1251}},
    WarningCase{"StrayEndAnswerAndTheAnswerItSwallows",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q</ответ><ответ>A</ответ></вопрос></тест>"_cp1251}),
        {{0, 39}, {0, 55}, {0, 7}, {0, 53}}, {"/ответ"_cp1251, "/ответ"_cp1251, "вопрос"_cp1251, "A"}},
    WarningCase{"TextNoObjectTook",
        Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q<ответ>A</ответ>"_cp1251, "хвост текста</вопрос></тест>"_cp1251}),
        {{1, 0}}, {"хвост текста"_cp1251}},
    WarningCase{"TextAfterTheAcceptingClose",
        Chunks({"<тест></тест> \r\n\t"_cp1251, "", " конец <тест>"_cp1251}), {{2, 1}}, {"конец"_cp1251}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LoaderDiagnosticsTest, WarningMessagesNameTheMistake) {
    // One script that draws four warnings in turn: the first question, of type "один", has two
    // correct answers; the second has none at all; "хвост" is left before "</тест>"; and "конец"
    // trails the accepting ">".
    const LoadOutcome outcome = LoadTestWithDiagnostics(
        Chunks({"<тест><вопрос код=1 время=1с баллы=1 тип=один>Q<ответ верно>A</ответ><ответ верно>B</ответ></вопрос>"
                "<вопрос код=2 время=1с баллы=1>R</вопрос>хвост</тест>конец"_cp1251}));
    // Asserted as exactly four so the indexed checks below never read past the end.
    ASSERT_EQ(outcome.warnings.size(), 4u);
    EXPECT_EQ(ToUtf8(Words(outcome.warnings[0])),
              ToUtf8(R"(the question of type "один" has 2 correct answers instead of exactly one)"_cp1251));
    EXPECT_EQ(Words(outcome.warnings[1]), "the question has no answers");
    EXPECT_EQ(Words(outcome.warnings[2]), "text that no question or answer takes is left over");
    EXPECT_EQ(ToUtf8(Words(outcome.warnings[3])),
              ToUtf8(R"("конец" follows the ">" that accepted the script and is ignored)"_cp1251));
}

// The question here has no answers and "хвост" is text no question takes, but the script never
// reaches "</тест>"; the rejection must leave no warnings behind.
TEST(LoaderDiagnosticsTest, RejectionDropsTheWarningsSoFar) {
    const LoadOutcome outcome =
        LoadTestWithDiagnostics(Chunks({"<тест><вопрос код=1 время=1с баллы=1>Q</вопрос>хвост"_cp1251}));
    EXPECT_FALSE(outcome.test);
    EXPECT_TRUE(outcome.error);
    EXPECT_TRUE(outcome.warnings.empty());
}

} // namespace
} // namespace test
} // namespace tirvald
