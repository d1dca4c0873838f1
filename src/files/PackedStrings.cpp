// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/PackedStrings.h"

#include <cstring>

namespace tirvald {

namespace {

// Gives the string that starts at `at`, up to its NUL; at `end` it gives an empty view with null
// data, which is what end() holds, so iteration stops there.
std::string_view StringAt(const char* at, const char* end) {
    if (at == end) {
        return {};
    }
    const auto* terminator = static_cast<const char*>(std::memchr(at, '\0', static_cast<std::size_t>(end - at)));
    return {at, static_cast<std::size_t>(terminator - at)};
}

// Strings are short next to a whole file: one search per terminator beats a look at every byte.
std::size_t CountTerminators(std::string_view payload) {
    std::size_t count = 0;
    const char* const end = payload.data() + payload.size();
    // Counts only NUL-ended strings: for "a\0b\0" the loop stops at end after two, and for "a\0b"
    // the missing terminator breaks before the second count.
    for (const char* at = payload.data(); at != end; ++count) {
        const auto* terminator = static_cast<const char*>(std::memchr(at, '\0', static_cast<std::size_t>(end - at)));
        if (terminator == nullptr) {
            break;
        }
        at = terminator + 1;
    }
    return count;
}

} // namespace

PackedStrings::Iterator::Iterator(const char* at, const char* end)
    : m_current(StringAt(at, end))
    , m_end(end) {}

PackedStrings::Iterator& PackedStrings::Iterator::operator++() {
    // Skips the string and its NUL; after the last string this lands exactly on m_end, which gives
    // the end iterator.
    m_current = StringAt(m_current.data() + m_current.size() + 1, m_end);
    return *this;
}

PackedStrings::Iterator PackedStrings::Iterator::operator++(int) {
    Iterator before = *this;
    ++*this;
    return before;
}

PackedStrings::PackedStrings(std::string_view payload, std::shared_ptr<const void> owner)
    : m_payload(payload)
    , m_owner(std::move(owner))
    , m_count(CountTerminators(payload)) {}

PackedStrings::PackedStrings(const std::vector<std::string>& strings) {
    auto bytes = std::make_shared<std::string>();
    for (const auto& text : strings) {
        bytes->append(text).push_back('\0');
    }
    *this = PackedStrings(*bytes, bytes);
}

std::vector<std::string> PackedStrings::ToStrings() const {
    return {begin(), end()};
}

} // namespace tirvald
