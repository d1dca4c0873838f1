// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportFile.h"

#include "files/FileOutput.h"
#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/ReportFormat.h"
#include "results/ReportTexts.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tirvald {

namespace {

// An entry as the plain form holds it: every line feed as CR LF, and a line end after an entry
// that has none of its own.
std::string PlainEntry(std::string_view entry) {
    std::string text;
    text.reserve(entry.size() + entry.size() / 16 + 2);
    for (std::string_view rest = entry; !rest.empty();) {
        const std::size_t lineFeed = rest.find('\n');
        text += rest.substr(0, lineFeed);
        if (lineFeed == std::string_view::npos) {
            break;
        }
        text += "\r\n";
        rest.remove_prefix(lineFeed + 1);
    }
    if (!report::LineEndAfter(entry).empty()) {
        text += "\r\n";
    }
    return text;
}

} // namespace

ReportForm ScriptReportForm(const CTest& test) {
    return {test.GetReportMode(), test.GetScramble()};
}

void ForEachReportPiece(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                        ReportForm form, RandomEngine& random, const std::function<void(std::string_view)>& write) {
    if (form.scrambled) {
        // Each entry is stored as it is, without line ends added or converted.
        std::vector<std::string> entries;
        ForEachReportEntry(test, name, group, code, form.layout,
                           [&entries](std::string entry) { entries.push_back(std::move(entry)); });
        write(ScrambleStrings(entries, random));
        return;
    }
    ForEachReportEntry(test, name, group, code, form.layout,
                       [&write](const std::string& entry) { write(PlainEntry(entry)); });
}

void WriteReportFile(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                     ReportForm form, RandomEngine& random, const std::filesystem::path& path,
                     const std::string& displayName, FileReaders readers) {
    // Gathered into larger writes, through a buffer of fixed size, so that a large report costs no
    // more memory than a small one and no more calls than it must.
    constexpr std::size_t kBufferSize = 64 * 1024;
    OutputFile file(path, displayName, ExistingName::Replace, readers);
    std::string buffer;
    buffer.reserve(kBufferSize);
    ForEachReportPiece(test, name, group, code, form, random, [&file, &buffer](std::string_view piece) {
        if (buffer.size() + piece.size() > kBufferSize) {
            file.Write(buffer);
            buffer.clear();
        }
        if (piece.size() > kBufferSize) {
            file.Write(piece);
        } else {
            buffer += piece;
        }
    });
    file.Write(buffer);
    file.Close();
}

void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code) {
    const std::optional<std::string>& reportFile = test.GetReportFile();
    if (!reportFile) {
        return;
    }
    RandomEngine random = ClockSeededEngine();
    WriteReportFile(test, name, group, code, ScriptReportForm(test), random, PathFromWindows1251(*reportFile),
                    *reportFile);
}

} // namespace tirvald
