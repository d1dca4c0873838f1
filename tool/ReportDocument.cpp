// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportDocument.h"

#include "Cp1251Codec.h"
#include "LineEnds.h"
#include "ScriptSource.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include "files/ScrambledStringFile.h"
#include "i18n/TeacherLanguage.h"
#include "results/ReportFormat.h"
#include "results/ReportReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

namespace tirvald::tool {

namespace {

// A count of -1 asks for no plural form; any other count picks the form that agrees with it.
QString Translated(const char* text, int count = -1) {
    return QCoreApplication::translate("ReportDocument", text, nullptr, count);
}

// Never returns: it throws a ToolFailure with the invalid-input exit code, whose message is an
// error line naming `path` and the reason.
[[noreturn]] void FailNotAReport(const QString& path, const QString& reason) {
    throw ToolFailure(
        kExitInvalidInput,
        FormatDiagnostic(path, FindingLabelText(FindingLabel::Error),
                         Translated(QT_TRANSLATE_NOOP("ReportDocument", "not a report: %1")).arg(reason)));
}

// BriefEnd breaks out of the switch to the words after it, so every path returns a text.
QString PartText(ReportPart part) {
    switch (part) {
    case ReportPart::Name:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the participant's name"));
    case ReportPart::Group:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the participant's group"));
    case ReportPart::Code:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the participant's code"));
    case ReportPart::Heading:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the heading"));
    case ReportPart::AskedCount:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the number of questions asked"));
    case ReportPart::AnsweredCount:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the number of questions answered"));
    case ReportPart::CorrectCount:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the number of correct answers"));
    case ReportPart::PointsLine:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the points line"));
    case ReportPart::QuestionHeader:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "a question block's header"));
    case ReportPart::QuestionText:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the question's text"));
    case ReportPart::AnswersHeading:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the answers' heading"));
    case ReportPart::Answer:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "an answer"));
    case ReportPart::ResultLine:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the question's result line"));
    case ReportPart::ChoiceMarker:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "an answer's choice marker"));
    case ReportPart::BlockEnd:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the empty line after a question block"));
    case ReportPart::BriefEnd:
        break;
    }
    return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the end of a brief report"));
}

// The constructor is not explicit, so a bare pattern returned from FiguresPattern converts to
// words with no counted figure.
struct FiguresWords {
    // Most words follow no figure: a pattern alone stands for them.
    FiguresWords(const char* words, std::optional<std::size_t> countedFigure = std::nullopt)
        : pattern(words)
        , counted(countedFigure) {}

    // Untranslated source text, marked for extraction only; FiguresText translates it.
    const char* pattern;
    // Which figure the words' plural forms follow, for those whose nouns agree with one.
    std::optional<std::size_t> counted;
};

// The words for figures that disagree, with the figures in the order the reader gives them.
FiguresWords FiguresPattern(FiguresFault fault) {
    // The counted index is 0-based into the error's values. AnsweredOverAsked counts figure 1, the
    // asked count, and CreditsOtherPoints counts figure 2, the question's points.
    switch (fault) {
    case FiguresFault::NegativeCount:
        return QT_TRANSLATE_NOOP("ReportDocument", "a count is negative");
    case FiguresFault::AnsweredOverAsked:
        return {QT_TRANSLATE_N_NOOP("ReportDocument", "%1 answered of %2 asked"), 1};
    case FiguresFault::CorrectOverAnswered:
        return {QT_TRANSLATE_N_NOOP("ReportDocument", "%1 correct of %2 answered"), 1};
    case FiguresFault::PercentNotANumber:
        return QT_TRANSLATE_NOOP("ReportDocument", "the percent \"%1\" is not a number");
    case FiguresFault::PercentNotOfPoints:
        return {QT_TRANSLATE_N_NOOP("ReportDocument", "%1% for %2 of %3 points"), 1};
    case FiguresFault::PointsWithoutCorrect:
        return QT_TRANSLATE_NOOP("ReportDocument", "no question is answered correctly, yet %1 points are earned");
    case FiguresFault::AllCorrectNotAllPoints:
        return QT_TRANSLATE_NOOP("ReportDocument",
                                 "every question is answered correctly, yet %1 of %2 points are earned");
    case FiguresFault::BlocksNotAsked:
        return QT_TRANSLATE_NOOP("ReportDocument",
                                 "the report has %1 question blocks but says %2 questions were asked");
    case FiguresFault::CreditedWrongly:
        return QT_TRANSLATE_NOOP("ReportDocument",
                                 "question %1 is credited although the answers chosen are not the right ones");
    case FiguresFault::NotCreditedWrongly:
        return QT_TRANSLATE_NOOP("ReportDocument",
                                 "question %1 is not credited although the answers chosen are the right ones");
    case FiguresFault::CreditsOtherPoints:
        return {QT_TRANSLATE_N_NOOP("ReportDocument", "question %1 credits %2 of its %3 points"), 2};
    case FiguresFault::BlocksDisagree:
        return QT_TRANSLATE_NOOP("ReportDocument", "the question blocks give %1 answered, %2 correct, %3 of %4 points");
    case FiguresFault::PointsOverflow:
        break;
    }
    // PointsOverflow breaks out of the switch to these words.
    return QT_TRANSLATE_NOOP("ReportDocument", "the question blocks' points overflow");
}

QString FiguresText(const ReportSyntaxError& error) {
    const FiguresWords words = FiguresPattern(error.figures);
    // A counted figure past the end of the values falls back to no plural form rather than reading
    // out of range.
    const bool counted = words.counted && *words.counted < error.values.size();
    // For AnsweredOverAsked with values {7, 5}, the plural form is chosen by PluralCount(5), the
    // asked count.
    QString text = Translated(words.pattern, counted ? PluralCount(error.values[*words.counted]) : -1);
    // This fault carries the raw percent bytes instead of figures, decoded from Windows-1251, and
    // its values are not used.
    if (error.figures == FiguresFault::PercentNotANumber) {
        return text.arg(DecodeCp1251(error.percent));
    }
    // One figure at a time: none of them holds a "%" that a later one would take for its place.
    for (const std::int64_t figure : error.values) {
        // Each call fills the lowest placeholder left: "%1 correct of %2 answered" with values {7,
        // 5} becomes "7 correct of 5 answered".
        text = text.arg(static_cast<qlonglong>(figure));
    }
    return text;
}

// Why a text is not a report, in the teacher's language.
QString ReportFaultText(const ReportSyntaxError& error) {
    switch (error.fault) {
    case ReportFault::CutInsideLine:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the report stops inside a line: it is cut short"));
    case ReportFault::TooLarge:
        // Shifting by 20 gives the limit in whole MiB, rounded down.
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "larger than any report: more than %1 MiB or %2 lines"))
            .arg(static_cast<qulonglong>(report::kReportSizeLimit >> 20))
            .arg(static_cast<qulonglong>(report::kReportLineLimit));
    case ReportFault::EndsEarly:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the report ends where %1 should follow"))
            .arg(PartText(error.part));
    case ReportFault::UnexpectedLine:
        return Translated(QT_TRANSLATE_NOOP("ReportDocument", "line %1: expected %2"))
            .arg(static_cast<qulonglong>(error.line))
            .arg(PartText(error.part));
    case ReportFault::FiguresDisagree:
        break;
    }
    // FiguresDisagree breaks out of the switch, and the figures' own words follow the colon.
    return Translated(QT_TRANSLATE_NOOP("ReportDocument", "the figures disagree: %1")).arg(FiguresText(error));
}

} // namespace

// The scrambled form is tried first, and the plain form only when that yields no name entry.
std::optional<ReportDocument> ReadReportDocument(const QString& path, const QByteArray& fileBytes) {
    const std::string_view bytes(fileBytes.constData(), static_cast<std::size_t>(fileBytes.size()));
    // A plain report cannot pass for a scrambled one: its first bytes, read as the key's head
    // length, ask for far more key than the file holds, so it unscrambles to nothing.
    std::size_t unterminated = 0;
    // Unscrambling works in place, so it runs on a copy; `bytes` keeps the file as read for the
    // plain-form check below.
    std::string copy(bytes);
    const std::string_view packed = UnscrambleInPlace(copy, &unterminated);
    // Counted before they are split: a file of terminators alone would make millions of entries.
    if (static_cast<std::size_t>(std::count(packed.begin(), packed.end(), '\0')) > report::kReportLineLimit) {
        FailNotAReport(path, Translated(QT_TRANSLATE_NOOP("ReportDocument", "more entries than any report has (%1)"))
                                 .arg(static_cast<qulonglong>(report::kReportLineLimit)));
    }
    // The entries are taken as whole strings; a scrambled report is recognised by its first entry
    // starting with the name label.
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
        // The entries are joined into the text the plain form would hold.
        return ReportDocument{ReportForm::Scrambled, JoinReportEntries(entries)};
    }
    // A plain report keeps its bytes, with CR LF line ends turned into LF to match the scrambled
    // path's text.
    if (bytes.starts_with(report::kNameLabel)) {
        return ReportDocument{ReportForm::Plain, CrLfToLf(bytes)};
    }
    // Neither form: the caller decides what to say, and ReadCheckedReport names it as neither.
    return std::nullopt;
}

// A ToolFailure thrown inside the try, by the file read or by FailNotAReport, is not caught here
// and leaves unchanged. Only parse faults and running out of memory are turned into messages.
CheckedReport ReadCheckedReport(const QString& path) {
    try {
        // The read is capped at kReportSizeLimit, so the copy and the split above never see a
        // larger file.
        auto document = ReadReportDocument(path, ReadWholeFile(path, report::kReportSizeLimit, FileKind::Report));
        if (!document) {
            FailNotAReport(path,
                           Translated(QT_TRANSLATE_NOOP("ReportDocument", "neither a plain nor a scrambled report")));
        }
        // Throws ReportSyntaxError when the text fails the checks, and the catch below turns it
        // into a not-a-report line.
        ReportRecord record = ParseReport(document->text);
        return {std::move(*document), std::move(record)};
    } catch (const ReportSyntaxError& error) {
        FailNotAReport(path, ReportFaultText(error));
    } catch (const std::bad_alloc&) {
        FailOnRead(path, OutOfMemoryProblem());
    }
}

} // namespace tirvald::tool
