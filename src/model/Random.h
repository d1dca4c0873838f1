// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>

namespace tirvald {

// The generator behind the question shuffle and the scrambling keys. Tests seed their own.
using RandomEngine = std::mt19937;

// A generator seeded from the current time in whole seconds, as the program uses it.
RandomEngine ClockSeededEngine();

} // namespace tirvald
