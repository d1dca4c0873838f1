// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/FileOutput.h"
#include "files/ScrambledStringFile.h"
#include "model/CTest.h"
#include "results/PlainTextFile.h"
#include "results/ReportEntries.h"
#include "results/ReportFormat.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tirvald {

void CTest::WriteReport(std::string_view name, std::string_view group, std::string_view code,
                        const std::optional<std::filesystem::path>& copy) const {
    if (!m_reportFile) {
        return;
    }
    if (m_scramble) {
        // Each entry is stored as it is, without line ends added or converted. One key for both
        // files, so that the copy holds the same bytes.
        RandomEngine random = ClockSeededEngine();
        const std::string bytes = ScrambleStrings(GetReportEntries(name, group, code), random);
        WriteWholeFile(std::filesystem::path(*m_reportFile), bytes, *m_reportFile);
        if (copy) {
            WriteWholeFile(*copy, bytes, copy->string());
        }
        return;
    }
    // Written entry by entry as the report is built, however many questions it has.
    PlainTextFile file(*m_reportFile);
    std::optional<PlainTextFile> copyFile;
    if (copy) {
        copyFile.emplace(copy->string());
    }
    ForEachReportEntry(*this, name, group, code, [&file, &copyFile](const std::string& entry) {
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
