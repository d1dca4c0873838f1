// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald::testing {

// What a loaded test holds, as plain values that compare and print.
struct LoadedQuestion {
    int code = 0;
    std::string text;
    int timeLimit = 0;
    int points = 0;
    int type = 0;
    std::vector<std::string> answers;
    std::uint32_t correctMask = 0;

    bool operator==(const LoadedQuestion&) const = default;
};

struct LoadedTest {
    int capacity = 0;
    int reportMode = kReportNone;
    std::optional<std::string> reportFile;
    bool scramble = false;
    std::vector<LoadedQuestion> questions;

    bool operator==(const LoadedTest&) const = default;
};

LoadedTest Describe(const CTest& test);

LoadedQuestion Question(int code, std::string_view text, int timeLimit, int points, int type,
                        std::initializer_list<std::string_view> answers, std::uint32_t correctMask);
// A test of the given questions, with no report settings.
LoadedTest TestOf(std::initializer_list<LoadedQuestion> questions);

// The chunks of `script` when every line is one chunk, line feeds left out.
std::vector<std::string> ChunkPerLine(std::string_view script);
std::vector<std::string> Chunks(std::initializer_list<std::string_view> chunks);

// A scrambled script file in the temporary directory, removed again when the object goes.
class ScriptFile {
public:
    explicit ScriptFile(const std::vector<std::string>& chunks);
    ~ScriptFile();
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Windows-1251 bytes as UTF-8, so that failing tests print readable Russian.
std::string ToUtf8(std::string_view windows1251);

void PrintTo(const LoadedQuestion& question, std::ostream* out);
void PrintTo(const LoadedTest& test, std::ostream* out);

} // namespace tirvald::testing
