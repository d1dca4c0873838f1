// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Files, scripts and child processes for the tests of every layer.
namespace tirvald::test {

// Whether the tests run with the rights of the superuser, who may write whatever the permissions say.
bool RunningAsRoot();

// How a piece of test code run in a child process ended.
struct ChildOutcome {
    bool finished = false; // false: still running at the deadline, then killed
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
};

// Runs `body` in a child process and waits at most `seconds` for it: a case that could hang or
// kill its process is checked without taking the test run with it. The child's exit code is
// what `body` returns. POSIX only.
#ifndef _WIN32
ChildOutcome RunInChild(const std::function<int()>& body, int seconds = 60);
#endif

#ifndef _WIN32
// Makes a chain of `levels` folders "d" under the folder `top`, each relative to the one above, so
// that it can be deeper than any path the system takes in one call. Returns the bottom folder
// open (the caller closes it), or -1 when a folder could not be made.
int MakeFolderChain(const std::filesystem::path& top, int levels);
// Removes such a chain from the bottom up, with the files `atBottom` of its last folder, as its
// paths are too long for a removal by name.
void RemoveFolderChain(const std::filesystem::path& top, const std::vector<const char*>& atBottom);
#endif

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileText(const std::filesystem::path& path, std::string_view bytes);

// A fresh directory of its own under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// The chunks of `script` when every line is one chunk, line feeds left out.
std::vector<std::string> ChunkPerLine(std::string_view script);
std::vector<std::string> Chunks(std::initializer_list<std::string_view> chunks);

// A scrambled script file in the temporary directory, removed again when the object goes.
class ScriptFile {
public:
    explicit ScriptFile(const std::vector<std::string>& chunks);
    ~ScriptFile();
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace tirvald::test
