// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a scrambled string file: the reader must neither crash nor read out of bounds,
// and whatever it returns must survive a write and a second read unchanged.
#include "files/ScrambledStringFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto strings = tirvald::UnscrambleStrings(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& text : strings) {
        if (text.find('\0') != std::string::npos) {
            std::abort();
        }
    }
    tirvald::RandomEngine random(static_cast<tirvald::RandomEngine::result_type>(size));
    if (tirvald::UnscrambleStrings(tirvald::ScrambleStrings(strings, random)) != strings) {
        std::abort();
    }
    return 0;
}
