// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScrambledStringFile.h"
#include "model/CTest.h"
#include "results/PlainTextFile.h"
#include "results/ReportEntries.h"
#include "results/ReportFormat.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tirvald {

void CTest::WriteReport(std::string_view name, std::string_view group, std::string_view code) const {
    if (!m_reportFile) {
        return;
    }
    if (m_scramble) {
        // Each entry is stored as it is, without line ends added or converted.
        WriteScrambledStrings(GetReportEntries(name, group, code), std::filesystem::path(*m_reportFile));
        return;
    }
    // Written entry by entry as the report is built, however many questions it has.
    PlainTextFile file(*m_reportFile);
    ForEachReportEntry(*this, name, group, code, [&file](const std::string& entry) {
        file.Write(entry);
        file.Write(report::LineEndAfter(entry));
    });
    file.Close();
}

} // namespace tirvald
