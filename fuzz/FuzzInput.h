// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald::fuzz {

// The fuzzer's bytes as a list of strings, cut at every 0x00 byte as a scrambled string file
// holds them; the strings themselves never contain one.
inline std::vector<std::string> SplitAtNul(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> strings;
    std::size_t start = 0;
    for (std::size_t end = input.find('\0'); end != std::string_view::npos; end = input.find('\0', start)) {
        strings.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    strings.emplace_back(input.substr(start));
    return strings;
}

} // namespace tirvald::fuzz
