// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

// A journal file of the operating system, opened for appending only and never through a link. It is
// held for as long as it is open, so that no second program takes up a sitting that one runs; where
// the file system cannot hold a file, the journal is written all the same.
class JournalFile final : public JournalOutput {
public:
    // Creates the file, which must not exist yet, and syncs its folder so that the new name survives
    // a power cut.
    static std::unique_ptr<JournalFile> Create(const std::filesystem::path& path);
    // Opens an existing journal to go on with it. Throws std::system_error when another program holds it.
    static std::unique_ptr<JournalFile> Open(const std::filesystem::path& path);

    ~JournalFile() override;
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    void Append(std::string_view record) override;
    void Sync() override;

private:
    JournalFile(int descriptor, std::string path);

    int m_descriptor;
    std::string m_path;
};

// Whether a program holds the journal at `path` open: its sitting is running, not interrupted.
bool IsJournalHeld(const std::filesystem::path& path);

// Makes a folder's entries durable, where the system needs that (POSIX); nothing elsewhere.
void SyncFolder(const std::filesystem::path& folder);

// The name of this computer, or "host" when the system gives none.
std::string HostName();

// The id of this process.
long ProcessId();

} // namespace tirvald
