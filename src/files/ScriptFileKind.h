// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

// What kind of file a script path names, so that the program and the tool can both say which
// mix-up happened when the file is not the kind they read.

namespace tirvald {

enum class ScriptFileKind {
    Packed,   // a scrambled string file that holds text
    Readable, // a test script as an author writes it, UTF-8 or Windows-1251
    Other,
};

ScriptFileKind ClassifyScriptBytes(std::string_view bytes);

/// The kind of the regular file at `path`; Other for anything that cannot be read or is larger
/// than a script can sensibly be.
ScriptFileKind ClassifyScriptFile(const std::filesystem::path& path);

} // namespace tirvald
