// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TeacherLanguage.h"
#include "i18n/ScriptFindingWords.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tirvald {
namespace {

struct LanguageCase {
    const char* forced;
    QStringList uiLanguages;
    TeacherLanguage expected;
};

void PrintTo(const LanguageCase& row, std::ostream* out) {
    *out << '"' << row.forced << "\" " << row.uiLanguages.join(QLatin1Char(' ')).toStdString();
}

class ChooseTeacherLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(ChooseTeacherLanguageTest, FollowsTheForcedValueThenTheFirstKnownLanguage) {
    const LanguageCase& row = GetParam();
    EXPECT_EQ(ChooseTeacherLanguage(QString::fromUtf8(row.forced), row.uiLanguages), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChooseTeacherLanguageTest,
    testing::Values(LanguageCase{"", {QStringLiteral("ru-RU"), QStringLiteral("ru")}, TeacherLanguage::Russian},
                    LanguageCase{"", {QStringLiteral("ru_RU.UTF-8")}, TeacherLanguage::Russian},
                    LanguageCase{"", {QStringLiteral("RU")}, TeacherLanguage::Russian},
                    LanguageCase{"", {QStringLiteral("en-GB"), QStringLiteral("ru-RU")}, TeacherLanguage::English},
                    // A language with no catalogue gives way to the next that has one, as gettext does.
                    LanguageCase{"", {QStringLiteral("de-DE"), QStringLiteral("ru-RU")}, TeacherLanguage::Russian},
                    LanguageCase{"", {QStringLiteral("rue-UA")}, TeacherLanguage::English},
                    LanguageCase{"", {QStringLiteral("C")}, TeacherLanguage::English},
                    LanguageCase{"", {}, TeacherLanguage::English},
                    LanguageCase{"ru", {QStringLiteral("en-US")}, TeacherLanguage::Russian},
                    LanguageCase{"en", {QStringLiteral("ru-RU")}, TeacherLanguage::English},
                    // An unknown or misspelt value does not silence the locale.
                    LanguageCase{"de", {QStringLiteral("ru-RU")}, TeacherLanguage::Russian},
                    LanguageCase{"RU ", {QStringLiteral("en-US")}, TeacherLanguage::English}));

// The shared catalogue is embedded and found: the words of a finding's line turn Russian, and the
// numbers take decimal commas. Forced, so that the machine's own locale does not matter.
TEST(InstallTeacherLanguageTest, RussianInstallsTheEmbeddedCatalogue) {
    qputenv("TIRVALD_LANG", "ru");
    int argc = 1;
    char name[] = "i18n_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_EQ(InstallTeacherLanguage(application, {QStringLiteral("no-such-catalogue")}), TeacherLanguage::Russian);
    EXPECT_EQ(FindingLabelText(FindingLabel::Error), QStringLiteral("ошибка"));
    EXPECT_EQ(FindingLabelText(FindingLabel::Warning), QStringLiteral("предупреждение"));
    EXPECT_EQ(FindingLabelText(FindingLabel::Note), QStringLiteral("примечание"));
    EXPECT_EQ(TeacherLocale().toString(2.5, 'f', 1), QStringLiteral("2,5"));
    qunsetenv("TIRVALD_LANG");
}

} // namespace
} // namespace tirvald
