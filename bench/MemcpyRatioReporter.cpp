// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemcpyRatioReporter.h"

#include <cctype>
#include <cstdio>

namespace tirvald::bench {

namespace {

struct Target {
    const char* operation;
    double minimumFraction; // of memcpy
};

constexpr Target kTargets[] = {
    {"ReadScrambled", 1.0 / 8}, {"WriteScrambled", 1.0 / 8}, {"Tokenize", 1.0 / 15},
    {"LoadTest", 1.0 / 60},     {"FullReport", 1.0 / 40},    {"CheckProcess", 1.0 / 60},
};

// Peak memory of a whole tool process (`check`, `check --plain`, `pack`), as a multiple of the
// size of the script file it reads.
constexpr const char* kPeakCounter = "peak_per_file_byte";
constexpr double kMaximumPeakPerFileByte = 1.5;

// Throughput at the largest size may drop at most this much below the smallest: no step may
// grow faster than the input.
constexpr double kMaximumSlowdown = 1.5;

} // namespace

void MemcpyRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const auto& run : runs) {
        const auto rate = run.counters.find("bytes_per_second");
        if (run.error_occurred || rate == run.counters.end()) {
            continue;
        }
        // Names look like "BM_Operation/questions" or "BM_Operation/Variant/questions", with
        // "/manual_time" after them for the whole processes.
        const auto name = run.benchmark_name();
        std::size_t slash = name.find('/');
        while (slash != std::string::npos &&
               !(slash + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[slash + 1])))) {
            slash = name.find('/', slash + 1);
        }
        if (slash == std::string::npos) {
            continue;
        }
        const auto operation = name.substr(3, slash - 3);
        const long questions = std::stol(name.substr(slash + 1));
        m_rates[operation][questions] = rate->second.value;
        if (const auto peak = run.counters.find(kPeakCounter); peak != run.counters.end()) {
            m_peaks[operation][questions] = peak->second.value;
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

bool MemcpyRatioReporter::PrintSummary() const {
    bool met = true;
    const auto memcpyRates = m_rates.find("Memcpy");
    if (memcpyRates == m_rates.end()) {
        std::printf("no memcpy reference was measured\n");
        return false;
    }
    // Processor time throughout, so that a loaded machine does not make an operation miss.
    std::printf("\nrates per processor second: this process's for the operations in it, the child's user and "
                "system time for CheckProcess\n");
    std::printf("%-16s %10s %12s %12s %10s  %s\n", "operation", "questions", "MB/s", "of memcpy", "target", "verdict");
    for (const auto& target : kTargets) {
        const auto rates = m_rates.find(target.operation);
        if (rates == m_rates.end()) {
            continue;
        }
        for (const auto& [questions, rate] : rates->second) {
            const double fraction = rate / memcpyRates->second.at(questions);
            const bool ok = fraction >= target.minimumFraction;
            met = met && ok;
            std::printf("%-16s %10ld %12.1f %12.4f %10.4f  %s\n", target.operation, questions, rate / 1e6, fraction,
                        target.minimumFraction, ok ? "ok" : "MISSED");
        }
        const double smallest = rates->second.begin()->second;
        const double largest = rates->second.rbegin()->second;
        const bool linear = smallest / largest <= kMaximumSlowdown;
        met = met && linear;
        std::printf("%-16s growth: %ld questions at %.2fx the time per byte of %ld  %s\n", target.operation,
                    rates->second.rbegin()->first, smallest / largest, rates->second.begin()->first,
                    linear ? "ok" : "MISSED");
    }
    for (const auto& [operation, peaks] : m_peaks) {
        // Below the largest size the fixed memory of a process outweighs the file.
        const auto& [questions, peak] = *peaks.rbegin();
        const bool ok = peak <= kMaximumPeakPerFileByte;
        met = met && ok;
        std::printf("%-16s %10ld peak memory %.2fx the file (at most %.1fx)  %s\n", operation.c_str(), questions, peak,
                    kMaximumPeakPerFileByte, ok ? "ok" : "MISSED");
    }
    return met;
}

} // namespace tirvald::bench
