// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the core on generated scripts of 1,000 to 100,000 questions, with memcpy over
// the same bytes as the reference. Run: build/default/bench/tirvald-bench
#include "MemcpyRatioReporter.h"
#include "ScriptGenerator.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptText.h"
#include "files/TestLoader.h"
#include "results/ReportFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>

namespace tirvald::bench {
namespace {

namespace fs = std::filesystem;

const fs::path& WorkDirectory() {
    static const fs::path directory = [] {
        auto path = fs::temp_directory_path() / "tirvald-bench";
        fs::create_directories(path);
        return path;
    }();
    return directory;
}

// One generated script per size, kept for the whole run: its chunks and its file.
struct Fixture {
    std::vector<std::string> chunks;
    fs::path scriptFile;
    fs::path reportFile;
    std::size_t fileSize = 0;
};

const Fixture& FixtureFor(int questions) {
    static std::map<int, Fixture> fixtures;
    auto [entry, created] = fixtures.try_emplace(questions);
    Fixture& fixture = entry->second;
    if (created) {
        const auto name = std::to_string(questions);
        fixture.reportFile = WorkDirectory() / ("report-" + name + ".txt");
        fixture.scriptFile = WorkDirectory() / ("script-" + name + ".tst");
        fixture.chunks = GenerateScript(questions, fixture.reportFile.string());
        RandomEngine random(1);
        WriteScrambledStrings(fixture.chunks, fixture.scriptFile, random);
        fixture.fileSize = fs::file_size(fixture.scriptFile);
    }
    return fixture;
}

int Questions(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void SetBytes(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
}

// The reference: memcpy of the script's bytes from and to memory, not cache. Each copy moves on
// through regions far larger than any cache, as the operations measured here meet fresh data;
// copying one hot buffer again and again would measure the cache instead.
void BM_Memcpy(benchmark::State& state) {
    constexpr std::size_t kRegion = std::size_t{256} << 20;
    const auto size = FixtureFor(Questions(state)).fileSize;
    const std::string source(kRegion + size, 'x');
    std::string target(kRegion + size, '\0');
    std::size_t offset = 0;
    for (auto _ : state) {
        std::memcpy(target.data() + offset, source.data() + offset, size);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        offset = (offset + size) % kRegion;
    }
    SetBytes(state, size);
}

void BM_ReadScrambled(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    for (auto _ : state) {
        auto strings = ReadScrambledStrings(fixture.scriptFile);
        benchmark::DoNotOptimize(strings.data());
        // Releasing the strings is their owner's business later on, not part of the read.
        state.PauseTiming();
        strings = {};
        state.ResumeTiming();
    }
    SetBytes(state, fixture.fileSize);
}

void BM_WriteScrambled(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    const auto target = WorkDirectory() / "written.tst";
    RandomEngine random(2);
    for (auto _ : state) {
        WriteScrambledStrings(fixture.chunks, target, random);
    }
    SetBytes(state, fixture.fileSize);
}

void BM_Tokenize(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    std::size_t bytes = 0;
    for (const auto& chunk : fixture.chunks) {
        bytes += chunk.size();
    }
    // The tokenizer as the loader runs it: views handed to a visitor, nothing allocated.
    for (auto _ : state) {
        std::size_t tokens = 0;
        for (const auto& chunk : fixture.chunks) {
            ForEachToken(chunk, [&tokens](std::string_view token) { tokens += token.size(); });
        }
        benchmark::DoNotOptimize(tokens);
    }
    SetBytes(state, bytes);
}

void BM_LoadTest(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    for (auto _ : state) {
        auto test = LoadTest(fixture.scriptFile);
        if (!test) {
            state.SkipWithError("the generated script was rejected");
            return;
        }
        benchmark::DoNotOptimize(test.get());
    }
    SetBytes(state, fixture.fileSize);
}

void BM_FullReport(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    auto test = LoadTest(fixture.scriptFile);
    if (!test) {
        state.SkipWithError("the generated script was rejected");
        return;
    }
    // Answer every other question, half of them correctly, so all kinds of blocks appear.
    for (int i = 0; i < test->GetQuestionCount(); i += 2) {
        auto* question = test->GetQuestion(i);
        question->SetGivenAnswer(i % 4 == 0 ? question->GetCorrectMask() : 0);
    }
    for (auto _ : state) {
        WriteReport(*test, "Петров П.П.", "ИС-21", "7");
    }
    SetBytes(state, static_cast<std::size_t>(fs::file_size(fixture.reportFile)));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_ReadScrambled)->Apply(Sizes);
BENCHMARK(BM_WriteScrambled)->Apply(Sizes);
BENCHMARK(BM_Tokenize)->Apply(Sizes);
BENCHMARK(BM_LoadTest)->Apply(Sizes);
BENCHMARK(BM_FullReport)->Apply(Sizes);

} // namespace
} // namespace tirvald::bench

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that every iteration measures the code rather than
    // the system handing the same pages back again (slow in sandboxes).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    tirvald::bench::MemcpyRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintSummary() ? 0 : 1;
}
