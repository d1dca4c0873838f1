// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <filesystem>

// Paths between Qt, which holds them as Unicode text (a command line's, a dialog's), and the file
// system's calls: one conversion for the program and the tool.

namespace tirvald {

/// The file system's path for `path`: its bytes as the system encodes names on POSIX systems, its
/// UTF-16 on Windows.
std::filesystem::path FileSystemPath(const QString& path);

/// A path of the file system as Qt shows it.
QString PathToQString(const std::filesystem::path& path);

} // namespace tirvald
