// SPDX-License-Identifier: GPL-3.0-or-later
// Time to the first window: starts two programs in turn under the X server named by DISPLAY, stops each
// as soon as its first top-level window is mapped, and compares the two by the median of their ratios.
//
//   tirvald-startup-bench [--runs N] [--callgrind FOLDER] [--fresh FOLDER] -- PROGRAM [ARGS...] -- BASELINE [ARGS...]
//
// --fresh names a folder that is emptied before every run: the program keeps a journal of every sitting
// there, and the journals of the runs stopped before them would otherwise make each start slower.
//
// Each run gives the wall time from fork to the window's MapNotify and the user+system CPU time of the
// process and its page faults (from wait4; they include the few events handled between the map and the
// stop signal), which on a machine where freshly touched memory is dear follow the time closely. With
// --callgrind every run goes under valgrind's callgrind and also gives the instructions executed up to
// the stop, from the dynamic loader on; that count hardly depends on how loaded the machine is.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double wallMs = 0;
    double cpuMs = 0;
    double pageFaults = 0;
    double instructions = 0;
};

struct Options {
    int runs = 20;
    std::string callgrindFolder;
    std::string freshFolder;
    std::vector<std::string> commands[2];
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "tirvald-startup-bench: %s\n", message.c_str());
    std::exit(2);
}

Options ParseArguments(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            Fail("missing value after " + option);
        }
        if (option == "--runs") {
            options.runs = std::atoi(argv[++i]);
        } else if (option == "--callgrind") {
            options.callgrindFolder = argv[++i];
        } else if (option == "--fresh") {
            options.freshFolder = argv[++i];
        } else {
            Fail("unknown option " + option);
        }
    }
    for (auto& command : options.commands) {
        if (i >= argc) {
            Fail("usage: tirvald-startup-bench [--runs N] [--callgrind FOLDER] [--fresh FOLDER] -- "
                 "PROGRAM [ARGS...] -- BASELINE [ARGS...]");
        }
        for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
            command.emplace_back(argv[i]);
        }
    }
    if (options.runs < 1 || options.commands[0].empty() || options.commands[1].empty()) {
        Fail("need at least one run and two commands");
    }
    return options;
}

double CallgrindInstructions(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
            return std::strtod(line.c_str() + line.find(':') + 1, nullptr);
        }
    }
    Fail("no instruction total in " + path);
}

class Bench {
public:
    Bench() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection) != 0) {
            Fail("cannot open the X display; run under xvfb-run");
        }
        // Every top-level window the programs map is a child of the root: without a window manager the
        // root's substructure events are the first sign of a window on screen.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Bench() { xcb_disconnect(m_connection); }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    Sample Run(const std::vector<std::string>& command, const std::string& callgrindOut) {
        while (xcb_generic_event_t* stale = xcb_poll_for_event(m_connection)) {
            std::free(stale);
        }
        std::vector<std::string> line;
        if (!callgrindOut.empty()) {
            line = {"valgrind", "-q", "--tool=callgrind", "--callgrind-out-file=" + callgrindOut};
        }
        line.insert(line.end(), command.begin(), command.end());
        std::vector<char*> arguments;
        for (std::string& argument : line) {
            arguments.push_back(argument.data());
        }
        arguments.push_back(nullptr);

        const Clock::time_point start = Clock::now();
        const pid_t child = fork();
        if (child < 0) {
            Fail("fork failed");
        }
        if (child == 0) {
            execvp(arguments[0], arguments.data());
            std::perror(arguments[0]);
            _exit(127);
        }
        const std::optional<Clock::time_point> mapped = WaitForMap(child);
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        if (!mapped) {
            Fail("no window from " + command.front());
        }
        Sample sample;
        sample.wallMs = std::chrono::duration<double, std::milli>(*mapped - start).count();
        sample.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        sample.pageFaults = static_cast<double>(usage.ru_minflt + usage.ru_majflt);
        if (!callgrindOut.empty()) {
            sample.instructions = CallgrindInstructions(callgrindOut);
            std::remove(callgrindOut.c_str());
        }
        return sample;
    }

private:
    // The moment the first window is mapped; nothing when the program ends first.
    std::optional<Clock::time_point> WaitForMap(pid_t child) {
        pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const bool isMap = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                std::free(event);
                if (isMap) {
                    return Clock::now();
                }
            }
            if (xcb_connection_has_error(m_connection) != 0) {
                Fail("lost the X display");
            }
            // Left unreaped, so that wait4 still collects its resource usage.
            siginfo_t ended{};
            if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child) {
                return std::nullopt;
            }
            poll(&descriptor, 1, 100);
        }
    }

    xcb_connection_t* m_connection = nullptr;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void PrintRow(const char* name, const std::vector<Sample> (&samples)[2], double Sample::*field) {
    std::vector<double> values[2];
    std::vector<double> ratios;
    for (std::size_t i = 0; i < samples[0].size(); ++i) {
        values[0].push_back(samples[0][i].*field);
        values[1].push_back(samples[1][i].*field);
        ratios.push_back(samples[0][i].*field / samples[1][i].*field);
    }
    std::printf("%-22s %14.6g %14.6g %9.3f %9.3f %9.3f\n", name, Median(values[0]), Median(values[1]), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
}

} // namespace

int main(int argc, char* argv[]) {
    const Options options = ParseArguments(argc, argv);
    Bench bench;
    std::vector<Sample> samples[2];
    const bool callgrind = !options.callgrindFolder.empty();
    const std::string out = options.callgrindFolder + "/callgrind.out";
    for (int run = 0; run < options.runs; ++run) {
        // Alternate which of the pair goes first, so that a drift in the machine's load falls on both.
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (run + turn) % 2;
            if (!options.freshFolder.empty()) {
                std::filesystem::remove_all(options.freshFolder);
                std::filesystem::create_directories(options.freshFolder);
            }
            samples[which].push_back(bench.Run(options.commands[which], callgrind ? out : std::string()));
        }
        std::fprintf(stderr, "run %d: %.1f ms / %.1f ms to the window\n", run + 1, samples[0].back().wallMs,
                     samples[1].back().wallMs);
    }
    std::printf("%d runs each of %s against %s\n", options.runs, options.commands[0].front().c_str(),
                options.commands[1].front().c_str());
    std::printf("%-22s %14s %14s %9s %9s %9s\n", "median of", "program", "baseline", "ratio", "min", "max");
    PrintRow("wall ms to window", samples, &Sample::wallMs);
    PrintRow("user+sys CPU ms", samples, &Sample::cpuMs);
    PrintRow("page faults", samples, &Sample::pageFaults);
    if (callgrind) {
        PrintRow("instructions", samples, &Sample::instructions);
    }
    return 0;
}
