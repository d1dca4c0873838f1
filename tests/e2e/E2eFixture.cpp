// SPDX-License-Identifier: GPL-3.0-or-later
// The core's side of the end-to-end runs: writes the test script that the program is run on, names
// the participant entries to type, and writes the report that the same answers must give.
//   tirvald_e2e_fixture script <path> [S]    the scrambled script, S seconds a question (3 unless
//                                            given); its report goes to "report.txt"
//   tirvald_e2e_fixture entries              name, group and code in UTF-8, one a line
//   tirvald_e2e_fixture expect <script>      report.txt in the current directory, from the core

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
    std::cerr << "usage: " << argv[0] << " script <path> | entries | expect <script>\n";
    return 2;
}
