// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportFile.h"

#include "files/FileOutput.h"
#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/PlainTextFile.h"
#include "results/ReportFormat.h"
#include "results/ReportTexts.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tirvald {

void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code,
                 const std::optional<std::filesystem::path>& copy) {
    const std::optional<std::string>& reportFile = test.GetReportFile();
    if (!reportFile) {
        return;
    }
    if (test.GetScramble()) {
        // Each entry is stored as it is, without line ends added or converted. One key for both
        // files, so that the copy holds the same bytes.
        RandomEngine random = ClockSeededEngine();
        const std::string bytes = ScrambleStrings(GetReportEntries(test, name, group, code), random);
        WriteWholeFile(PathFromWindows1251(*reportFile), bytes, *reportFile);
        if (copy) {
            WriteWholeFile(*copy, bytes, PathToWindows1251(*copy));
        }
        return;
    }
    // Written entry by entry as the report is built, however many questions it has.
    PlainTextFile file(*reportFile);
    std::optional<PlainTextFile> copyFile;
    if (copy) {
        copyFile.emplace(*copy);
    }
    ForEachReportEntry(test, name, group, code, [&file, &copyFile](const std::string& entry) {
        for (PlainTextFile* target : {&file, copyFile ? &*copyFile : nullptr}) {
            if (target != nullptr) {
                target->Write(entry);
                target->Write(report::LineEndAfter(entry));
            }
        }
    });
    file.Close();
    if (copyFile) {
        copyFile->Close();
    }
}

} // namespace tirvald
