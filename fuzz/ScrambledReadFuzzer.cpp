// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a scrambled string file: the reader must neither crash nor read out of bounds,
// the file reader (header checked before the rest is read) must give what the bytes give in
// memory or refuse the file as too large for a test, and whatever it returns must survive a
// write and a second read unchanged.
#include "files/ScrambledStringFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The input as a file, removed when the fuzzer ends.
struct ScratchFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tirvald-fuzz-" + std::to_string(::getpid()) + ".tst");
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t unterminated = 0;
    const auto strings = tirvald::UnscrambleStrings(bytes, &unterminated);
    for (const auto& text : strings) {
        if (text.find('\0') != std::string::npos) {
            std::abort();
        }
    }
    static const ScratchFile input;
    const std::filesystem::path& file = input.path;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
    // A header that leaves room for more strings than text is refused as too large for a test;
    // anything else the file reader gives must be what the bytes give in memory.
    const tirvald::ScrambledFileContents read = tirvald::ReadScrambledFile(file);
    if (read.problem ? read.problem->Failure() != tirvald::ReadFailure::TooLarge
                     : read.strings.ToStrings() != strings) {
        std::abort();
    }
    tirvald::RandomEngine random(static_cast<tirvald::RandomEngine::result_type>(size));
    const std::string rewritten = tirvald::ScrambleStrings(strings, random);
    if (tirvald::UnscrambleStrings(rewritten, &unterminated) != strings || unterminated != 0) {
        std::abort();
    }
    // Strings that each hold text, as lines do, are never too many for the file reader.
    if (std::none_of(strings.begin(), strings.end(), [](const std::string& text) { return text.empty(); })) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(rewritten.data(), static_cast<std::streamsize>(rewritten.size()));
        const tirvald::ScrambledFileContents again = tirvald::ReadScrambledFile(file);
        if (again.problem || again.strings.ToStrings() != strings) {
            std::abort();
        }
    }
    return 0;
}
