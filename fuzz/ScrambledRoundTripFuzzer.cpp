// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary strings written as a scrambled string file must read back unchanged. The input is
// cut into strings at every 0x00 byte; the strings themselves never hold one.
#include "FuzzInput.h"
#include "files/ScrambledStringFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto strings = tirvald::fuzz::SplitAtNul(data, size);

    tirvald::RandomEngine random(static_cast<tirvald::RandomEngine::result_type>(size * 2654435761u));
    const auto bytes = tirvald::ScrambleStrings(strings, random);
    if (tirvald::UnscrambleStrings(bytes) != strings) {
        std::abort();
    }
    return 0;
}
