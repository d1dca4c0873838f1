// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestBuilder.h"
#include "TestFiles.h"

#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportFile.h"
#include "results/ReportReader.h"
#include "results/ReportTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace tirvald {
namespace {

using test::MakeQuestion;
using test::Owned;
using test::ReadFileBytes;
using test::TempDir;

namespace fs = std::filesystem;

// Answer texts "answer 0" to "answer <count-1>". MakeMixedTest asks for 35, three more than a
// 32-bit mask has bits, so some answers get no bit at all.
std::vector<std::string> ManyAnswers(int count) {
    std::vector<std::string> answers;
    for (int i = 0; i < count; ++i) {
        answers.push_back("answer " + std::to_string(i));
    }
    return answers;
}

// Answered correctly, unanswered, answered wrongly, and answered correctly with more answers
// than a mask has bits.
std::unique_ptr<CTest> MakeMixedTest(ReportMode reportMode, const fs::path& reportFile, bool scramble) {
    // Worked totals for ReadsBackEveryField: question 12 earns its 3 points because the given mask
    // equals the correct mask. Question 5 is unanswered, question -7 picks the wrong answer and
    // question 40 earns 10. That gives 4 asked, 3 answered, 2 correct, and 13 of 3+2+4+10=19
    // points; 13*100/19 is about 68.4, shown as 68%.
    auto test = std::make_unique<CTest>(4, reportMode, reportFile.string(), scramble);
    // Masks count from the last answer: 0b01 marks "4", the last of the two, both as correct and
    // as chosen.
    test->AddQuestion(MakeQuestion(12, 3, "Сколько будет 2+2?"_cp1251, {"3", "4"}, 0b01, 0b01));
    test->AddQuestion(MakeQuestion(5, 2, "Столица Франции?"_cp1251, {"a", "b", "c"}, 0b100, std::nullopt));
    // A negative code is written and read back as it is. The correct mask 0b10 marks "a" while the
    // given 0b01 marks "b", so the question counts as answered but not credited.
    test->AddQuestion(MakeQuestion(-7, 4, "wrong", {"a", "b"}, 0b10, 0b01));
    // With 35 answers, 0b101 marks the last answer and the one two before it. The given mask
    // equals the correct one, so the question is credited despite the answers that have no bit.
    test->AddQuestion(MakeQuestion(40, 10, "many", ManyAnswers(35), 0b101, 0b101));
    return test;
}

using Form = bool; // scrambled or plain

// Each parameter pairs a report mode with whether the writer scrambles the file. Every pair is
// written by WriteReport, read back by ParseReport and compared field by field.
class ReportRoundTrip : public ::testing::TestWithParam<std::tuple<ReportMode, Form>> {
protected:
    // What the real writer stored, as the text of the plain form with LF line ends.
    static std::string WrittenText(const fs::path& path, bool scramble) {
        // A scrambled file is decoded entry by entry and the entries joined, which gives the same
        // LF text that a plain file holds once its carriage returns are dropped.
        if (scramble) {
            return JoinReportEntries(ReadScrambledStrings(path));
        }
        std::string text = ReadFileBytes(path);
        // No text of this test holds a carriage return of its own.
        std::erase(text, '\r');
        return text;
    }
};

TEST_P(ReportRoundTrip, ReadsBackEveryField) {
    const auto [mode, scramble] = GetParam();
    const TempDir dir;
    const fs::path path = dir / "report";
    // The participant strings are passed in Windows-1251, the encoding the report text itself
    // uses.
    WriteReport(*MakeMixedTest(mode, path, scramble), "Петров П.П."_cp1251, "ИС-21"_cp1251, "007");

    const ReportRecord record = ParseReport(WrittenText(path, scramble));
    EXPECT_EQ(record.name, Owned("Петров П.П."_cp1251));
    EXPECT_EQ(record.group, Owned("ИС-21"_cp1251));
    EXPECT_EQ(record.id, "007");
    EXPECT_EQ(record.asked, 4);
    EXPECT_EQ(record.answered, 3);
    EXPECT_EQ(record.correct, 2);
    EXPECT_EQ(record.points, 13);
    EXPECT_EQ(record.possible, 19);
    EXPECT_EQ(record.percent, "68");
    // Brief mode ends after the four summary lines, so no question blocks exist to be read back.
    if (mode == ReportMode::Brief) {
        EXPECT_EQ(record.layout, ReportLayout::Brief);
        EXPECT_TRUE(record.questions.empty());
        return;
    }
    EXPECT_EQ(record.layout, ReportLayout::Full);
    // For each question: code, points, points earned. Wrong and unanswered questions earn 0, and
    // nothing shuffles here, so the order is that of AddQuestion.
    const std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> expected{
        {12, 3, 3}, {5, 2, 0}, {-7, 4, 0}, {40, 10, 10}};
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> read;
    for (const QuestionResult& question : record.questions) {
        read.emplace_back(question.code, question.points, question.earned);
    }
    EXPECT_EQ(read, expected);
}

// Mode 0 and modes the script does not name write the full layout.
INSTANTIATE_TEST_SUITE_P(LayoutsAndForms, ReportRoundTrip,
                         ::testing::Combine(::testing::Values(ReportMode::Brief, ReportMode::Full, ReportMode::None,
                                                              static_cast<ReportMode>(5)),
                                            ::testing::Bool()));

// Only the plain form is cut, since its bytes can be handed to ParseReport directly.
class PlainCopyCutShort : public ::testing::TestWithParam<ReportMode> {};

// Every copy of a plain report cut short, at any byte, is refused: none reads as a report.
// (Scrambled copies are refused by the reader of the file: the tool's tests cut those.)
TEST_P(PlainCopyCutShort, IsRefusedAtEveryByte) {
    const TempDir dir;
    const fs::path path = dir / "report";
    ::tirvald::WriteReport(*MakeMixedTest(GetParam(), path, false), "n", "g", "c");
    const std::string bytes = ReadFileBytes(path);
    // The written file may hold CR LF line ends. Each copy is reduced to LF before parsing, the
    // same form WrittenText gives.
    const auto withoutCarriageReturns = [](std::string text) {
        std::erase(text, '\r');
        return text;
    };
    // The whole file must parse first, so that every refusal below is caused by the cut and not by
    // a text the reader never accepts.
    ASSERT_NO_THROW(ParseReport(withoutCarriageReturns(bytes)));
    // Size 0 gives the empty text. The loop stops one byte short of the whole file, which the
    // assert above already covers.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(ParseReport(withoutCarriageReturns(bytes.substr(0, size))), ReportSyntaxError)
            << "cut at " << size << " of " << bytes.size();
    }
}

// Brief reports end with the points line, Full ones with the block of the last question, so the
// cuts reach different last entries.
INSTANTIATE_TEST_SUITE_P(Layouts, PlainCopyCutShort, ::testing::Values(ReportMode::Brief, ReportMode::Full));

// One contradiction: a name shown by gtest, the mode whose report is edited, and text pairs, each
// replaced at its first occurrence.
struct Edit {
    const char* name;
    ReportMode mode;
    std::vector<std::pair<std::string, std::string>> replacements; // UTF-8, made Windows-1251 below
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const Edit& edit, std::ostream* stream) {
    *stream << edit.name;
}

class ContradictoryReport : public ::testing::TestWithParam<Edit> {};

// The test's report says 4 asked, 3 answered, 2 correct, 13 of 19 points, 68%.
TEST_P(ContradictoryReport, IsRefused) {
    const Edit& edit = GetParam();
    const auto test = MakeMixedTest(edit.mode, "report", false);
    // The text is built from GetReportEntries and JoinReportEntries, not read back from a written
    // file.
    std::string text = JoinReportEntries(::tirvald::GetReportEntries(*test, "n", "g", "c"));
    // The unedited report must parse, so any refusal can come only from the edit.
    ASSERT_NO_THROW(ParseReport(text));
    for (const auto& [from, to] : edit.replacements) {
        // The pairs are written in UTF-8 while the report is Windows-1251, so each side is
        // converted before searching and replacing.
        const std::string cpFrom = Utf8ToWindows1251(from);
        const auto at = text.find(cpFrom);
        // A pair that found nothing would leave the report as it was and prove nothing, so the
        // case stops there.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, cpFrom.size(), Utf8ToWindows1251(to));
    }
    EXPECT_THROW(ParseReport(text), ReportSyntaxError);
}

// Worked from the mixed test: 69% or 14 points no longer match 13*100/19=68. In Full mode the
// blocks themselves give 2 correct, 3 answered and 13 points, so changing only the summary, or one
// block's credit from +3 to +2, contradicts them. 4 of 4 correct would need all 19 points, while 0
// correct allows none. The overflow cases put the largest 64-bit signed value into a count.
INSTANTIATE_TEST_SUITE_P(
    Edits, ContradictoryReport,
    ::testing::Values(
        Edit{
            "MoreCorrectThanAnsweredThanAsked",
            ReportMode::Brief,
            {{"задано: 4", "задано: 1"}, {"ответить на: 3", "ответить на: 50"}, {"ответили на: 2", "ответили на: 99"}}},
        Edit{"MoreAnsweredThanAsked", ReportMode::Brief, {{"ответить на: 3", "ответить на: 5"}}},
        Edit{"MoreCorrectThanAnswered", ReportMode::Brief, {{"ответили на: 2", "ответили на: 4"}}},
        Edit{"NegativeCount", ReportMode::Brief, {{"задано: 4", "задано: -4"}}},
        Edit{"PercentAFormula", ReportMode::Brief, {{"Т.е. 68%", "Т.е. =HYPERLINK(\"http://x\")%"}}},
        Edit{"PercentEmpty", ReportMode::Brief, {{"Т.е. 68%", "Т.е. %"}}},
        Edit{"PercentNotThePoints", ReportMode::Brief, {{"Т.е. 68%", "Т.е. 69%"}}},
        Edit{"PointsNotThePercent", ReportMode::Brief, {{"балов 13 из 19", "балов 14 из 19"}}},
        Edit{"PointsOverflowTheScale", ReportMode::Brief, {{"балов 13 из 19", "балов 9223372036854775807 из 19"}}},
        Edit{"BlocksGiveOtherCorrect", ReportMode::Full, {{"ответили на: 2", "ответили на: 1"}}},
        Edit{"BlocksGiveOtherAnswered", ReportMode::Full, {{"ответить на: 3", "ответить на: 2"}}},
        Edit{"BlocksGiveOtherPoints",
             ReportMode::Full,
             {{"балов 13 из 19 возможных. Т.е. 68%", "балов 12 из 19 возможных. Т.е. 63%"}}},
        Edit{"BlockCreditsOtherThanItsWorth", ReportMode::Full, {{"Зачтено + 3", "Зачтено + 2"}}},
        Edit{"CreditedAlthoughTheWrongAnswerIsChosen",
             ReportMode::Full,
             {{"(не верно)(не выбран)3", "(не верно)(   выбран)3"},
              {"(   верно)(   выбран)4", "(   верно)(не выбран)4"}}},
        Edit{"NotCreditedAlthoughTheRightAnswerIsChosen",
             ReportMode::Full,
             {{"(   верно)(не выбран)a", "(   верно)(   выбран)a"},
              {"(не верно)(   выбран)b", "(не верно)(не выбран)b"}}},
        Edit{"EveryQuestionCorrectButNotEveryPoint",
             ReportMode::Brief,
             {{"ответить на: 3", "ответить на: 4"}, {"ответили на: 2", "ответили на: 4"}}},
        Edit{"NoQuestionCorrectButPoints", ReportMode::Brief, {{"ответили на: 2", "ответили на: 0"}}},
        Edit{"BlockPointsOverflow",
             ReportMode::Full,
             {{"быллы за вопрос - 2", "быллы за вопрос - 9223372036854775807"}}}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// A valid brief report followed by a million empty lines, or by one line of 65<<20 bytes (65 MiB),
// must be refused either way.
TEST(ReportReader, RefusesMoreLinesThanAnyReportHas) {
    const auto test = MakeMixedTest(ReportMode::Brief, "report", false);
    const std::string text = JoinReportEntries(GetReportEntries(*test, "n", "g", "c"));
    EXPECT_THROW(ParseReport(text + std::string(1'000'000, '\n')), ReportSyntaxError);
    EXPECT_THROW(ParseReport(text + std::string(65 << 20, 'x') + "\n"), ReportSyntaxError);
}

TEST(ReportReader, RefusesAFullReportCutShort) {
    const TempDir dir;
    const fs::path path = dir / "report";
    auto test = MakeMixedTest(ReportMode::Full, path, true);
    std::vector<std::string> entries = GetReportEntries(*test, "n", "g", "c");
    // Dropping the last entry removes the fourth question's block, leaving three blocks for the
    // four questions the summary says were asked.
    entries.pop_back();
    EXPECT_THROW(ParseReport(JoinReportEntries(entries)), ReportSyntaxError);
}

} // namespace
} // namespace tirvald
