// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemFiles.h"

namespace tirvald::system_files {

// A self-move is skipped; otherwise it would close the handle it then keeps.
Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) {
            Close(m_handle);
        }
        m_handle = other.Release();
    }
    return *this;
}

Handle::~Handle() {
    if (IsOpen()) {
        Close(m_handle);
    }
}

// The -1 left behind stops the destructor from closing what the caller now owns.
int Handle::Release() {
    const int handle = m_handle;
    m_handle = -1;
    return handle;
}

} // namespace tirvald::system_files
