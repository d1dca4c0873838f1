// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcodec/Windows1251Text.h"

#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tirvald {
namespace {

struct EncodeCase {
    const char* name;
    QString text;
    std::string bytes;  // what EncodeWindows1251 gives: everything before the first failure
    qsizetype failedAt; // -1: every character has a byte
    char32_t failedCharacter;
    std::string substituted; // what ToWindows1251 gives: "?" for each character without a byte
};

void PrintTo(const EncodeCase& row, std::ostream* out) {
    *out << row.name;
}

class Windows1251Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Windows1251Encode, StopsAtTheFirstCharacterWithoutAByteOrSubstitutesIt) {
    const EncodeCase& row = GetParam();
    const Windows1251Encoding encoding = EncodeWindows1251(row.text);
    EXPECT_EQ(encoding.bytes, row.bytes);
    EXPECT_EQ(encoding.complete, row.failedAt < 0);
    EXPECT_EQ(encoding.failedAt, row.failedAt);
    EXPECT_EQ(encoding.failedCharacter, row.failedCharacter);
    EXPECT_EQ(ToWindows1251(row.text), row.substituted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Windows1251Encode,
    ::testing::Values(EncodeCase{"empty", QString(), "", -1, 0, ""},
                      EncodeCase{"russian", QStringLiteral(u"тест №1"),
                                 "\xF2\xE5\xF1\xF2 \xB9"
                                 "1",
                                 -1, 0,
                                 "\xF2\xE5\xF1\xF2 \xB9"
                                 "1"},
                      // A character outside the plane takes two UTF-16 units but is one character, one "?".
                      EncodeCase{"surrogate pair", QStringLiteral(u"a\U0001F600b\u4E2D"), "a", 1, 0x1F600, "a?b?"},
                      EncodeCase{"lone surrogate", QStringLiteral(u"x") + QChar(0xD800) + QStringLiteral(u"y"), "x", 1,
                                 0xD800, "x?y"},
                      EncodeCase{"han after letters", QStringLiteral(u"ab\u4E2D"), "ab", 2, 0x4E2D, "ab?"}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The edge converts as the core does, byte for byte: one table of the code page everywhere.
TEST(Windows1251Decode, EveryByteComesBackAsItWentAndAsTheCoreReadsIt) {
    EXPECT_EQ(FromWindows1251("\xF2\xE5\xF1\xF2 \xB9"
                              "1"),
              QStringLiteral(u"тест №1"));
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const QString text = FromWindows1251(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text.toStdString(), Windows1251ToUtf8(all));
    EXPECT_EQ(ToWindows1251(text), all);
    EXPECT_EQ(EncodeWindows1251(text).bytes, all);
}

} // namespace
} // namespace tirvald
