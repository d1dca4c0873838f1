// SPDX-License-Identifier: GPL-3.0-or-later
// Export then import gives the same test back, for thousands of generated scripts whose texts
// hold every character GIFT gives a meaning.
#include "BankScript.h"
#include "BankWords.h"
#include "QuestionBank.h"
#include "TestBuilder.h"

#include "files/TestLoader.h"
#include "files/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald::bank {
namespace {

using Random = std::mt19937_64;

// Words as a loaded test's texts may hold them (no angle bracket, no "/тест" word), most of them
// GIFT syntax in some place.
const std::vector<std::string_view> kWords = {
    "Сколько", "будет", "2+2?", "{x}",        "{",       "}",      "~",       "=",    "=a",    "~b",   "#",
    "#3:1",    ":",     "::",   "%",          "%25%нет", "%abc%",  "%50%",    "\\",   "\\n",   "a\\",  "/",
    "//",      "a/b",   "-",    "$CATEGORY:", "$",       "[html]", "[plain]", "T",    "FALSE", "тест", "верно",
    "не",      "и/или", "ё",    "«»",         "№",       "—",      "&amp;",   "_____"};

template <typename T> const T& Pick(Random& random, const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

int Between(Random& random, int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
}

std::string Text(Random& random) {
    std::string text;
    for (int word = Between(random, 0, 4); word > 0; --word) {
        text += (text.empty() ? "" : " ") + std::string(Pick(random, kWords));
    }
    return text;
}

// A readable script, UTF-8: test settings, then questions of one or several answers or of no type,
// with their values anywhere the loader takes them.
std::string Script(Random& random) {
    std::string script = "<тест";
    script += std::vector<std::string>{"", " отчет=нет", " отчет=краткий", " отчет=подробный"}[Between(random, 0, 3)];
    script += Between(random, 0, 1) ? " файл=" + std::string(Between(random, 0, 1) ? "r.txt" : "отчёт.txt") : "";
    script += Between(random, 0, 1) ? " кодировать" : "";
    script += ">\n";
    for (int question = Between(random, 0, 5); question > 0; --question) {
        const int kind = Between(random, 0, 2);
        const int answers = Between(random, 1, 6);
        const int onlyRight = Between(random, 0, answers - 1);
        script += "<вопрос код=" + std::to_string(Between(random, -3, 40) | 1) +
                  " время=" + std::to_string(Between(random, 1, 300)) + (Between(random, 0, 1) ? "с" : "м") +
                  " баллы=" + std::to_string(Between(random, -2, 5) | 4) +
                  std::vector<std::string>{" тип=один", " тип=несколько", ""}[kind] + ">\n" + Text(random) + "\n";
        bool anyRight = false;
        for (int answer = 0; answer < answers; ++answer) {
            // One answer: exactly one right; otherwise any that are, at least one.
            bool right = kind == 0 ? answer == onlyRight : Between(random, 0, 1) == 1;
            right = right || (kind != 0 && answer == answers - 1 && !anyRight);
            anyRight = anyRight || right;
            script += std::string(right ? "<ответ верно>" : "<ответ>") + Text(random) + "</ответ>\n";
        }
        script += "</вопрос>\n";
    }
    return script + "</тест>\n";
}

LoadOutcome Load(const std::string& utf8) {
    return LoadTestWithDiagnostics(std::vector<std::string>{Utf8ToWindows1251(utf8)});
}

TEST(ExportThenImport, GivesTheSameTestForGeneratedScripts) {
    Random random(25);
    for (int run = 0; run < 3000; ++run) {
        const std::string script = Script(random);
        const LoadOutcome original = Load(script);
        ASSERT_TRUE(original.test) << script;
        std::vector<BankQuestion> questions;
        for (int index = 0; index < original.test->GetQuestionCount(); ++index) {
            questions.push_back(BankQuestionOf(*original.test->GetQuestion(index)));
        }
        const std::string gift = WriteGift(TestAttributesOf(*original.test), questions);
        const QuestionBank bank = ReadGift(gift);
        // The one word a bank reader has for an exported script: a question of one answer.
        const auto lone = std::count_if(questions.begin(), questions.end(),
                                        [](const BankQuestion& question) { return question.answers.size() == 1; });
        ASSERT_EQ(bank.messages.size(), static_cast<std::size_t>(lone)) << gift;
        for (const BankMessage& message : bank.messages) {
            ASSERT_EQ(message.kind, BankMessageKind::LoneAnswer) << MessageText(message) << "\n" << gift;
        }
        const ImportedScript imported = ScriptOfBank(bank, {});
        ASSERT_TRUE(imported.messages.empty()) << MessageText(imported.messages[0]) << "\n" << gift;
        ASSERT_FALSE(ReadBackProblem(imported)) << gift;
        const LoadOutcome back = Load(imported.Text());
        ASSERT_TRUE(back.test) << imported.Text();
        ASSERT_EQ(test::Describe(*back.test), test::Describe(*original.test)) << script << "\n" << gift;
    }
}

} // namespace
} // namespace tirvald::bank
