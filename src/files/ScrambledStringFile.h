// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileHash.h"
#include "files/FileInput.h"
#include "files/PackedStrings.h"
#include "model/Random.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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
/// The same file for the `count` strings of `payload`, each ending in NUL, handed to `write` in
/// pieces of at most 64 KiB as they are made: the key is drawn a piece at a time and the payload is
/// scrambled where it lies (it is gone from `payload` then), so that nothing near the file's size
/// is held beside the strings. Draws from `random` as ScrambleStrings does, so the same draws
/// give the same bytes.
void ScrambleInPieces(std::span<char> payload, std::size_t count, RandomEngine& random,
                      const std::function<void(std::string_view)>& write);

/// Decodes the scrambled string file in `file` where it lies and returns the part that holds its
/// strings, each ending in NUL (see PackedStrings); empty for a header that no writer makes. The
/// number of bytes after the last terminator goes to `unterminated` when given: a file cut short
/// leaves some there.
std::string_view UnscrambleInPlace(std::span<char> file, std::size_t* unterminated = nullptr);

/// The strings held in the bytes of a scrambled string file, decoded into one buffer the size of
/// the payload alone: the bytes stay as they are, and neither they nor the key are copied. A header
/// that no writer makes (negative lengths, a key longer than the file, no key but a payload) gives
/// no strings; bytes after the last terminator are dropped (and counted in `unterminated`, as above).
PackedStrings UnscramblePackedStrings(std::string_view fileBytes, std::size_t* unterminated = nullptr);
/// The same strings, one string each.
std::vector<std::string> UnscrambleStrings(std::string_view fileBytes, std::size_t* unterminated = nullptr);

/// Whether UnscrambleStrings would find a string that is not empty in `fileBytes`, told without
/// decoding them into a copy: what tells a packed script from any other file, however large.
bool HoldsNonEmptyString(std::string_view fileBytes);

/// Whether `header`, the first bytes of a file of `fileSize` bytes, is one that a writer makes for
/// a file of that size: when it is not, the file holds no scrambled strings (HoldsNonEmptyString
/// is false), and no more of it need be read to tell.
bool ScrambledHeaderFits(std::string_view header, std::uint64_t fileSize);

/// Writes `strings` to `path` with a key drawn from `random`, replacing an existing file.
/// Throws FileError when the file cannot be created or written.
void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path,
                           RandomEngine& random);
/// As above, with a generator seeded from the clock.
void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path);

struct ScrambledFileContents {
    PackedStrings strings;
    std::optional<ReadProblem> problem; // why the file was not read; none when it was
};

/// The strings of the file at `path`. A file that is not a regular file, or is larger than
/// kScrambledFileLimit, is refused without waiting or reading; a header whose key does not fit
/// the file gives no strings before anything is allocated for the rest, and one that leaves room
/// for more strings than bytes of text (no test has that many) is refused with the counts; a file
/// that ends before its size said (changed while read) is refused. Never
/// creates or changes a file, and an allocation failure is a problem, not an exception. `hash`,
/// when given, is fed all of the file's bytes in their order; it is not meant to be used when
/// there is a problem.
ScrambledFileContents ReadScrambledFile(const std::filesystem::path& path, Fnv1aHash* hash = nullptr);

/// Takes a run of whole strings, each ending in NUL, and returns the first byte of all the runs
/// so far that it still needs; none when it needs none of them.
using StringsTaker = std::function<const char*(std::string_view strings)>;

/// Reads the file at `path` as ReadScrambledFile does, but hands its strings to `take` as they are
/// decoded, a run of whole strings at a time, in order, and lets go of the memory of every run
/// before the byte `take` still needs: only the part of a large file still wanted is ever held.
/// Why the file was not read wholly, or none.
std::optional<ReadProblem> StreamScrambledFile(const std::filesystem::path& path, Fnv1aHash* hash,
                                               const StringsTaker& take);

/// Why the file at `path` is not read at all (see ReadScrambledFile); none when it is read.
/// Reads its header only: a cheap way to say why a script did not load.
std::optional<ReadProblem> ScrambledFileProblem(const std::filesystem::path& path);

/// The strings of the file at `path`, decoded in the one buffer they are read into (the key is not
/// kept); none when it cannot be read (see ReadScrambledFile).
PackedStrings ReadPackedScrambledStrings(const std::filesystem::path& path);
/// The same strings, each a copy of its own.
std::vector<std::string> ReadScrambledStrings(const std::filesystem::path& path);

} // namespace tirvald
