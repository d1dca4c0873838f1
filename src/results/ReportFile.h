// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileOutput.h"
#include "model/CTest.h"
#include "model/Random.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tirvald {

/// How a report's entries become bytes: its layout (only Brief leaves out the question blocks) and
/// its form, plain text with CR LF line ends or a scrambled string file.
struct ReportForm {
    ReportMode layout = ReportMode::Full;
    bool scrambled = false;

    bool IsFullPlain() const { return layout != ReportMode::Brief && !scrambled; }
};

/// The form `test`'s script asks for.
ReportForm ScriptReportForm(const CTest& test);

/// The report every finished sitting keeps, whatever its script asks: anyone can read it, and it
/// holds every question.
inline constexpr ReportForm kFullPlainReport{ReportMode::Full, false};

/// Hands the bytes of `test`'s report in `form` to `write`, piece by piece: the plain form entry by
/// entry, however many questions it has; the scrambled form in one piece, its key drawn from `random`.
void ForEachReportPiece(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        ReportForm form, RandomEngine& random, const std::function<void(std::string_view)>& write);

/// Writes `test`'s report in `form` to `path`, put in place whole (see OutputFile, which names the
/// file as `displayName` in its errors). Throws FileError.
void WriteReportFile(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                     ReportForm form, RandomEngine& random, const std::filesystem::path& path,
                     const std::string& displayName, FileReaders readers = FileReaders::Everyone);

/// Writes the report `test`'s script asked for, in its form, under its name; does nothing without a
/// report file name. Throws FileError when the file cannot be created or written.
void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code);

} // namespace tirvald
