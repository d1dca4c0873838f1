// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Random.h"

#include <chrono>

namespace tirvald {

// The count of seconds is converted to the engine's 32-bit result type, so the seed repeats within
// the same second.
RandomEngine ClockSeededEngine() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return RandomEngine(static_cast<RandomEngine::result_type>(seconds.count()));
}

} // namespace tirvald
