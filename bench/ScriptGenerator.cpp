// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptGenerator.h"

#include "files/Windows1251.h"

#include <initializer_list>
#include <string_view>

namespace tirvald::bench {

namespace {

// Cyrillic prose of a realistic length, cut from a fixed sentence so every run is the same.
std::string Text(int seed, std::size_t length) {
    static const std::string prose(
        "Какой из приведенных ниже вариантов правильно описывает поведение программы при обработке данных "_cp1251);
    std::string text;
    while (text.size() < length) {
        // The start within the prose moves with the seed and with what is already taken, so texts
        // differ by question and stay the same between runs: seed 2 on an empty text starts at
        // byte 14.
        const auto from = static_cast<std::size_t>(seed * 7 + static_cast<int>(text.size())) % prose.size();
        // At most the rest of the prose is appended, so a long cut near its end is finished on the
        // next pass.
        text.append(prose, from, length - text.size());
    }
    return text;
}

std::string Line(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (const auto part : parts) {
        line.append(part);
    }
    return line;
}

} // namespace

std::vector<std::string> GenerateScript(int questions, const std::string& reportFile) {
    std::vector<std::string> lines;
    // Each question takes seven lines (header, text, four answers, closing tag); the test's
    // opening and closing tags add two.
    lines.reserve(static_cast<std::size_t>(questions) * 7 + 2);
    lines.push_back(Line({"<тест отчет=подробный файл="_cp1251, reportFile, ">\n"}));
    for (int i = 1; i <= questions; ++i) {
        lines.push_back(Line({"<вопрос код="_cp1251, std::to_string(i), " время=45с баллы=2 тип=один>\n"_cp1251}));
        lines.push_back(Line({Text(i, 90), "\n"}));
        for (int answer = 0; answer < 4; ++answer) {
            // Answer i % 4 is marked right: the first question's second answer, the fourth
            // question's first.
            lines.push_back(Line({answer == i % 4 ? "<ответ верно>"_cp1251 : "<ответ>"_cp1251, Text(i + answer, 28),
                                  "</ответ>\n"_cp1251}));
        }
        lines.push_back(std::string("</вопрос>\n"_cp1251));
    }
    lines.push_back(std::string("</тест>\n"_cp1251));
    return lines;
}

} // namespace tirvald::bench
