// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFiles.h"

#include "files/ScrambledStringFile.h"
#include "model/Random.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace tirvald::test {

// On Windows the answer is always false; elsewhere it is whether the effective user id is 0.
bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

#ifndef _WIN32
// Each step makes "d" inside the folder held open, opens it and closes the parent, so no path
// longer than the single name "d" is ever passed; a failed mkdirat or openat sets the folder to -1
// and ends the loop, and levels 0 returns `top` itself open.
int MakeFolderChain(const std::filesystem::path& top, int levels) {
    int folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int level = 0; folder >= 0 && level < levels; ++level) {
        const int inner =
            ::mkdirat(folder, "d", 0700) == 0 ? ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(folder);
        folder = inner;
    }
    return folder;
}

// Every call's failure is ignored; the removal goes down by descriptor, deletes the listed files,
// then climbs back up.
void RemoveFolderChain(const std::filesystem::path& top, const std::vector<const char*>& atBottom) {
    int folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int levels = 0;
    // levels counts the folders entered: the increment runs after each entry and also on the last,
    // failing try, so a chain of three folders ends with levels 3.
    for (int inner = ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC); inner >= 0;
         inner = ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC), ++levels) {
        ::close(folder);
        folder = inner;
    }
    for (const char* name : atBottom) {
        ::unlinkat(folder, name, 0);
    }
    for (; levels > 0; --levels) {
        // ".." is opened relative to the child before the child is closed, so the climb never
        // needs a path; the emptied "d" is then removed from that parent, three levels removing
        // d3, d2 and d1 in turn.
        const int parent = ::openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        ::unlinkat(parent, "d", AT_REMOVEDIR);
        folder = parent;
    }
    ::close(folder);
}

ChildOutcome RunInChild(const std::function<int()>& body, int seconds) {
    // Flushing every stream before fork keeps the parent's buffered output from being written a
    // second time by the child.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 3;
        try {
            code = body();
        } catch (...) {
            // An exception escaping `body` ends the child with code 4 instead of unwinding into
            // the copied test framework.
            code = 4;
        }
        ::_exit(code);
    }
    ChildOutcome outcome;
    if (child < 0) {
        // When fork fails the outcome keeps its defaults: not finished, exit code -1.
        return outcome;
    }
    // Polled, so that the deadline holds however the child behaves.
    for (int waited = 0; waited < seconds * 20; ++waited) {
        int status = 0;
        // Polls every 50 ms, so seconds * 20 polls make up the deadline: 60 seconds give 1200
        // polls.
        if (::waitpid(child, &status, WNOHANG) == child) {
            outcome.finished = true;
            // A child ended by a signal gets exit code -1; one that exited gets signal 0.
            outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            return outcome;
        }
        ::usleep(50 * 1000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Past the deadline the child is killed and reaped so that it leaves no zombie, and the
    // outcome keeps finished false.
    return outcome;
}
#endif

// Reads in binary mode, so line ends and Windows-1251 bytes come back unchanged.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteFileText(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened shows up here, as the flush of a failed stream fails, and
    // this throws.
    if (!file.flush()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// create_directory returns false when the name already exists, so a clash simply draws a new
// number, up to 100 tries; other filesystem errors throw from create_directory itself.
TempDir::TempDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_path = std::filesystem::temp_directory_path() / ("tirvald-results-" + std::to_string(device()));
        if (std::filesystem::create_directory(m_path)) {
            return;
        }
    }
    throw std::runtime_error("no temporary directory could be created");
}

// Every call takes an error_code, so the destructor never throws.
TempDir::~TempDir() {
    std::error_code ignored;
    // Tests may leave directories read-only; open them again so that everything can go.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    // The top folder is opened first so the iterator can enter it; each entry gets owner rights
    // when it is visited, before the iterator descends into it on the next increment.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

// Each line up to its line feed becomes one chunk: "a\n\nb" gives "a", "" and "b"; a last line
// without a line feed is kept, and an empty script gives no chunks.
std::vector<std::string> ChunkPerLine(std::string_view script) {
    std::vector<std::string> chunks;
    while (!script.empty()) {
        const auto lineEnd = script.find('\n');
        chunks.emplace_back(script.substr(0, lineEnd));
        // substr with npos took the rest of the script, so the whole remainder is dropped.
        script.remove_prefix(lineEnd == std::string_view::npos ? script.size() : lineEnd + 1);
    }
    return chunks;
}

std::vector<std::string> Chunks(std::initializer_list<std::string_view> chunks) {
    return {chunks.begin(), chunks.end()};
}

// The scrambling engine is seeded from the same device, so the same chunks produce different file
// bytes from run to run.
ScriptFile::ScriptFile(const std::vector<std::string>& chunks) {
    // Test processes may run side by side: a random name keeps their files apart.
    std::random_device entropy;
    m_path = std::filesystem::temp_directory_path() /
             ("tirvald-loader-" + std::to_string(entropy()) + std::to_string(entropy()) + ".tst");
    RandomEngine random(entropy());
    std::ofstream file(m_path, std::ios::binary);
    file << ScrambleStrings(chunks, random);
    // Failing to open the file is only detected here, by the failed flush.
    if (!file.flush()) {
        throw std::runtime_error("cannot write the script file " + m_path.string());
    }
}

// Removal errors are ignored so that the destructor never throws.
ScriptFile::~ScriptFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

} // namespace tirvald::test
