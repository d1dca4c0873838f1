// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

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
std::optional<ReportDocument> ReadReportDocument(const QByteArray& fileBytes);

/// The report in the file at `path`, as above; a file that cannot be read, or that is larger
/// than any report, ends the command (ToolFailure).
std::optional<ReportDocument> ReadReportFile(const QString& path);

} // namespace tirvald::tool
