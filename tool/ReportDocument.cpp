// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDocument.h"

#include "LineEnds.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"
#include "results/ReportFormat.h"
#include "results/ReportReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

namespace tirvald::tool {

namespace {

QString Translated(const char* text) {
    return QCoreApplication::translate("ReportDocument", text);
}

[[noreturn]] void FailNotAReport(const QString& path, const QString& reason) {
    throw ToolFailure(
        kExitInvalidInput,
        FormatDiagnostic(path, FindingLabelText(FindingLabel::Error),
                         Translated(QT_TRANSLATE_NOOP("ReportDocument", "not a report: %1")).arg(reason)));
}

} // namespace

std::optional<ReportDocument> ReadReportDocument(const QString& path, const QByteArray& fileBytes) {
    const std::string_view bytes(fileBytes.constData(), static_cast<std::size_t>(fileBytes.size()));
    // A plain report cannot pass for a scrambled one: its first bytes, read as the key's head
    // length, ask for far more key than the file holds, so it unscrambles to nothing.
    std::size_t unterminated = 0;
    std::string copy(bytes);
    const std::string_view packed = UnscrambleInPlace(copy, &unterminated);
    // Counted before they are split: a file of terminators alone would make millions of entries.
    if (static_cast<std::size_t>(std::count(packed.begin(), packed.end(), '\0')) > report::kReportLineLimit) {
        FailNotAReport(path, Translated(QT_TRANSLATE_NOOP("ReportDocument", "more entries than any report has (%1)"))
                                 .arg(static_cast<qulonglong>(report::kReportLineLimit)));
    }
    const std::vector<std::string> entries = PackedStrings(packed, nullptr).ToStrings();
    if (!entries.empty() && entries.front().starts_with(report::kNameLabel)) {
        // A scrambled file cut short decodes its tail against the wrong key bytes: what is left
        // after the last entry's end gives it away.
        if (unterminated != 0) {
            FailNotAReport(path, Translated(QT_TRANSLATE_NOOP("ReportDocument",
                                                              "the scrambled report does not read back whole: %1 "
                                                              "bytes follow its last entry"))
                                     .arg(static_cast<qulonglong>(unterminated)));
        }
        return ReportDocument{ReportForm::Scrambled, JoinReportEntries(entries)};
    }
    if (bytes.starts_with(report::kNameLabel)) {
        return ReportDocument{ReportForm::Plain, CrLfToLf(bytes)};
    }
    return std::nullopt;
}

CheckedReport ReadCheckedReport(const QString& path) {
    try {
        auto document = ReadReportDocument(path, ReadWholeFile(path, report::kReportSizeLimit, FileKind::Report));
        if (!document) {
            FailNotAReport(path,
                           Translated(QT_TRANSLATE_NOOP("ReportDocument", "neither a plain nor a scrambled report")));
        }
        ReportRecord record = ParseReport(document->text);
        return {std::move(*document), std::move(record)};
    } catch (const ReportSyntaxError& error) {
        FailNotAReport(path, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        FailOnRead(path, OutOfMemoryProblem());
    }
}

} // namespace tirvald::tool
