// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TeacherLanguage.h"
#include "i18n/FileWords.h"
#include "i18n/ScriptFindingWords.h"
#include "i18n/SittingWords.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>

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

// A program's start in the teacher's language `forced` ("en" or "ru"), for the words' functions.
class InLanguage {
public:
    explicit InLanguage(const char* forced) {
        qputenv("TIRVALD_LANG", forced);
        m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
        InstallTeacherLanguage(*m_application, {});
        qunsetenv("TIRVALD_LANG");
    }

private:
    int m_argc = 1;
    char m_name[11] = "i18n_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

struct CountCase {
    std::uint64_t bytes;
    const char* russian;
};

void PrintTo(const CountCase& row, std::ostream* out) {
    *out << row.bytes;
}

class PluralFormTest : public testing::TestWithParam<CountCase> {};

// A figure takes the Russian form its last two digits ask for, however large it is; English keeps
// its one form, as it always wrote it.
TEST_P(PluralFormTest, FollowsTheCountInRussianAndLeavesEnglishAsItWas) {
    const CountCase& row = GetParam();
    ReadProblem problem{ReadProblemKind::OverLimit};
    problem.file = FileKind::Report;
    problem.limit = row.bytes;
    const std::string figure = std::to_string(row.bytes);
    {
        const InLanguage english("en");
        EXPECT_EQ(ReadProblemText(problem).toStdString(), "larger than " + figure + " bytes: not a report");
    }
    const InLanguage russian("ru");
    EXPECT_EQ(ReadProblemText(problem).toStdString(), "больше " + figure + " " + row.russian + ": не отчёт");
}

INSTANTIATE_TEST_SUITE_P(Counts, PluralFormTest,
                         testing::Values(CountCase{1, "байта"}, CountCase{2, "байт"}, CountCase{5, "байт"},
                                         CountCase{11, "байт"}, CountCase{21, "байта"}, CountCase{22, "байт"},
                                         CountCase{25, "байт"}, CountCase{111, "байт"}, CountCase{1021, "байта"},
                                         CountCase{1000000000011, "байт"}, CountCase{1000000000021, "байта"}));

struct SystemErrorCase {
    const char* name;
    int error;
    const char* russian; // nullptr: the number around the system's words
};

void PrintTo(const SystemErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class SystemErrorTest : public testing::TestWithParam<SystemErrorCase> {};

// Every error a file operation gives has Russian words, beyond the common few; one that has none
// gives its number around the system's words. English keeps the system's words, whatever they are.
TEST_P(SystemErrorTest, IsRussianOrNumberedAndEnglishKeepsTheSystemsWords) {
    const SystemErrorCase& row = GetParam();
    const std::string system = "the system's own words";
    {
        const InLanguage english("en");
        EXPECT_EQ(SystemErrorText(row.error, system).toStdString(), system);
    }
    const InLanguage russian("ru");
    const std::string expected =
        row.russian != nullptr ? row.russian : "системная ошибка " + std::to_string(row.error) + " (" + system + ")";
    EXPECT_EQ(SystemErrorText(row.error, system).toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(Errors, SystemErrorTest,
                         testing::Values(SystemErrorCase{"Common", EACCES, "Отказано в доступе"},
                                         SystemErrorCase{"Exists", EEXIST, "Файл существует"},
                                         SystemErrorCase{"CrossDevice", EXDEV, "Неверная ссылка между устройствами"},
                                         SystemErrorCase{"NotConnected", ENOTCONN,
                                                         "Конечная точка передачи не подключена"},
                                         SystemErrorCase{"NoLocks", ENOLCK, "Нет доступных блокировок"},
                                         SystemErrorCase{"Unnamed", 4242, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session's reasons and the file errors of outputs: English as the session and the participant's
// message have them, Russian in the teacher's language.
TEST(SessionWordsTest, AreTheSameEnglishAndRussianInTheTeachersLanguage) {
    const FileError denied(FileErrorCause::AccessDenied, "\xCE\xF2\xF7\xE5\xF2.txt"); // "Отчет.txt"
    {
        const InLanguage english("en");
        EXPECT_EQ(FileErrorText(denied).toStdString(), "Access to Отчет.txt was denied.");
        EXPECT_EQ(JournalProblemText(JournalProblem::DamagedRecord, 7).toStdString(), "record 7 is damaged");
        EXPECT_EQ(RestoreProblemText(RestoreProblem::ScriptDiffers).toStdString(),
                  "the script is not the one the sitting took: its bytes differ");
    }
    const InLanguage russian("ru");
    EXPECT_EQ(FileErrorText(denied).toStdString(), "Нет доступа к «Отчет.txt».");
    EXPECT_EQ(JournalProblemText(JournalProblem::DamagedRecord, 7).toStdString(), "запись 7 журнала повреждена");
    // A listing for programs keeps the English words under any language.
    EXPECT_EQ(JournalProblemText(JournalProblem::NoJournal, 0, Wording::English).toStdString(), "no journal");
    EXPECT_EQ(JournalProblemText(JournalProblem::NoJournal, 0).toStdString(), "журнала нет");
}

} // namespace
} // namespace tirvald
