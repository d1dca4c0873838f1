// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tirvald {

/// A file written in pieces: created (replacing an existing one) by the constructor, closed by
/// Close(). Throws FileError naming `displayName` when the file cannot be created, and naming its
/// full path with the disk-full cause when a write or the close fails part way; what was written
/// before stays. A file that an error leaves open is closed when the object goes.
class OutputFile {
public:
    OutputFile(const std::filesystem::path& path, const std::string& displayName);

    void Write(std::string_view bytes);
    void Close();

private:
    [[noreturn]] void ThrowDiskFull() const;

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, Closer> m_file;
};

/// Creates the file at `path` (replacing an existing one) and writes `bytes` to it in one go,
/// with the errors of OutputFile.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, const std::string& displayName);

} // namespace tirvald
