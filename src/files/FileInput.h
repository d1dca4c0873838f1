// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SystemFiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tirvald {

// Files larger than these are refused before anything is read: no test or report comes near them.
inline constexpr std::uint64_t kScrambledFileLimit = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kReadableScriptLimit = std::uint64_t{256} << 20;

enum class ReadFailure {
    Unreadable,  // missing, not a regular file, or the system refused it
    TooLarge,    // over the limit the reader was given
    OutOfMemory, // the file's contents did not fit in memory
};

// Why a file was not read, in words for a message that names the file before them.
struct ReadProblem {
    ReadFailure failure;
    std::string reason;
};

ReadProblem OutOfMemoryProblem();

/// A file opened for reading only when it is a regular file of at most `limit` bytes: a FIFO,
/// a device or a folder is refused without waiting, and nothing is allocated for its size.
class InputFile {
public:
    /// `kind` names what the file should be, for the message about a file over the limit.
    InputFile(const std::filesystem::path& path, std::uint64_t limit, std::string_view kind,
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

    system_files::Handle m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_position = 0; // where Read goes on
    std::optional<ReadProblem> m_problem;
};

} // namespace tirvald
