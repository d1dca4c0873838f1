// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/SystemFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tirvald {

/// What a file writer does with a name that exists and is not a regular file.
enum class ExistingName {
    /// A report: a link there is replaced, never written through; a FIFO, a device or a folder
    /// is refused as access denied.
    Replace,
    /// An output the user names: a FIFO, a device or a terminal (also behind a link, such as
    /// /dev/stdout) is written as it is; a link to a regular file has that file replaced.
    WriteInPlace,
};

/// Who may read a new file: what the system's defaults allow, or its owner alone (a file that holds
/// a participant's answers and the correct ones, kept where other accounts might look), with the
/// group of a folder that shares with its group (system_files::SharesWithGroup).
enum class FileReaders { Everyone, OwnerOnly };

/// A file written in pieces and put in place whole. The bytes go to a new temporary file in the
/// target's folder (created exclusively, never through a link); Close() flushes it to disk and
/// renames it over the target, so the old file stays intact until the new one is complete and
/// two writers leave one whole file, never a mixture. Throws FileError naming `displayName`
/// (Windows-1251) when the file cannot be created or put in place, and naming its full path with
/// the disk-full cause when a write or the flush fails; the temporary file is then removed, as it
/// is when the object goes without Close().
class OutputFile {
public:
    OutputFile(const std::filesystem::path& path, std::string displayName,
               ExistingName existing = ExistingName::Replace, FileReaders readers = FileReaders::Everyone);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    void Close();

    /// Called with the temporary file once it is complete on disk, just before it replaces the
    /// target: tests stop or fail a write there. None by default.
    using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;
    static void SetBeforeReplace(BeforeReplace hook);

private:
    void OpenInPlace(const std::filesystem::path& path);
    void CreateTemporary(FileReaders readers);
    [[noreturn]] void ThrowCreateFailure(int errorNumber) const;
    [[noreturn]] void ThrowDiskFull() const;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary; // empty when written in place or once renamed
    std::string m_displayName;
    system_files::Handle m_file;
};

/// Creates the file at `path` and writes `bytes` to it in one go, with the errors of OutputFile.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, const std::string& displayName,
                    ExistingName existing = ExistingName::Replace);

} // namespace tirvald
