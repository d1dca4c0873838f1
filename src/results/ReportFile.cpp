// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReportFile.h"

#include "files/ScrambledStringFile.h"
#include "files/Windows1251.h"
#include "model/CTest.h"
#include "results/PlainTextFile.h"
#include "results/ReportFormat.h"
#include "results/ReportTexts.h"

#include <optional>
#include <string>
#include <string_view>

namespace tirvald {

void WriteReport(const CTest& test, std::string_view name, std::string_view group, std::string_view code) {
    const std::optional<std::string>& reportFile = test.GetReportFile();
    if (!reportFile) {
        return;
    }
    if (test.GetScramble()) {
        // Each entry is stored as it is, without line ends added or converted.
        WriteScrambledStrings(GetReportEntries(test, name, group, code), PathFromWindows1251(*reportFile));
        return;
    }
    // Written entry by entry as the report is built, however many questions it has.
    PlainTextFile file(*reportFile);
    ForEachReportEntry(test, name, group, code, [&file](const std::string& entry) {
        file.Write(entry);
        file.Write(report::LineEndAfter(entry));
    });
    file.Close();
}

} // namespace tirvald
