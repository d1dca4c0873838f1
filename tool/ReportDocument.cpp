// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDocument.h"

#include "LineEnds.h"

#include "files/ScrambledStringFile.h"
#include "results/ReportFormat.h"
#include "results/ReportReader.h"

#include <string_view>

namespace tirvald::tool {

std::optional<ReportDocument> ReadReportDocument(const QByteArray& fileBytes) {
    const std::string_view bytes(fileBytes.constData(), static_cast<std::size_t>(fileBytes.size()));
    // A plain report cannot pass for a scrambled one: its first bytes, read as the key's head
    // length, ask for far more key than the file holds, so it unscrambles to nothing.
    const std::vector<std::string> entries = UnscrambleStrings(bytes);
    if (!entries.empty() && entries.front().starts_with(report::kNameLabel)) {
        return ReportDocument{ReportForm::Scrambled, JoinReportEntries(entries)};
    }
    if (bytes.starts_with(report::kNameLabel)) {
        return ReportDocument{ReportForm::Plain, CrLfToLf(bytes)};
    }
    return std::nullopt;
}

} // namespace tirvald::tool
