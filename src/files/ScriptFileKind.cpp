// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptFileKind.h"

#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace tirvald {

namespace {

// Far beyond any script; a larger file is no script of either kind.
constexpr std::uintmax_t kLargestScript = std::uintmax_t{64} << 20;

// The words that open a test or a question, in Windows-1251 and in UTF-8 (this source's own).
constexpr std::string_view kTestCp1251 = "тест"_cp1251;
constexpr std::string_view kQuestionCp1251 = "вопрос"_cp1251;
constexpr std::array<std::string_view, 4> kOpeningWords{kTestCp1251, kQuestionCp1251, "тест", "вопрос"};

// A tag that opens a test or a question, as an author writes it in either encoding.
bool HoldsScriptTag(std::string_view bytes) {
    for (const std::string_view word : kOpeningWords) {
        for (auto at = bytes.find(word, 1); at != std::string_view::npos; at = bytes.find(word, at + 1)) {
            if (bytes[at - 1] == '<') {
                return true;
            }
        }
    }
    return false;
}

} // namespace

ScriptFileKind ClassifyScriptBytes(std::string_view bytes) {
    if (HoldsNonEmptyString(bytes)) {
        return ScriptFileKind::Packed;
    }
    return HoldsScriptTag(bytes) ? ScriptFileKind::Readable : ScriptFileKind::Other;
}

ScriptFileKind ClassifyScriptFile(const std::filesystem::path& path) {
    std::error_code error;
    // Only a regular file: a FIFO or a device would block or never end.
    if (!std::filesystem::is_regular_file(path, error)) {
        return ScriptFileKind::Other;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestScript) {
        return ScriptFileKind::Other;
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        return ScriptFileKind::Other;
    }
    return ClassifyScriptBytes(bytes);
}

} // namespace tirvald
