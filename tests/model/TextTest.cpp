// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Text.h"

#include <gtest/gtest.h>

namespace tirvald {
namespace {

// One input and the text NormalizeSpaces must return for it.
struct NormalizeCase {
    std::string text;
    std::string normalized;
};

class NormalizeSpacesTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeSpacesTest, CollapsesSpacesAndTrimsTheEnd) {
    EXPECT_EQ(NormalizeSpaces(GetParam().text), GetParam().normalized);
}

// Only spaces collapse: a run becomes one space, even at the start, and trailing spaces and
// newlines are cut. Tabs, carriage returns and a newline inside the text stay, so "a\t " keeps its
// tab and "a \r" is unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, NormalizeSpacesTest,
                         ::testing::Values(NormalizeCase{"", ""}, NormalizeCase{"   ", ""}, NormalizeCase{"x", "x"},
                                           NormalizeCase{"a   b  ", "a b"}, NormalizeCase{"  a", " a"},
                                           NormalizeCase{"a \n \n", "a"}, NormalizeCase{"x\t  y", "x\t y"},
                                           NormalizeCase{"\n\n \n", ""}, NormalizeCase{"a\nb", "a\nb"},
                                           NormalizeCase{"a \r", "a \r"}, NormalizeCase{"a\t ", "a\t"}));

} // namespace
} // namespace tirvald
