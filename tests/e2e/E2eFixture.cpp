// SPDX-License-Identifier: GPL-3.0-or-later
// The core's side of the end-to-end runs: writes the test script that the program is run on, names
// the participant entries to type, and writes the report that the same answers must give.
//   tirvald_e2e_fixture script <path> [S]    the scrambled script, S seconds a question (3 unless
//                                            given); its report goes to "report.txt"
//   tirvald_e2e_fixture entries              name, group and code in UTF-8, one a line
//   tirvald_e2e_fixture expect <script>      report.txt in the current directory, from the core
//   tirvald_e2e_fixture timeouts <path>      two questions of 4 s that look unlike; report to "report.txt"
//   tirvald_e2e_fixture long <path>          one question of 600 characters with 20 long answers

#include "files/FileError.h"
#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportFile.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

using namespace tirvald;

namespace {

// Each entry as typed (UTF-8) and as the report holds it (Windows-1251).
struct Entry {
    std::string_view typed;
    std::string_view stored;
};

constexpr Entry kName{"Иванов Иван", "Иванов Иван"_cp1251};
constexpr Entry kGroup{"ИС-21", "ИС-21"_cp1251};
constexpr Entry kCode{"307", "307"_cp1251};

// Three questions alike in all that the report shows, so that the expected report does not depend on
// the order the program shuffled them into. A short time lets the last one run out quickly.
std::vector<std::string> ScriptChunks(const std::string& seconds) {
    std::vector<std::string> chunks{std::string("<тест отчет=подробный файл=report.txt>"_cp1251)};
    std::string question;
    question.append("<вопрос код=7 время="_cp1251).append(seconds).append("с баллы=2 тип=несколько>"_cp1251);
    for (int i = 0; i < 3; ++i) {
        for (const std::string_view line :
             {std::string_view(question), "Какие числа делятся на 2?"_cp1251, "<ответ верно>2</ответ>"_cp1251,
              "<ответ>3</ответ>"_cp1251, "<ответ верно>8</ответ>"_cp1251, "</вопрос>"_cp1251}) {
            chunks.emplace_back(line);
        }
    }
    chunks.emplace_back("</тест>"_cp1251);
    return chunks;
}

// For a press right after a time-out: two questions of four seconds, one short and one of several lines, so
// that a change of question changes much of the window whichever comes first.
std::vector<std::string> TimeOutChunks() {
    return {std::string("<тест отчет=подробный файл=report.txt>"_cp1251),
            std::string("<вопрос код=1 время=4с баллы=1 тип=один>Коротко?<ответ верно>Да</ответ>"
                        "<ответ>Нет</ответ></вопрос>"_cp1251),
            std::string("<вопрос код=2 время=4с баллы=1 тип=один>"_cp1251) + std::string(60, 'W') + ' ' +
                std::string(60, 'W') + ' ' + std::string(60, 'W') + ' ' + std::string(60, 'W') +
                std::string("<ответ верно>Один</ответ><ответ>Два</ответ></вопрос>"_cp1251),
            std::string("</тест>"_cp1251)};
}

// A question of 600 characters with 20 answers of about 150 each, for the layout at several sizes.
std::vector<std::string> LongChunks() {
    const std::string words = std::string("Сколько слов в этом очень длинном вопросе о разном? "_cp1251);
    std::string question =
        std::string("<тест отчет=краткий файл=report.txt><вопрос код=1 время=10м баллы=1 тип=несколько>"_cp1251);
    for (int i = 0; i < 12; ++i) {
        question += words;
    }
    std::vector<std::string> chunks{question};
    for (int answer = 1; answer <= 20; ++answer) {
        std::string text = std::string("<ответ"_cp1251) + std::string(answer == 3 ? " верно>"_cp1251 : ">"_cp1251) +
                           std::to_string(answer) + ". ";
        for (int i = 0; i < 3; ++i) {
            text += words;
        }
        chunks.push_back(text + std::string("</ответ>"_cp1251));
    }
    chunks.emplace_back("</вопрос></тест>"_cp1251);
    return chunks;
}

// What the run does: the first question answered with the middle answer only, the second with the first
// and last, the third left to run out of time.
void TakeTest(CTest& test) {
    for (const std::uint32_t mask : {0b010U, 0b101U}) {
        test.NextOpenQuestion()->SetGivenAnswer(mask);
    }
    while (CQuestion* question = test.NextOpenQuestion()) {
        question->AddElapsed(question->GetRemainingTime());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "script" && (argc == 3 || argc == 4)) {
            WriteScrambledStrings(ScriptChunks(argc == 4 ? argv[3] : "3"), argv[2]);
            return 0;
        }
        if (mode == "timeouts" && argc == 3) {
            WriteScrambledStrings(TimeOutChunks(), argv[2]);
            return 0;
        }
        if (mode == "long" && argc == 3) {
            WriteScrambledStrings(LongChunks(), argv[2]);
            return 0;
        }
        if (mode == "entries" && argc == 2) {
            std::cout << kName.typed << '\n' << kGroup.typed << '\n' << kCode.typed << '\n';
            return 0;
        }
        if (mode == "expect" && argc == 3) {
            const std::unique_ptr<CTest> test = LoadTest(argv[2]);
            if (test == nullptr) {
                std::cerr << "cannot load " << argv[2] << '\n';
                return 1;
            }
            TakeTest(*test);
            WriteReport(*test, kName.stored, kGroup.stored, kCode.stored);
            return 0;
        }
    } catch (const FileError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: " << argv[0] << " script <path> | timeouts <path> | long <path> | entries | expect <script>\n";
    return 2;
}
