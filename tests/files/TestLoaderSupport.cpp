// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestLoaderSupport.h"

#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace tirvald::testing {

// Copies each model getter into plain values, question by question and answer by answer in index
// order, so two loaded tests compare with == and print through PrintTo.
LoadedTest Describe(const CTest& test) {
    LoadedTest loaded{test.GetCapacity(), test.GetReportMode(), test.GetReportFile(), test.GetScramble(), {}};
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        const CQuestion& question = *test.GetQuestion(index);
        LoadedQuestion& described = loaded.questions.emplace_back();
        described.code = question.GetCode();
        described.text = question.GetText();
        described.timeLimit = question.GetTimeLimit();
        described.points = question.GetPoints();
        described.type = question.GetType();
        for (int answer = 0; answer < question.GetAnswerCount(); ++answer) {
            described.answers.push_back(question.GetAnswerText(answer));
        }
        described.correctMask = question.GetCorrectMask();
    }
    return loaded;
}

LoadedQuestion Question(int code, std::string_view text, int timeLimit, int points, int type,
                        std::initializer_list<std::string_view> answers, std::uint32_t correctMask) {
    return LoadedQuestion{code,       std::string(text), timeLimit, points, type, {answers.begin(), answers.end()},
                          correctMask};
}

// The capacity equals the question count, as in the tests the loader builds: the worked example
// with two questions loads with capacity 2.
LoadedTest TestOf(std::initializer_list<LoadedQuestion> questions) {
    return LoadedTest{static_cast<int>(questions.size()), kReportNone, std::nullopt, false, questions};
}

// Splits at each line feed: "a\n\nb\n" gives "a", "" and "b"; a final line feed adds no empty
// chunk, and a last line without one is still taken whole, because find returns npos and substr
// keeps the rest.
std::vector<std::string> ChunkPerLine(std::string_view script) {
    std::vector<std::string> chunks;
    while (!script.empty()) {
        const auto lineEnd = script.find('\n');
        chunks.emplace_back(script.substr(0, lineEnd));
        script.remove_prefix(lineEnd == std::string_view::npos ? script.size() : lineEnd + 1);
    }
    return chunks;
}

std::vector<std::string> Chunks(std::initializer_list<std::string_view> chunks) {
    return {chunks.begin(), chunks.end()};
}

ScriptFile::ScriptFile(const std::vector<std::string>& chunks) {
    // Test processes may run side by side: a random name keeps their files apart.
    std::random_device entropy;
    // Two draws from random_device go into the name, and a third seeds the engine that scrambles
    // the strings.
    m_path = std::filesystem::temp_directory_path() /
             ("tirvald-loader-" + std::to_string(entropy()) + std::to_string(entropy()) + ".tst");
    RandomEngine random(entropy());
    std::ofstream file(m_path, std::ios::binary);
    file << ScrambleStrings(chunks, random);
    // A failed write throws rather than leaving a test to load a partial file.
    if (!file.flush()) {
        throw std::runtime_error("cannot write the script file " + m_path.string());
    }
}

// The error_code overload keeps removal from throwing inside a destructor; a file that is already
// gone is ignored.
ScriptFile::~ScriptFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

std::string ToUtf8(std::string_view windows1251) {
    return Windows1251ToUtf8(windows1251);
}

void PrintTo(const LoadedQuestion& question, std::ostream* out) {
    *out << "{code " << question.code << ", text " << '"' << ToUtf8(question.text) << '"' << ", time "
         << question.timeLimit << ", points " << question.points << ", type " << question.type << ", answers [";
    for (const auto& answer : question.answers) {
        *out << '"' << ToUtf8(answer) << "\" ";
    }
    *out << "], mask " << question.correctMask << '}';
}

// An absent report file prints as none, a present one quoted and converted to UTF-8.
void PrintTo(const LoadedTest& test, std::ostream* out) {
    *out << "{capacity " << test.capacity << ", report " << test.reportMode << ", file "
         << (test.reportFile ? '"' + ToUtf8(*test.reportFile) + '"' : std::string("none")) << ", scramble "
         << test.scramble << ", questions:";
    for (const auto& question : test.questions) {
        *out << "\n  ";
        PrintTo(question, out);
    }
    *out << '}';
}

} // namespace tirvald::testing
