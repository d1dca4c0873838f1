// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

namespace tirvald::bench {

// Prints the usual console table, then every figure as a fraction of memcpy over the same
// number of questions in the same run, against the targets the core has to meet.
class MemcpyRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the fractions and growth checks; true when every target is met.
    bool PrintSummary() const;

private:
    // bytes per second by operation and number of questions
    std::map<std::string, std::map<long, double>> m_rates;
    // peak memory per byte of the script file, by operation and number of questions
    std::map<std::string, std::map<long, double>> m_peaks;
};

} // namespace tirvald::bench
