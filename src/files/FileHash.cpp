// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileHash.h"

namespace tirvald {

// Each byte is XORed in, then multiplied by the FNV prime; unsigned overflow keeps the value
// modulo 2^64.
void Fnv1aHash::Add(std::string_view bytes) {
    std::uint64_t value = m_value;
    for (const char byte : bytes) {
        value = (value ^ static_cast<unsigned char>(byte)) * 0x100000001B3ULL;
    }
    m_value = value;
}

} // namespace tirvald
