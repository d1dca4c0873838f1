// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SystemFiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tirvald {

// Files larger than these are refused before anything is read: no test or report comes near them.
inline constexpr std::uint64_t kScrambledFileLimit = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kReadableScriptLimit = std::uint64_t{256} << 20;

enum class ReadFailure {
    Unreadable,  // missing, not a regular file, or the system refused it
    TooLarge,    // over the limit the reader was given
    OutOfMemory, // the file's contents did not fit in memory
};

// What a file should have been, for a message about one that was refused.
enum class FileKind { TestFile, TestScript, Report, QuestionBank, Journal, Configuration };

enum class ReadProblemKind {
    SystemRefused,    // the system's error `systemError`
    NotRegularFile,   // a folder, a FIFO, a device
    OverLimit,        // larger than `limit` bytes
    TooManyStrings,   // holds at least `strings` strings in at most `limit` bytes of text
    ChangedWhileRead, // shorter when read than when it was measured
    OutOfMemory,
};

// Why a file was not read: a kind and its values; the programs put them into words.
struct ReadProblem {
    ReadProblemKind kind;
    FileKind file = FileKind::TestFile;
    std::uint64_t limit = 0;
    std::uint64_t strings = 0;
    int systemError = 0;         // an errno value
    std::string systemText = {}; // the system's own words for it

    ReadFailure Failure() const;
};

ReadProblem OutOfMemoryProblem();

/// A file opened for reading only when it is a regular file of at most `limit` bytes: a FIFO,
/// a device or a folder is refused without waiting, and nothing is allocated for its size.
class InputFile {
public:
    /// `kind` is what the file should be, for the message about a file over the limit.
    InputFile(const std::filesystem::path& path, std::uint64_t limit, FileKind kind,
              system_files::ReadSharing sharing = system_files::ReadSharing::DenyWriters);

    const std::optional<ReadProblem>& GetProblem() const { return m_problem; }
    std::uint64_t GetSize() const { return m_size; }

    /// Reads up to `count` bytes and returns how many it got: fewer only at the end of the file,
    /// or after a failure, which then becomes the problem.
    std::size_t Read(char* into, std::size_t count);
    /// The same from byte `offset` of the file on, wherever Read has got to.
    std::size_t ReadAt(std::uint64_t offset, char* into, std::size_t count);

private:
    void FailWithErrno();

    FileKind m_kind;
    system_files::Handle m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0; // where Read goes on
    std::optional<ReadProblem> m_problem;
};

} // namespace tirvald
