#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tirvald {

/// Creates the file at `path` (replacing an existing one) and writes `bytes` to it in one go.
/// Throws FileError naming `displayName` when the file cannot be created, and naming its full
/// path with the disk-full cause when a write or the close fails part way.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, const std::string& displayName);

} // namespace tirvald
