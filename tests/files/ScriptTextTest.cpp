// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptText.h"
#include "TestBuilder.h"
#include "files/ScriptKeywords.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

namespace tirvald {
namespace {

using namespace std::string_view_literals;
using test::ToUtf8;

struct TokenCase {
    std::string chunk;
    std::vector<std::string> tokens;
};

class TokenizeScriptTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizeScriptTest, SplitsAtDelimiters) {
    const auto& [chunk, expected] = GetParam();
    const auto tokens = TokenizeScript(chunk);
    EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chunks, TokenizeScriptTest,
    ::testing::Values(TokenCase{"", {}}, TokenCase{"a<b", {"a", "<", "b"}},
                      TokenCase{std::string("код=1"_cp1251), {std::string("код"_cp1251), "=", "1"}},
                      TokenCase{"<<", {"<", "<"}}, TokenCase{" = ", {" ", "=", " "}}, TokenCase{"  x", {" ", " ", "x"}},
                      TokenCase{"word", {"word"}},
                      // A carriage return belongs to the word before the line feed.
                      TokenCase{std::string("верно\r\n"_cp1251), {std::string("верно\r"_cp1251), "\n"}},
                      TokenCase{"a\tb>c", {"a", "\t", "b", ">", "c"}},
                      TokenCase{std::string("a\0b", 3), {std::string("a\0b", 3)}}));

TEST(TokenizeScriptTest, TokensAreViewsIntoTheChunk) {
    const std::string chunk = "<тест>";
    const auto tokens = TokenizeScript(chunk);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].data(), chunk.data() + 1);
}

// The first of a few bytes, at every place against the sixteen bytes compared in one step and
// the bytes left over after the last such step, among high bytes and other ASCII alike.
TEST(RareBytesTest, FindsTheFirstOfItsBytesWhereverItStands) {
    const RareBytes stops("<>/");
    for (const char filler : {'\xE0', 'a', ' '}) {
        for (std::size_t length = 0; length <= 40; ++length) {
            const std::string nothing(length, filler);
            EXPECT_EQ(stops.FindIn(nothing.data(), nothing.data() + length), nothing.data() + length);
            for (std::size_t place = 0; place < length; ++place) {
                std::string text = nothing;
                text[place] = "<>/"[place % 3];
                if (place + 1 < length) {
                    text[place + 1] = '<'; // a later stop never hides the first
                }
                EXPECT_EQ(stops.FindIn(text.data(), text.data() + length) - text.data(), static_cast<long>(place))
                    << "length " << length << ", stop at " << place << ", filler " << int(filler);
            }
        }
    }
    // Not a byte that merely differs from a stop by its high bit or by one.
    const std::string near = "\xBC\xBE=?.0;";
    EXPECT_EQ(stops.FindIn(near.data(), near.data() + near.size()), near.data() + near.size());
}

TEST(KeywordTest, ComparesWholeTokensByteForByte) {
    EXPECT_TRUE(IsKeyword("тест"_cp1251, "тест"_cp1251));
    EXPECT_FALSE(IsKeyword("Тест"_cp1251, "тест"_cp1251));
    EXPECT_FALSE(IsKeyword("ТЕСТ"_cp1251, "тест"_cp1251));
    EXPECT_FALSE(IsKeyword("тес"_cp1251, "тест"_cp1251));
    EXPECT_FALSE(IsKeyword("тесты"_cp1251, "тест"_cp1251));
    EXPECT_FALSE(IsKeyword("тест\r"_cp1251, "тест"_cp1251));
    // Latin c is not Cyrillic с.
    EXPECT_FALSE(IsKeyword("c"_cp1251, "с"_cp1251));
}

TEST(KeywordOfTest, KnowsEveryKeywordAndNothingElse) {
    for (std::size_t index = 0; index < kKeywordTexts.size(); ++index) {
        EXPECT_EQ(KeywordOf(kKeywordTexts[index]), static_cast<Keyword>(index)) << ToUtf8(kKeywordTexts[index]);
    }
    // Words of a keyword's length and first byte, the two that share both, and near misses.
    EXPECT_EQ(KeywordOf("ответ"_cp1251), Keyword::Answer);
    EXPECT_EQ(KeywordOf("отчет"_cp1251), Keyword::Report);
    EXPECT_EQ(KeywordOf("время"_cp1251), Keyword::Time);
    EXPECT_EQ(KeywordOf("верно"_cp1251), Keyword::Correct);
    for (const std::string_view other :
         {""sv, "отвес"_cp1251, "верба"_cp1251, "Тест"_cp1251, "тест\r"_cp1251, "тес"_cp1251, "/тесты"_cp1251,
          "кодироватьь"_cp1251, "c"sv, "<<"sv, "/"sv, std::string_view("\0", 1)}) {
        EXPECT_EQ(KeywordOf(other), Keyword::None) << ToUtf8(other);
    }
}

TEST(Windows1251LiteralTest, ConvertsRussianLettersAtCompileTime) {
    static_assert("тест"_cp1251 == std::string_view("\xF2\xE5\xF1\xF2", 4));
    static_assert("АЯаяЁё№ 1"_cp1251 == std::string_view("\xC0\xDF\xE0\xFF\xA8\xB8\xB9 1", 9));
    EXPECT_EQ("время"_cp1251.back(), '\xFF');
}

} // namespace
} // namespace tirvald
