// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include "results/ReportReader.h"

#include <optional>
#include <string>

// A report file as the program writes it, plain or scrambled, read back as the text of its
// plain form.

namespace tirvald::tool {

enum class ReportForm { Plain, Scrambled };

struct ReportDocument {
    ReportForm form = ReportForm::Plain;
    std::string text; // Windows-1251 with LF line ends, as the plain form reads
};

/// The report in `fileBytes`; none when they are neither form of a report. A scrambled report is
/// a scrambled string file whose first string is the name entry; a plain one starts with that entry.
/// A scrambled report that does not read back whole ends the command (ToolFailure) naming `path`.
std::optional<ReportDocument> ReadReportDocument(const QString& path, const QByteArray& fileBytes);

struct CheckedReport {
    ReportDocument document;
    ReportRecord record;
};

/// The report in the file at `path`, read and checked as ParseReport checks it. A file that is
/// no report, fails the checks, cannot be read, is larger than any report or does not fit in
/// memory ends the command (ToolFailure) with a line naming it and why; a caller that reads many
/// reports names it and goes on.
CheckedReport ReadCheckedReport(const QString& path);

} // namespace tirvald::tool
