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

// A tag that opens a test or a question, as an author writes it in either encoding.
bool HoldsScriptTag(std::string_view bytes) {
    static const std::array<std::string, 4> kTags{"<" + std::string("тест"_cp1251), "<" + std::string("вопрос"_cp1251),
                                                  "<\xD1\x82\xD0\xB5\xD1\x81\xD1\x82",
                                                  "<\xD0\xB2\xD0\xBE\xD0\xBF\xD1\x80\xD0\xBE\xD1\x81"};
    for (const std::string& tag : kTags) {
        if (bytes.find(tag) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

ScriptFileKind ClassifyScriptBytes(std::string_view bytes) {
    const std::vector<std::string> strings = UnscrambleStrings(bytes);
    if (std::any_of(strings.begin(), strings.end(), [](const std::string& text) { return !text.empty(); })) {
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
