// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace tirvald {

// The 64-bit FNV-1a hash of bytes fed in order, whole or in pieces: the same value either way, so a
// file can be hashed block by block while it is read.
class Fnv1aHash {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325ULL;
};

} // namespace tirvald
