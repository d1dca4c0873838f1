// Arbitrary strings written as a scrambled string file must read back unchanged. The input is
// cut into strings at every 0x00 byte; the strings themselves never hold one.
#include "files/ScrambledStringFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> strings;
    std::size_t start = 0;
    for (std::size_t end = input.find('\0'); end != std::string_view::npos; end = input.find('\0', start)) {
        strings.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    strings.emplace_back(input.substr(start));

    tirvald::RandomEngine random(static_cast<tirvald::RandomEngine::result_type>(size * 2654435761u));
    const auto bytes = tirvald::ScrambleStrings(strings, random);
    if (tirvald::UnscrambleStrings(bytes) != strings) {
        std::abort();
    }
    return 0;
}
