// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "model/Random.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The scrambled string file: the strings, each with a NUL terminator, XOR-ed with a key that
// the file itself carries, split into a head before and a tail after the scrambled text:
//   H (int32 LE), T (int32 LE), key[0..H), payload, key[H..H+T)
// It hides text from casual reading only; anyone with the file has the key.

namespace tirvald {

/// The bytes of a scrambled string file holding `strings`. The key has one byte per three bytes
/// of text, but at least one, so that any list, even an empty one, reads back unchanged.
std::string ScrambleStrings(const std::vector<std::string>& strings, RandomEngine& random);

/// Decodes the scrambled string file in `file` where it lies and returns the part that holds its
/// strings, each ending in NUL (see PackedStrings); empty for a header that no writer makes.
std::string_view UnscrambleInPlace(std::span<char> file);

/// The strings held in the bytes of a scrambled string file. A header that no writer makes
/// (negative lengths, a key longer than the file, no key but a payload) gives no strings;
/// bytes after the last terminator are dropped.
std::vector<std::string> UnscrambleStrings(std::string_view fileBytes);

/// Writes `strings` to `path` with a key drawn from `random`, replacing an existing file.
/// Throws FileError when the file cannot be created or written.
void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path,
                           RandomEngine& random);
/// As above, with a generator seeded from the clock.
void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path);

/// The strings of the file at `path`; none when it does not exist or cannot be read.
/// Never creates or changes a file.
std::vector<std::string> ReadScrambledStrings(const std::filesystem::path& path);
/// The same strings, decoded in the one buffer the file is read into.
PackedStrings ReadPackedScrambledStrings(const std::filesystem::path& path);

} // namespace tirvald
