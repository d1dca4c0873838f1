// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// Strings one after another in one buffer, each followed by a NUL, as a scrambled string file
// holds them once decoded. They are handed out as views: a script of any size is read into
// memory once and never copied string by string.
class PackedStrings {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = const std::string_view&;

        Iterator() = default;
        Iterator(const char* at, const char* end);

        reference operator*() const { return m_current; }
        pointer operator->() const { return &m_current; }
        Iterator& operator++();
        Iterator operator++(int);
        bool operator==(const Iterator& other) const { return m_current.data() == other.m_current.data(); }

    private:
        std::string_view m_current; // empty with a null data at the end
        const char* m_end = nullptr;
    };

    PackedStrings() = default;
    // The strings in `payload`, where every string ends in a NUL and nothing follows the last
    // one; `owner` keeps the bytes alive as long as any copy of this object.
    PackedStrings(std::string_view payload, std::shared_ptr<const void> owner);
    // A packed copy of `strings`, for strings that come from elsewhere than a file.
    explicit PackedStrings(const std::vector<std::string>& strings);

    Iterator begin() const { return {m_payload.data(), m_payload.data() + m_payload.size()}; }
    Iterator end() const { return {}; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    std::vector<std::string> ToStrings() const;

private:
    std::string_view m_payload;
    std::shared_ptr<const void> m_owner;
    std::size_t m_count = 0;
};

} // namespace tirvald
