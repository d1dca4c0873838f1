// SPDX-License-Identifier: GPL-3.0-or-later
#include "FindingWords.h"
#include "TestBuilder.h"

#include "files/ScriptLint.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tirvald::test {
namespace {

// A script with one question around `question` (its tag's attributes) and `body` (what follows it).
std::string OneQuestion(std::string_view attributes, std::string_view body) {
    // Joins the pieces as they are: the attributes go into the opening question tag, the body
    // follows on its own line, and then the question and the test are closed. Only the fixed tag
    // text passes through _cp1251, so callers must pass attributes and body already in
    // Windows-1251 to keep the whole script in one encoding.
    return std::string("<тест>\n<вопрос "_cp1251) + std::string(attributes) + ">\n" + std::string(body) +
           std::string("\n</вопрос>\n</тест>\n"_cp1251);
}

// Question attributes with code, time and unit, points and type all given, so a case built on them
// reports only the slip that the case adds.
const std::string kPlain("код=1 время=1м баллы=1 тип=один"_cp1251);
// Question text followed by two answers with exactly one marked correct, which suits the "один"
// type that kPlain declares.
const std::string kAnswers = std::string("Вопрос?\n<ответ верно>4</ответ>\n<ответ>5</ответ>"_cp1251);

// Builds a question body of `count` answers named a0, a1 and so on, with only the answer at index
// 2 marked correct. The ThirtyThreeAnswers case expects its finding at the answer that holds a32,
// the 33rd.
std::string ManyAnswers(int count) {
    // A bare "Q" is the question text, and no line break or blank stands before the first answer.
    std::string answers = "Q";
    for (int index = 0; index < count; ++index) {
        // Answers are appended with no separators between them. For example, count 3 gives
        // Q<ответ>a0</ответ><ответ>a1</ответ><ответ верно>a2</ответ>.
        answers += std::string(index == 2 ? "<ответ верно>"_cp1251 : "<ответ>"_cp1251) + "a" + std::to_string(index) +
                   std::string("</ответ>"_cp1251);
    }
    return answers;
}

// One parameter case: a script with one deliberate slip, the severity expected for it, where the
// review must place it and part of what it must say.
struct LintCase {
    // Also names the generated test, through PrintTo and the name generator lambda of the
    // instantiation, so it must be a valid test name.
    const char* name;
    // The whole script, in Windows-1251, which the test passes to the review as a single chunk.
    std::string script;
    // A finding counts only if it has exactly this severity at the expected place. A Note here
    // also means the loader must reject the script.
    LintSeverity severity;
    std::string at;        // the text that starts where the finding is placed (its first occurrence)
    // Matched as a substring of the finding's words, so it only needs to hold a distinctive part
    // of the message.
    std::string_view says; // part of the message
    bool rejected = false; // the loader rejects the script (as it always does where a note is expected)
};

// Found by argument-dependent lookup because LintCase lives in this namespace. It makes gtest
// print a failing parameter by its name rather than as raw bytes.
void PrintTo(const LintCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// An empty fixture that only supplies GetParam to the parameterised test.
class ScriptLintTest : public ::testing::TestWithParam<LintCase> {};

TEST_P(ScriptLintTest, PointsAtTheSlip) {
    // Every case in the Slips instantiation runs through this one body.
    const LintCase& c = GetParam();
    // With one chunk, every position has chunk index 0, and its offset is an offset into c.script.
    const std::vector<std::string> chunks{c.script};
    // The review carries the loader's outcome together with the lint findings. A later test checks
    // that this outcome equals what LoadTestWithDiagnostics gives.
    const ScriptReview review = ReviewScript(PackedStrings(chunks));
    // Acceptance is checked before any finding. A note, or a case marked rejected, means the
    // script must fail to load, and any other case must load. This catches a slip whose severity
    // disagrees with what the loader actually does.
    ASSERT_EQ(review.outcome.test == nullptr, c.severity == LintSeverity::Note || c.rejected)
        << "the loader's acceptance is not the case's";
    // Bound by reference to the review's own vector, which lives until the end of the test.
    const std::vector<LintFinding>& findings = review.findings;
    // The expected place is the first occurrence of `at`, so `at` has to be chosen so that it does
    // not occur earlier than the slip. For example, findings about a whole question use "вопрос",
    // whose first occurrence is the name in the opening question tag.
    const ScriptPosition expected{0, c.script.find(c.at)};
    // Without this check a missing `at` would give npos, and the search would look for a finding
    // at that impossible offset.
    ASSERT_NE(expected.offset, std::string::npos);
    // A finding matches only if both its place and its severity agree. Other findings, at this
    // place or elsewhere, are ignored, so a case does not require the review to find nothing else.
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const LintFinding& finding) {
        return finding.diagnostic.position == expected && finding.severity == c.severity;
    });
    // On a miss, every finding's offset and words are collected, so the failure shows what the
    // review did find.
    std::string all;
    for (const LintFinding& finding : findings) {
        // The words are converted to UTF-8 because the messages hold Windows-1251 text, which
        // would print unreadably in test output.
        all += std::to_string(finding.diagnostic.position.offset) + ": " + ToUtf8(Words(finding.diagnostic)) + "\n";
    }
    // Offsets are printed next to each finding, so a place off by a few bytes can be compared with
    // `expected.offset`.
    ASSERT_NE(found, findings.end()) << "expected at " << expected.offset << ", found:\n" << all;
    // Checked only after the place matched, so a wrong message is reported apart from a wrong
    // place.
    EXPECT_NE(Words(found->diagnostic).find(c.says), std::string::npos) << ToUtf8(Words(found->diagnostic));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Slips, ScriptLintTest, ::testing::Values(
    LintCase{"LatinLetterInKeyword", OneQuestion(kPlain, std::string("Вопрос?\n<oтвет верно>4</ответ>"_cp1251)),
        LintSeverity::Misscored, std::string("oтвет"_cp1251), "looks like «ответ» typed with a Latin «o»"_cp1251},
    LintCase{"YoInKeyword", std::string("<тест отчёт=подробный файл=r.txt>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("отчёт"_cp1251), "«отчет»"_cp1251},
    LintCase{"EditedKeyword", OneQuestion(std::string("балы=2 "_cp1251) + kPlain, kAnswers),
        LintSeverity::Misscored, std::string("балы"_cp1251), "«баллы»"_cp1251},
    LintCase{"UnknownType", OneQuestion(std::string("код=1 время=1м баллы=1 тип=одиночный"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("одиночный"_cp1251), R"(use "один" or "несколько")"_cp1251},
    LintCase{"TypeInCapitals", OneQuestion(std::string("код=1 время=1м баллы=1 тип=ОДИН"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("ОДИН"_cp1251), "lower case"},
    LintCase{"UnknownReportMode", std::string("<тест отчет=полный файл=r.txt>\n</тест>"_cp1251),
        LintSeverity::Warning, std::string("полный"_cp1251), R"("нет", "краткий" or "подробный")"_cp1251},
    LintCase{"FileNameWithBlank", std::string("<тест отчет=краткий файл=Отчёт ученика.txt>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("ученика"_cp1251), "cannot hold a blank"},
    LintCase{"ReportWithoutFile", std::string("<тест отчет=краткий>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("отчет"_cp1251), "no report is written"},
    LintCase{"ThirtyThreeAnswers", OneQuestion(kPlain, ManyAnswers(33)),
        LintSeverity::Misscored, std::string("ответ>a32"_cp1251), "only the last 32"},
    LintCase{"TimeThatWraps", OneQuestion(std::string("код=1 время=71582789м баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Warning, std::string("71582789"), "wraps to 44"},
    LintCase{"TimeThatWrapsNegative", OneQuestion(std::string("код=1 время=2147483648с баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Warning, std::string("2147483648"), "never shown"},
    LintCase{"NegativeTime", OneQuestion(std::string("код=1 время=-5с баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Warning, std::string("-5"), "not positive"},
    LintCase{"PointsThatWrap", OneQuestion(std::string("код=1 время=1м баллы=4294967297 тип=один"_cp1251), kAnswers),
        LintSeverity::Warning, std::string("4294967297"), "wraps to 1"},
    LintCase{"NegativeTotalTime", std::string("<тест>\n<вопрос код=1 время=2147483647с баллы=1 тип=один>Q<ответ верно>a</ответ></вопрос>\n"
                                              "<вопрос код=2 время=2с баллы=1 тип=один>Q<ответ верно>a</ответ></вопрос>\n</тест>"_cp1251),
        LintSeverity::Warning, std::string("тест"_cp1251), "wraps to -2147483647"},
    LintCase{"NoteBetweenQuestions", std::string("<тест>\n<вопрос код=1 время=1м баллы=1 тип=один>Q<ответ верно>a</ответ></вопрос>\n"
                                                 "Заметка для себя\n<вопрос код=2 время=1м баллы=1 тип=один>Q<ответ верно>a</ответ></вопрос>\n</тест>"_cp1251),
        LintSeverity::Warning, std::string("Заметка"_cp1251), "outside any question"},
    LintCase{"TextBetweenAnswers", OneQuestion(kPlain, std::string("Q\n<ответ верно>4</ответ>\nили\n<ответ>5</ответ>"_cp1251)),
        LintSeverity::Warning, std::string("или"_cp1251), "after an answer"},
    LintCase{"LineBreakRunsWordsTogether", OneQuestion(kPlain, std::string("Сколько\nбудет?<ответ верно>4</ответ>"_cp1251)),
        LintSeverity::Warning, std::string("будет"_cp1251), R"(runs it into "Сколько")"_cp1251},
    LintCase{"LongWord", OneQuestion(kPlain, std::string(201, 'x') + std::string("<ответ верно>4</ответ>"_cp1251)),
        LintSeverity::Warning, std::string(201, 'x'), "a word of 201 characters"},
    // The same within a line of text, after words and blanks.
    LintCase{"LineBreakRunsLastWordOfALineOn", OneQuestion(kPlain, std::string("Сколько будет = два\nплюс два?<ответ верно>4</ответ>"_cp1251)),
        LintSeverity::Warning, std::string("плюс"_cp1251), R"(runs it into "два")"_cp1251},
    LintCase{"LongWordWithinALine", OneQuestion(kPlain, std::string("Сколько = будет "_cp1251) + std::string(201, 'x') + std::string(" 2+2?<ответ верно>4</ответ>"_cp1251)),
        LintSeverity::Warning, std::string(201, 'x'), "a word of 201 characters"},
    LintCase{"TimeWithoutUnit", OneQuestion(std::string("код=1 время=30 баллы=1"_cp1251), kAnswers),
        LintSeverity::Note, std::string("время"_cp1251), R"("30" has no unit)"},
    LintCase{"TimeWithLatinUnit", OneQuestion(std::string("код=1 время=45c баллы=1"_cp1251), kAnswers),
        LintSeverity::Note, std::string("время"_cp1251), "ends in a Latin «c»"_cp1251},
    LintCase{"CodeWithBlanks", OneQuestion(std::string("код = 3 время=1м баллы=1"_cp1251), kAnswers),
        LintSeverity::Note, std::string("код"_cp1251), "takes the blank after"},
    LintCase{"MisspeltPoints", OneQuestion(std::string("код=1 время=1м балы=2"_cp1251), kAnswers),
        LintSeverity::Note, std::string("балы"_cp1251), R"(is not "баллы")"_cp1251},
    LintCase{"PointsNeverGiven", OneQuestion(std::string("код=1 время=1м"_cp1251), kAnswers),
        LintSeverity::Note, std::string("вопрос"_cp1251), R"(gives no "баллы")"_cp1251},
    // Slips that the loader reads otherwise than the author meant, and that would score wrongly.
    LintCase{"TimeWithTwoUnits", OneQuestion(std::string("код=1 время=1м30с баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("1м30с"_cp1251), "is read as 1 s: a time is one whole number and one unit, here «90с»"_cp1251},
    LintCase{"TimeWithDecimalComma", OneQuestion(std::string("код=1 время=1,5м баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("1,5м"_cp1251), "is read as 60 s: a time is one whole number and one unit, here «90с»"_cp1251},
    LintCase{"TimeGivenTwice", OneQuestion(std::string("код=1 время=30с30с баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("30с30с"_cp1251), "is read as 30 s"},
    LintCase{"TimeWithUnitWord", OneQuestion(std::string("код=1 время=30сек баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Note, std::string("время"_cp1251), "write «30с»"_cp1251},
    LintCase{"TimeInMinutesWord", OneQuestion(std::string("код=1 время=2мин баллы=1 тип=один"_cp1251), kAnswers),
        LintSeverity::Note, std::string("время"_cp1251), "write «2м»"_cp1251},
    LintCase{"NegativePoints", OneQuestion(std::string("код=1 время=1м баллы=-2 тип=один"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("-2"), "a right answer would lower the score"},
    LintCase{"FractionalPoints", OneQuestion(std::string("код=1 время=1м баллы=1,5 тип=один"_cp1251), kAnswers),
        LintSeverity::Misscored, std::string("1,5"), R"("1,5" is read as 1 point: points are a whole number above 0)"},
    LintCase{"OneAnswerTypeWithTwoCorrect", OneQuestion(kPlain, std::string("Q\n<ответ верно>4</ответ>\n<ответ верно>5</ответ>"_cp1251)),
        LintSeverity::Misscored, std::string("вопрос"_cp1251), "2 correct answers instead of exactly one"},
    LintCase{"SeveralAnswerTypeWithNoneCorrect", OneQuestion(std::string("код=1 время=1м баллы=1 тип=несколько"_cp1251),
                                                            std::string("Q\n<ответ>4</ответ>\n<ответ>5</ответ>"_cp1251)),
        LintSeverity::Misscored, std::string("вопрос"_cp1251), "credits an empty answer"},
    LintCase{"DuplicateCode", std::string("<тест файл=r.txt>\n<вопрос код=3 время=1м баллы=1 тип=один>Q<ответ верно>a</ответ></вопрос>\n"
                                          "<вопрос код=3 время=1м баллы=1 тип=один>R<ответ верно>b</ответ></вопрос>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("код=3 время=1м баллы=1 тип=один>R"_cp1251), "an earlier question has the code 3 too"},
    LintCase{"LessThanInText", OneQuestion(kPlain, std::string("Верно ли, что 2 < 3 и 5 > 4?\n<ответ верно>да</ответ>"_cp1251)),
        LintSeverity::Misscored, std::string("< 3"), "write «‹» for \"<\""_cp1251},
    LintCase{"GreaterThanInText", OneQuestion(kPlain, std::string("Верно ли, что 5 > 4?\n<ответ верно>да</ответ>"_cp1251)),
        LintSeverity::Note, std::string("> 4"), "write «›» instead"_cp1251},
    LintCase{"KeywordAsFileName", std::string("<тест отчет=подробный файл=отчет 9А.txt>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("отчет 9А"_cp1251), "is read as the keyword, not as a value"},
    LintCase{"ReportOverwritesPackedTest", std::string("<тест отчет=подробный файл=Test.TST>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("Test.TST"), "would overwrite a packed test"},
    LintCase{"ReportOverwritesJournal", std::string("<тест отчет=подробный файл=sitting.journal>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("sitting.journal"), "the journal the sittings keep"},
    LintCase{"ReportNoStillWrites", std::string("<тест отчет=нет файл=r.txt>\n</тест>"_cp1251),
        LintSeverity::Warning, std::string("нет"_cp1251), "does not stop the report"},
    LintCase{"NoReportFile", OneQuestion(kPlain, kAnswers),
        LintSeverity::Warning, std::string("тест"_cp1251), "sittings folder"},
    LintCase{"NoType", OneQuestion(std::string("код=1 время=1м баллы=1"_cp1251), kAnswers),
        LintSeverity::Warning, std::string("вопрос"_cp1251), R"(has no "тип")"_cp1251},
    LintCase{"NotCorrectIsNoKeyword", OneQuestion(kPlain, std::string("Q\n<ответ верно>4</ответ>\n<ответ неверно>5</ответ>"_cp1251)),
        LintSeverity::Warning, std::string("неверно"_cp1251), "an answer without «верно» is a wrong answer"_cp1251},
    // Look-alikes in a script that the loader then rejects are named before its error.
    LintCase{"LatinLetterInQuestion", std::string("<тест>\n<вoпрос код=1 время=1м баллы=1>Q</вопрос>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("вoпрос"_cp1251), "looks like «вопрос» typed with a Latin «o»"_cp1251, true},
    LintCase{"QuestionInCapitals", std::string("<тест>\n<Вопрос код=1 время=1м баллы=1>Q</вопрос>\n</тест>"_cp1251),
        LintSeverity::Misscored, std::string("Вопрос"_cp1251), "is written «вопрос» in lower case"_cp1251, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ScriptLint, FindsNothingInACarefulScript) {
    // Every setting is used correctly here. The question text breaks across lines, with the
    // continued line starting with a blank, which keeps the words apart, unlike the
    // LineBreakRunsWordsTogether case.
    const std::vector<std::string> chunks{std::string("<тест отчет=подробный файл=result.txt кодировать>\n"
                                                      "<вопрос код=1 время=1м баллы=2 тип=один>\n"
                                                      "Сколько будет\n 2+2?\n<ответ верно>4</ответ>\n<ответ>5</ответ>\n"
                                                      "</вопрос>\n</тест>\n"_cp1251)};
    // Reviewed with the default detail, the same call the parameterised cases make.
    const ScriptReview review = ReviewScript(PackedStrings(chunks));
    // The script must load, and no finding of any severity, not even a note, may appear.
    ASSERT_TRUE(review.outcome.test);
    // An empty list here is the baseline that each parameterised slip departs from.
    EXPECT_TRUE(review.findings.empty());
}

TEST(ScriptLint, NamesWhatStandsBeforeARejectedScriptsErrorInScriptOrder) {
    // Two slips in one question tag: a keyword spelt with a Latin o ahead of the attributes, and a
    // time without a unit, which makes the loader reject the script.
    const std::string script = OneQuestion(std::string("oтвет код=1 время=30 баллы=1"_cp1251), kAnswers);
    // The braced list builds a one-chunk vector in place for PackedStrings.
    const ScriptReview review = ReviewScript(PackedStrings({script}));
    // The loader rejects the script, so there is no test, and there is an error to compare
    // positions with.
    ASSERT_FALSE(review.outcome.test);
    ASSERT_TRUE(review.outcome.error);
    // Exactly two findings, with nothing folded away or added.
    ASSERT_EQ(review.findings.size(), 2u);
    // The look-alike keyword comes first because it stands first in the script, even though the
    // note is the one that matches the rejection.
    EXPECT_EQ(review.findings[0].severity, LintSeverity::Misscored);
    EXPECT_EQ(review.findings[0].diagnostic.position.offset, script.find("oтвет"_cp1251));
    EXPECT_EQ(review.findings[1].severity, LintSeverity::Note);
    // The time note is placed at the attribute name, not at its value.
    EXPECT_EQ(review.findings[1].diagnostic.position.offset, script.find("время"_cp1251));
    // The note stands before the loader's error position, so it counts as one of the findings
    // named before the error.
    EXPECT_LT(review.findings[1].diagnostic.position.offset, review.outcome.error->position.offset);
}

TEST(ScriptLint, FoldsWhatFollowsFromASlipUnderIt) {
    // "отчет" after "=" is the keyword: its blank value and the missing file follow from it, at its place;
    // the text after a "<" in a text is the rest of that text, not text after an answer.
    const std::string script("<тест отчет=подробный файл=отчет 9А.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\n"
                             "Верно ли, что 2 < 3 и 5 > 4?\n<ответ верно>Да</ответ>\n</вопрос>\n</тест>"_cp1251);
    // The report file value begins with the keyword "отчет", which makes this the
    // KeywordAsFileName slip combined with the "<" and ">" of the LessThanInText case.
    const ScriptReview review = ReviewScript(PackedStrings({script}));
    // Folding findings must not change acceptance: the script still loads.
    ASSERT_TRUE(review.outcome.test);
    // Collects every finding placed at the first occurrence of `text`. Comparing offsets alone is
    // enough, since the script is one chunk.
    const auto at = [&](std::string_view text) {
        std::vector<const LintFinding*> found;
        for (const LintFinding& finding : review.findings) {
            if (finding.diagnostic.position.offset == script.find(text)) {
                found.push_back(&finding);
            }
        }
        return found;
    };
    // "отчет 9А" first occurs inside the file value, not at the earlier "отчет=", because there it
    // is followed by "=".
    const auto keyword = at("отчет 9А"_cp1251);
    // Only one finding stands at the keyword; the ones it brings about are not listed separately.
    ASSERT_EQ(keyword.size(), 1u);
    EXPECT_EQ(keyword.front()->severity, LintSeverity::Misscored);
    // The count in the message is two: the blank value and the missing file, both folded under the
    // keyword.
    EXPECT_NE(Words(keyword.front()->diagnostic).find("(and 2 findings here that follow from it)"), std::string::npos)
        << ToUtf8(Words(keyword.front()->diagnostic));
    // The "<" in the question text gets exactly one finding, at its own place.
    ASSERT_EQ(at("< 3").size(), 1u);
    // Nothing stands at the text after ">", which shows that the walk did not treat that ">" as
    // the end of a tag followed by new text.
    EXPECT_TRUE(at(" 4?").empty());
}

// A keyword lost to a look-alike letter or a wrong case comes first, with what it brings about at
// other places (answers lost, stray text, no "тип", a wrong count of correct answers) counted under
// it; its reach ends with a question that ends in step again, after which findings stand alone.
TEST(ScriptLint, FoldsWhatALostKeywordBringsAboutUnderIt) {
    // Builds one question with the given code, a fixed time of 30с and 1 point, and `type` as its
    // last attribute. `type` is free attribute text, so a misspelt type keyword can be passed in.
    const auto question = [](int code, std::string_view type, std::string_view body) {
        return std::string("<вопрос код="_cp1251) + std::to_string(code) + std::string(" время=30с баллы=1 "_cp1251) +
               std::string(type) + ">\n" + std::string(body) + std::string("\n</вопрос>\n"_cp1251);
    };
    // The well-formed type, used by every question that is meant to stay in step.
    const std::string one("тип=один"_cp1251);
    // Two answers with exactly one correct, so a question built from this body has no slip of its
    // own.
    const std::string twoAnswers("Вопрос\n<ответ верно>Да</ответ>\n<ответ>Нет</ответ>"_cp1251);
    // The answer keyword is lost, so this body gives the loader question text but no answers.
    const std::string lostAnswer("Вопрос\n<oтвет верно>Да</ответ>"_cp1251); // Latin o
    // Each case holds the questions, the text of the single cause, the exact count ending its
    // message, and the places of the findings it must not absorb.
    struct Case {
        const char* name;
        std::string questions;
        std::string_view cause;              // the text where the lost keyword stands
        std::string_view following;          // the count under it
        std::vector<std::string_view> alone; // where the findings outside its reach stand, in order
    };
    // The third case shows where the reach of a cause ends. Question 2 ends in step again, so the
    // slip in question 3, which has no answers at all, stands on its own at its code.
    const std::vector<Case> cases = {
        {"an answer with a Latin o loses the answers of the questions after it",
         question(1, one, lostAnswer) + question(2, one, "Вопрос 2\n<ответ верно>Да</ответ>"_cp1251) +
             question(3, one, "Вопрос 3"_cp1251),
         "oтвет"_cp1251,
         "(and 7 findings that follow from it)",
         {}},
        {"a type with a Latin p",
         question(1, "тиp=один"_cp1251, twoAnswers),
         "тиp"_cp1251,
         "(and 1 finding that follows from it)",
         {}},
        {"a correct mark with a Latin e, then a question in step and one of its own",
         question(1, one, "Вопрос\n<ответ вeрно>Да</ответ>\n<ответ>Нет</ответ>"_cp1251) + question(2, one, twoAnswers) +
             question(3, one, "Вопрос 3"_cp1251),
         "вeрно"_cp1251,
         "(and 1 finding that follows from it)",
         {"вопрос код=3"_cp1251}},
        {"an answer with a Latin o in the last question leaves its text to no one",
         question(1, one, twoAnswers) + question(2, one, lostAnswer),
         "oтвет"_cp1251,
         "(and 3 findings that follow from it)",
         {}},
    };
    for (const auto& [name, questions, cause, following, alone] : cases) {
        // Each script names a report file, so the NoReportFile warning at "тест" never adds an
        // extra finding.
        const std::string script =
            std::string("<тест файл=r.txt>\n"_cp1251) + questions + std::string("</тест>\n"_cp1251);
        // Each case builds its own script and review, and the name is streamed with every
        // assertion so a failure shows which case broke.
        const ScriptReview review = ReviewScript(PackedStrings({script}));
        // Lost keywords are Misscored rather than rejected: every one of these scripts still
        // loads.
        ASSERT_TRUE(review.outcome.test) << name;
        // One finding for the cause plus one per place in `alone`. Every other consequence must
        // have been folded into the cause's count.
        ASSERT_EQ(review.findings.size(), 1 + alone.size()) << name;
        const LintFinding& first = review.findings.front();
        EXPECT_EQ(first.severity, LintSeverity::Misscored) << name;
        // The cause is the first finding, at the first occurrence of its text.
        EXPECT_EQ(first.diagnostic.position.offset, script.find(cause)) << name;
        // The count is the last part of the message. Note the singular wording when one finding
        // follows, as in the second and third cases.
        EXPECT_TRUE(Words(first.diagnostic).ends_with(following)) << name << ": " << ToUtf8(Words(first.diagnostic));
        for (std::size_t index = 0; index < alone.size(); ++index) {
            // Findings outside the cause's reach follow it in script order.
            EXPECT_EQ(review.findings[1 + index].diagnostic.position.offset, script.find(alone[index])) << name;
        }
    }
}

TEST(ScriptLint, FoldsWhatTheWordsOfAnUnclosedTagBringAboutUnderTheError) {
    struct Case {
        const char* name;
        std::string script;
        // Per the existing comment, `following` counts the findings in the tag, folded under the
        // error. The cases show it can be zero.
        std::size_t following;              // findings in the tag, folded under the error
        std::vector<std::string_view> kept; // where the findings before the tag stand
    };
    // The shared tail of two answers and the closing tags, appended after a question tag that
    // lacks its ">".
    const std::string answers("<ответ верно>Да</ответ>\n<ответ>Нет</ответ>\n</вопрос>\n</тест>\n"_cp1251);
    // In the third case the answer tag never closes, but "неверно" is on the line of its last
    // keyword, so it counts as the tag's own and stays listed. In the fourth case the question tag
    // is closed, so "тиП" stays out of the count.
    const std::vector<Case> cases = {
        {"a question's tag without its \">\" takes the question's text",
         std::string("<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один\nВопрос Код и ответы\n"_cp1251) +
             answers,
         3,
         {}},
        {"an answer's tag without its \">\" takes the answer's text",
         std::string(
             "<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВопрос\n<ответ верно\nОтвет Да</ответ>\n</вопрос>\n</тест>\n"_cp1251),
         1,
         {}},
        {"words on the line of the tag's last keyword are the tag's own",
         std::string(
             "<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВопрос\n<ответ неверно Да</ответ>\n</вопрос>\n</тест>\n"_cp1251),
         0,
         {"неверно"_cp1251}},
        {"a tag that is closed stays out of it",
         std::string(
             "<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один тиП=один>\nВопрос\n<ответ верно\nОтвет Да</ответ>\n</вопрос>\n</тест>\n"_cp1251),
         1,
         {"тиП"_cp1251}},
        {"a slip among the tag's own keywords is its own",
         std::string("<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=-2 тип=один\nВопрос\n"_cp1251) + answers,
         1,
         {"-2"}},
        {"a tag of text without its \">\" takes words only",
         std::string("<тест файл=r.txt>\n<вопрос код=1 время=1м баллы=1 тип=один>\nВерно ли, что 2 < 3?\n"_cp1251) +
             answers,
         0,
         {}},
    };
    // Every script is rejected for a tag still open. Each case checks how many findings fold under
    // that error and which ones remain listed before it.
    for (const auto& [name, script, following, kept] : cases) {
        const ScriptReview review = ReviewScript(PackedStrings({script}));
        ASSERT_TRUE(review.outcome.error) << name;
        EXPECT_EQ(review.outcome.error->kind, FindingKind::TagStillOpen) << name;
        // The folded count is kept on the review rather than on the loader's error.
        EXPECT_EQ(review.errorFollowing, following) << name;
        // The outcome stays the loader's: the count goes with the review, not into its error.
        EXPECT_EQ(review.outcome.error->following, 0u) << name;
        // Only findings before the stop are compared with `kept`. Findings marked afterStop come
        // from the walk that goes on past the error.
        std::vector<std::size_t> listed;
        for (const LintFinding& finding : review.findings) {
            if (!finding.afterStop) {
                listed.push_back(finding.diagnostic.position.offset);
            }
        }
        std::vector<std::size_t> expected;
        for (const std::string_view at : kept) {
            // `listed` must equal `kept` offset for offset and in order, so any extra or missing
            // finding before the stop fails the case.
            expected.push_back(script.find(at));
        }
        EXPECT_EQ(listed, expected) << name;
    }
}

TEST(ScriptLint, GoesOnAfterTheErrorWithoutChangingTheOutcomeAndListsAtMostAHundred) {
    // Every question lacks its points: the loader stops at the first, the walk goes on to the others.
    std::string script("<тест файл=r.txt>\n"_cp1251);
    // 150 questions, each without "баллы", are more than the walk will list after the stop.
    for (int question = 1; question <= 150; ++question) {
        script += std::string("<вопрос код="_cp1251) + std::to_string(question) +
                  std::string(" время=1м тип=один>Q<ответ верно>a</ответ></вопрос>\n"_cp1251);
    }
    // The test tag is closed, so the only error is the loader's stop at the first question.
    script += std::string("</тест>"_cp1251);
    const ScriptReview review = ReviewScript(PackedStrings({script}));
    // The plain loader on the same text, to show that reviewing does not change the loader's
    // error.
    const LoadOutcome loaded = LoadTestWithDiagnostics({script});
    ASSERT_FALSE(review.outcome.test);
    ASSERT_TRUE(review.outcome.error && loaded.error);
    // Positions are compared first, so a mismatch there is reported on its own.
    EXPECT_EQ(review.outcome.error->position, loaded.error->position);
    // Full equality of the two diagnostics, with both printed in UTF-8 if they differ.
    EXPECT_TRUE(*review.outcome.error == *loaded.error)
        << ToUtf8(Words(*review.outcome.error)) << " / " << ToUtf8(Words(*loaded.error));
    const auto afterStop = std::count_if(review.findings.begin(), review.findings.end(),
                                         [](const LintFinding& finding) { return finding.afterStop; });
    // kFindingsAfterStop findings after the stop, plus one more that says the rest were left out.
    // The next check requires that one to come last.
    EXPECT_EQ(afterStop, static_cast<std::ptrdiff_t>(kFindingsAfterStop) + 1);
    EXPECT_NE(Words(review.findings.back().diagnostic).find("more findings after the first error are not listed"),
              std::string::npos);
    // At least one listed finding after the stop is itself an error, which shows the walk goes on
    // checking past the first error.
    EXPECT_TRUE(std::any_of(review.findings.begin(), review.findings.end(), [](const LintFinding& finding) {
        return finding.afterStop && finding.severity == LintSeverity::Error;
    }));
}

TEST(ScriptLint, FindsAndSumsTheSameWithoutBuildingQuestions) {
    // A check builds no questions: its findings and the totals of its summary must be what a full
    // load gives, the test's own sums included.
    const std::string question(
        "<вопрос код=1 время=1500000000с баллы=-2 тип=один>Q<ответ верно>a</ответ></вопрос>\n"_cp1251);
    const struct {
        const char* name;
        std::string script;
        // Expected question count of the built test, with -1 standing for rejection.
        int questions; // in the test; -1: rejected
    } cases[] = {
        {"settings and questions",
         std::string("<тест отчет=краткий файл=r.txt кодировать>\n<вопрос "_cp1251) + kPlain + ">\n" + kAnswers +
             std::string("</вопрос>\n<вопрос код=2 время=30с баллы=3>Q<ответ>a</ответ></вопрос>\n</тест>"_cp1251),
         2},
        {"total time wraps", std::string("<тест>\n"_cp1251) + question + question + std::string("</тест>"_cp1251), 2},
        // "/тест" before "/вопрос" in one tag: that question ends after the test did, and stays out of it.
        {"question ended after the test",
         std::string("<тест>\n"_cp1251) + question +
             std::string("<вопрос код=2 время=1м баллы=1>Q<ответ верно>a</ответ>< /тест /вопрос><>"_cp1251),
         1},
        {"rejected, read on after the error",
         std::string("<тест>\n<вопрос код=1 баллы=1>Q</вопрос>\n"_cp1251) + question + std::string("</тест>"_cp1251),
         -1},
    };
    for (const auto& [name, script, questions] : cases) {
        // Both detail levels review the very same chunks.
        const PackedStrings chunks({script});
        // Full builds the questions, while Settings builds none. Per the test's comment, the two
        // must still agree on everything they report.
        const ScriptReview full = ReviewScript(chunks, LoadDetail::Full);
        const ScriptReview settings = ReviewScript(chunks, LoadDetail::Settings);
        ASSERT_EQ(full.outcome.test != nullptr, questions >= 0) << name;
        ASSERT_EQ(settings.outcome.test != nullptr, questions >= 0) << name;
        // Findings are compared pairwise by index: severity, diagnostic and afterStop. This means
        // order must agree too, not just the set of findings.
        ASSERT_EQ(settings.findings.size(), full.findings.size()) << name;
        for (std::size_t index = 0; index < full.findings.size(); ++index) {
            EXPECT_EQ(settings.findings[index].severity, full.findings[index].severity) << name;
            EXPECT_TRUE(settings.findings[index].diagnostic == full.findings[index].diagnostic)
                << name << ": " << ToUtf8(Words(settings.findings[index].diagnostic)) << " / "
                << ToUtf8(Words(full.findings[index].diagnostic));
            EXPECT_EQ(settings.findings[index].afterStop, full.findings[index].afterStop) << name;
        }
        // The errors of the two outcomes must match too, including the rejected case.
        EXPECT_TRUE(settings.outcome.error == full.outcome.error) << name;
        // A rejected script has no test to sum, so only its findings and error are compared.
        if (questions < 0) {
            continue;
        }
        const CTest& test = *full.outcome.test;
        // Summed in a 64-bit integer, so adding the questions' points here cannot itself wrap.
        std::int64_t points = 0;
        // The expected totals come from the fully built test, not from the script text.
        for (int index = 0; index < test.GetQuestionCount(); ++index) {
            points += test.GetQuestion(index)->GetPoints();
        }
        EXPECT_EQ(test.GetQuestionCount(), questions) << name;
        // Both detail levels must report the same question count, the test's own total time
        // (wrapped where it wraps), and the points sum.
        for (const ScriptReview* review : {&full, &settings}) {
            EXPECT_EQ(review->totals.questions, questions) << name;
            EXPECT_EQ(review->totals.time, test.GetTotalTime()) << name;
            EXPECT_EQ(review->totals.points, points) << name;
        }
        // A Settings load still yields a test, and its report mode, report file and scramble flag
        // must equal those of the full load.
        EXPECT_EQ(settings.outcome.test->GetReportMode(), test.GetReportMode()) << name;
        EXPECT_EQ(settings.outcome.test->GetReportFile(), test.GetReportFile()) << name;
        EXPECT_EQ(settings.outcome.test->GetScramble(), test.GetScramble()) << name;
    }
}

TEST(LooksLikeUtf8, TellsUtf8FromWindows1251) {
    // A leading UTF-8 byte order mark is enough to decide.
    EXPECT_TRUE(LooksLikeUtf8("\xEF\xBB\xBF<test>"));
    EXPECT_TRUE(LooksLikeUtf8("<\xD1\x82\xD0\xB5\xD1\x81\xD1\x82>")); // "тест" in UTF-8
    // Windows-1251 bytes above 0x7F do not form valid UTF-8 sequences here, so the text is not
    // taken as UTF-8.
    EXPECT_FALSE(LooksLikeUtf8(std::string("<тест>"_cp1251)));        // the same in Windows-1251
    // Plain ASCII is identical in both encodings, so nothing marks it as UTF-8 and the answer is
    // false.
    EXPECT_FALSE(LooksLikeUtf8("<test>"));                            // nothing to tell by
    // A multi-byte sequence cut off before its end is not valid UTF-8.
    EXPECT_FALSE(LooksLikeUtf8("\xD1\x82\xD0"));                      // cut off: not UTF-8
}

} // namespace
} // namespace tirvald::test
