// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the core on generated scripts of 1,000 to 100,000 questions, with memcpy over
// the same bytes as the reference. Run: build/default/bench/tirvald-bench
// TIRVALD_BENCH_TOOL=PATH runs another build of tirvald-tool in the whole-process figures.
#include "MemcpyRatioReporter.h"
#include "ScriptGenerator.h"

#include "files/ScrambledStringFile.h"
#include "files/ScriptLint.h"
#include "files/ScriptText.h"
#include "files/TestLoader.h"
#include "files/Windows1251.h"
#include "results/ReportFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The same script as an author writes it, in one encoding.
struct ReadableFixture {
    fs::path file;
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

enum class Encoding { Utf8, Cp1251 };

const ReadableFixture& ReadableFixtureFor(int questions, Encoding encoding) {
    static std::map<std::pair<int, Encoding>, ReadableFixture> fixtures;
    auto [entry, created] = fixtures.try_emplace({questions, encoding});
    ReadableFixture& fixture = entry->second;
    if (created) {
        std::string text;
        for (const auto& chunk : FixtureFor(questions).chunks) {
            text += chunk;
        }
        if (encoding == Encoding::Utf8) {
            text = Windows1251ToUtf8(text);
        }
        fixture.file = WorkDirectory() / ("script-" + std::to_string(questions) +
                                          (encoding == Encoding::Utf8 ? "-utf8.txt" : "-cp1251.txt"));
        std::ofstream(fixture.file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        fixture.fileSize = fs::file_size(fixture.file);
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

// An author's look at a script already in memory, as an editor takes it again after each edit:
// the load with the lint listening, every finding included.
void BM_ReviewScript(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    const PackedStrings chunks(fixture.chunks);
    for (auto _ : state) {
        const ScriptReview review = ReviewScript(chunks);
        if (!review.outcome.test) {
            state.SkipWithError("the generated script was rejected");
            return;
        }
        benchmark::DoNotOptimize(review.findings.data());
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

// Runs of the tool as a whole process. Linux hands a process's peak memory on through fork and
// exec, so children of this process, which holds hundreds of megabytes of fixtures and copy
// regions, would all seem that large: a small launcher forked before anything is allocated
// starts them instead and reports each run's time and peak memory through pipes.
class ProcessLauncher {
public:
    struct Result {
        bool succeeded = false;
        double processorSeconds = 0; // the child's user and system time, as memcpy's is measured
        long peakBytes = 0;
    };

    static ProcessLauncher& Instance() {
        static ProcessLauncher launcher;
        return launcher;
    }

    // Runs `tool arguments...` with its output discarded.
    Result Run(const std::string& tool, const std::vector<std::string>& arguments) {
        std::string request = tool + '\n';
        for (const auto& argument : arguments) {
            request += argument + '\n';
        }
        request += '\n'; // an empty line ends the request
        Result result;
        if (write(m_requests, request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
            read(m_results, &result, sizeof result) != static_cast<ssize_t>(sizeof result)) {
            return {};
        }
        return result;
    }

private:
    ProcessLauncher() {
        int requests[2];
        int results[2];
        if (pipe(requests) != 0 || pipe(results) != 0) {
            std::abort();
        }
        if (fork() == 0) {
            close(requests[1]);
            close(results[0]);
            Serve(fdopen(requests[0], "r"), results[1]);
        }
        close(requests[0]);
        close(results[1]);
        m_requests = requests[1];
        m_results = results[0];
    }

    [[noreturn]] static void Serve(FILE* requests, int results) {
        constexpr std::size_t kLongestLine = 4096;
        std::vector<std::string> request;
        char line[kLongestLine];
        while (std::fgets(line, sizeof line, requests)) {
            line[std::strcspn(line, "\n")] = '\0';
            if (line[0] != '\0') {
                request.emplace_back(line);
                continue;
            }
            std::vector<char*> argv;
            for (auto& word : request) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            Result result;
            if (const pid_t child = fork(); child == 0) {
                const int null = open("/dev/null", O_WRONLY);
                dup2(null, 1);
                execv(argv[0], argv.data());
                _exit(127);
            } else {
                int status = 0;
                rusage usage{};
                result.succeeded =
                    wait4(child, &status, 0, &usage) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
                const auto seconds = [](const timeval& time) {
                    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
                };
                result.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
                result.peakBytes = usage.ru_maxrss * 1024L;
            }
            if (write(results, &result, sizeof result) != static_cast<ssize_t>(sizeof result)) {
                break;
            }
            request.clear();
        }
        _exit(0);
    }

    int m_requests = -1;
    int m_results = -1;
};

// The tool under test: another build, for a comparison in the same run, may stand in for this one.
std::string ToolPath() {
#ifdef TIRVALD_TOOL_PATH
    const char* const otherTool = std::getenv("TIRVALD_BENCH_TOOL");
    return otherTool ? otherTool : TIRVALD_TOOL_PATH;
#else
    return {};
#endif
}

// Runs the tool with `arguments` as a whole process each iteration, timed by its processor time,
// and reports its peak memory as a multiple of `fileSize`.
void MeasureToolProcess(benchmark::State& state, const std::vector<std::string>& arguments, std::size_t fileSize) {
    const std::string tool = ToolPath();
    if (tool.empty()) {
        state.SkipWithError("the tool is not built");
        return;
    }
    long peakBytes = 0;
    for (auto _ : state) {
        const auto run = ProcessLauncher::Instance().Run(tool, arguments);
        if (!run.succeeded) {
            state.SkipWithError("tirvald-tool did not run to success");
            break;
        }
        state.SetIterationTime(run.processorSeconds);
        peakBytes = std::max(peakBytes, run.peakBytes);
    }
    state.counters["peak_per_file_byte"] = static_cast<double>(peakBytes) / static_cast<double>(fileSize);
    SetBytes(state, fileSize);
}

// `tirvald-tool check` on the script file as a whole process, from start to exit, as an author
// runs it: reading, decoding, loading and the summary, with the start of the process and the
// first touch of all the memory it takes. Its time is the processor time the process used (user
// and system), as memcpy's is: wall time would count the other processes of a loaded machine.
// Also its peak memory, as a multiple of the file.
void BM_CheckProcess(benchmark::State& state) {
    const auto& fixture = FixtureFor(Questions(state));
    MeasureToolProcess(state, {"check", fixture.scriptFile.string()}, fixture.fileSize);
}

const char* EncodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "utf-8" : "cp1251";
}

// `check --plain` and `pack` on the script as its author wrote it, in each encoding, as whole
// processes: their peak memory is held to the same multiple of the readable file.
void BM_CheckPlainProcess(benchmark::State& state, Encoding encoding) {
    const auto& fixture = ReadableFixtureFor(Questions(state), encoding);
    MeasureToolProcess(state, {"check", "--plain", "--encoding", EncodingName(encoding), fixture.file.string()},
                       fixture.fileSize);
}

void BM_PackProcess(benchmark::State& state, Encoding encoding) {
    const auto& fixture = ReadableFixtureFor(Questions(state), encoding);
    MeasureToolProcess(state,
                       {"pack", "--encoding", EncodingName(encoding), fixture.file.string(),
                        (WorkDirectory() / "packed.tst").string()},
                       fixture.fileSize);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_ReadScrambled)->Apply(Sizes);
BENCHMARK(BM_WriteScrambled)->Apply(Sizes);
BENCHMARK(BM_Tokenize)->Apply(Sizes);
BENCHMARK(BM_LoadTest)->Apply(Sizes);
BENCHMARK(BM_ReviewScript)->Apply(Sizes);
BENCHMARK(BM_FullReport)->Apply(Sizes);
BENCHMARK(BM_CheckProcess)->Apply(Sizes)->UseManualTime();
BENCHMARK_CAPTURE(BM_CheckPlainProcess, Utf8, Encoding::Utf8)->Apply(Sizes)->UseManualTime();
BENCHMARK_CAPTURE(BM_CheckPlainProcess, Cp1251, Encoding::Cp1251)->Apply(Sizes)->UseManualTime();
BENCHMARK_CAPTURE(BM_PackProcess, Utf8, Encoding::Utf8)->Apply(Sizes)->UseManualTime();
BENCHMARK_CAPTURE(BM_PackProcess, Cp1251, Encoding::Cp1251)->Apply(Sizes)->UseManualTime();

} // namespace
} // namespace tirvald::bench

int main(int argc, char** argv) {
    // Keep freed memory in the process, so that every iteration measures the code rather than
    // the system handing the same pages back again (slow in sandboxes).
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
#ifdef TIRVALD_TOOL_PATH
    tirvald::bench::ProcessLauncher::Instance(); // forked while this process is still small
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    tirvald::bench::MemcpyRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.PrintSummary() ? 0 : 1;
}
