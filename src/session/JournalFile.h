// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SystemFiles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tirvald {

// Where a journal's records go: appended whole, then made durable on request. The journal decides
// when to sync; tests put a recorder here to check the order of writes and syncs.
class JournalOutput {
public:
    virtual ~JournalOutput() = default;

    // Appends one record, its line end included. Throws std::system_error when it cannot.
    virtual void Append(std::string_view record) = 0;
    // Puts everything appended so far on the disk. Throws std::system_error when it cannot.
    virtual void Sync() = 0;

protected:
    JournalOutput() = default;
    JournalOutput(const JournalOutput&) = default;
    JournalOutput& operator=(const JournalOutput&) = default;
};

// A journal file of the operating system, opened for appending only and never through a link, and
// readable by its owner only. It is held for as long as it is open, so that no second program takes
// up a sitting that one runs; where the file system cannot hold a file, the journal is written all
// the same. Every call fails with std::system_error.
class JournalFile final : public JournalOutput {
public:
    // Creates the file, which must not exist yet, and syncs its folder so that the new name survives
    // a power cut.
    static std::unique_ptr<JournalFile> Create(const std::filesystem::path& path);
    // Opens an existing journal to go on with it. Fails (device_or_resource_busy) when another
    // program holds it.
    static std::unique_ptr<JournalFile> Open(const std::filesystem::path& path);

    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;
    ~JournalFile() override = default;

    void Append(std::string_view record) override;
    void Sync() override;

    // The journal's bytes as they are now. Read while it is held, they are what no other program can
    // change any more. Fails (file_too_large) when there are more than `limit`.
    std::string ReadAll(std::uint64_t limit) const;
    // Cuts the journal back to its first `size` bytes and syncs it.
    void CutTo(std::uint64_t size);

private:
    JournalFile(system_files::Handle file, std::string path);
    [[noreturn]] void Fail(const char* what) const;

    system_files::Handle m_file;
    std::string m_path;
};

// Whether a program holds the journal at `path` open: its sitting is running, not interrupted.
bool IsJournalHeld(const std::filesystem::path& path);

} // namespace tirvald
