// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileOutput.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tirvald {

// A text file written with CR LF line ends on every platform, through a buffer of fixed size,
// so that a large file costs no more memory than a small one. Errors are those of OutputFile.
class PlainTextFile {
public:
    /// Creates the file `fileName` (Windows-1251, converted to the file system's encoding),
    /// replacing an existing one once Close() has written it whole.
    explicit PlainTextFile(const std::string& fileName);
    /// The same for a path of the file system, named in errors as the system spells it.
    explicit PlainTextFile(const std::filesystem::path& path);

    /// Appends `text` with every line feed written as CR LF.
    void Write(std::string_view text);
    /// Writes out the rest and closes the file.
    void Close();

private:
    void Flush();

    OutputFile m_file;
    std::string m_buffer;
};

} // namespace tirvald
