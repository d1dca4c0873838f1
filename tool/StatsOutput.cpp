// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatsOutput.h"

#include "Cp1251Codec.h"
#include "CsvTable.h"

#include "i18n/TeacherLanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace tirvald::tool {

namespace {

// Unrounded, in the shortest form that reads back as the same number.
QString Exact(double value) {
    // 'g' with FloatingPointShortest writes as few digits as read back to the same double, so 0.1
    // is "0.1" rather than a 17-digit expansion, or "0,1" under a decimal-comma locale.
    return FigureLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QJsonValue JsonFigure(const Figure& figure) {
    // An undefined figure becomes JSON null rather than a number, so a reader can tell it from
    // zero.
    return figure ? QJsonValue(*figure) : QJsonValue(QJsonValue::Null);
}

QString Percent(double value) {
    // Rounds to a whole number in the teacher's locale: 42.6 becomes "43%".
    return FigureLocale().toString(value, 'f', 0) + QLatin1Char('%');
}

QString OptionName(const QuestionFigures& question, std::size_t option) {
    // Answers are numbered from 1, so option index 0 reads as 1 followed by its CP1251-decoded
    // text in quotes.
    return QStringLiteral("%1 (“%2”)").arg(option + 1).arg(DecodeCp1251(question.options[option].text));
}

// The lines of the terminal table, with every column as wide as its widest cell.
QString AlignedTable(const QList<QStringList>& rows) {
    // Rows may differ in length, so widths is grown to the longest row seen so far before its
    // entries are compared.
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (qsizetype k = 0; k < row.size(); ++k) {
            widths[k] = std::max(widths[k], row[k].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype k = 0; k < row.size(); ++k) {
            // Right-justifying pads on the left, so numbers line up on their last digit; with
            // widths {4, 6} the row {"12", "0.5"} becomes "  12     0.5" once the two-space join
            // is applied.
            cells.append(row[k].rightJustified(widths[k]));
        }
        text += cells.join(QStringLiteral("  ")) + QLatin1Char('\n');
    }
    return text;
}

// The headers of the per-question columns in the table and the CSV.
QStringList QuestionHeaders() {
    // This order must match the cells that StatsTable and StatsCsv put in each row: code, points,
    // attempts, answered, then kQuestionColumns in their listed order.
    QStringList headers{
        StatsWords(QT_TRANSLATE_NOOP("Stats", "code")), StatsWords(QT_TRANSLATE_NOOP("Stats", "points")),
        StatsWords(QT_TRANSLATE_NOOP("Stats", "attempts")), StatsWords(QT_TRANSLATE_NOOP("Stats", "answered"))};
    for (const QuestionColumn& column : kQuestionColumns) {
        headers.append(StatsWords(column.label));
    }
    return headers;
}

} // namespace

QString StatsWords(const char* text) {
    // The context "Stats" matches the QT_TRANSLATE_NOOP markers in StatsOutput.h and
    // StatsPage.cpp, so each marked label is found again here.
    return QCoreApplication::translate("Stats", text);
}

QLocale FigureLocale() {
    QLocale locale = TeacherLocale();
    // OmitGroupSeparator is added to the locale's options, so 1234.5 is written "1234.5" and not
    // "1,234.5".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

QString ShownFigure(const Figure& figure, int decimals) {
    // With the default one decimal, 12.345 shows as "12.3", or "12,3" under a decimal-comma
    // locale.
    return figure ? FigureLocale().toString(*figure, 'f', decimals) : QStringLiteral("—");
}

QString ConcernText(const QuestionFigures& question, const Concern& concern) {
    // Each kind builds its own sentence with the concern's value and the threshold constant filled
    // in; the return after the switch gives an empty text for any kind value that is not listed.
    switch (concern.kind) {
    case ConcernKind::NegativeDiscrimination:
        return StatsWords(QT_TRANSLATE_NOOP("Stats",
                                            "negative discrimination (%1): the weaker participants did better on "
                                            "it than the stronger; check the key"))
            .arg(ShownFigure(concern.value));
    case ConcernKind::LowDiscrimination:
        return StatsWords(QT_TRANSLATE_NOOP("Stats", "low discrimination (%1, below %2): it hardly tells the stronger "
                                                     "participants from the weaker"))
            .arg(ShownFigure(concern.value))
            .arg(kLowDiscrimination);
    case ConcernKind::TooHard:
        return StatsWords(QT_TRANSLATE_NOOP("Stats", "very hard: facility %1, below %2"))
            .arg(ShownFigure(concern.value))
            .arg(kTooHardFacility);
    case ConcernKind::TooEasy:
        return StatsWords(QT_TRANSLATE_NOOP("Stats", "very easy: facility %1, above %2"))
            .arg(ShownFigure(concern.value))
            .arg(kTooEasyFacility);
    case ConcernKind::NobodyAnswered:
        return StatsWords(QT_TRANSLATE_NOOP("Stats", "nobody answered it (a time limit too short?)"));
    // Both shares are rounded by Percent, and the answer named is the one at concern.option.
    case ConcernKind::WrongOptionDrawsTop:
        return StatsWords(QT_TRANSLATE_NOOP(
                              "Stats", "wrong answer %1 drew more of the top group (%2) than of the bottom group (%3)"))
            .arg(OptionName(question, concern.option), Percent(concern.value), Percent(concern.other));
    }
    return {};
}

QString Caution(const ItemAnalysis& analysis) {
    const std::int64_t reports = analysis.test.attempts;
    // At or above kFewestForSteadyFigures no warning is given, and callers skip the empty text.
    if (reports >= kFewestForSteadyFigures) {
        return {};
    }
    // The count goes to translate as its plural number so that a translation can pick the right
    // form; the second clause depends on whether the reports are also below
    // kFewestForDiscrimination.
    return QCoreApplication::translate("Stats", "Caution: figures from %1 participants vary a lot; %2", nullptr,
                                       PluralCount(reports))
        .arg(reports)
        .arg(reports < kFewestForDiscrimination
                 ? StatsWords(QT_TRANSLATE_NOOP("Stats", "below %1 no discrimination is judged."))
                       .arg(kFewestForDiscrimination)
                 : StatsWords(QT_TRANSLATE_NOOP("Stats", "take them as a first look.")));
}

QByteArray StatsTable(const ItemAnalysis& analysis) {
    // The text runs in this order: the report count, any caution, the test figures at two
    // decimals, the aligned per-question table, the question texts, and a list of concerns only
    // when there are any.
    QString text =
        StatsWords(QT_TRANSLATE_NOOP("Stats", "Reports: %1")).arg(analysis.test.attempts) + QLatin1Char('\n');
    if (const QString caution = Caution(analysis); !caution.isEmpty()) {
        text += caution + QLatin1Char('\n');
    }
    for (const TestRow& row : kTestRows) {
        // row.figure points to a member of TestFigures and is applied to analysis.test to read
        // that row's figure.
        text += QStringLiteral("%1: %2\n").arg(StatsWords(row.label), ShownFigure(analysis.test.*row.figure, 2));
    }
    QList<QStringList> rows{QuestionHeaders()};
    for (const QuestionFigures& question : analysis.questions) {
        // emplace_back returns a reference to the new row, which is filled in before anything else
        // is added to rows, because a later append could move it.
        QStringList& row =
            rows.emplace_back(QStringList{QString::number(question.code), QString::number(question.points),
                                          QString::number(question.attempts), QString::number(question.answered)});
        for (const QuestionColumn& column : kQuestionColumns) {
            // Per-question figures use ShownFigure's default of one decimal.
            row.append(ShownFigure(question.*column.figure));
        }
    }
    text += QLatin1Char('\n') + AlignedTable(rows);
    // The texts apart from the table, whose columns they would stretch.
    text += QLatin1Char('\n') + StatsWords(QT_TRANSLATE_NOOP("Stats", "Questions:")) + QLatin1Char('\n');
    for (const QuestionFigures& question : analysis.questions) {
        text += QStringLiteral("  %1: %2\n").arg(question.code).arg(DecodeCp1251(question.text));
    }
    QString attention;
    for (const QuestionFigures& question : analysis.questions) {
        // Concerns are gathered first so that the heading is written only when some question has
        // one; each concern gets its own line, led by the question code.
        for (const Concern& concern : FindConcerns(question)) {
            attention += QStringLiteral("  %1: %2\n").arg(question.code).arg(ConcernText(question, concern));
        }
    }
    if (!attention.isEmpty()) {
        text += QLatin1Char('\n') + StatsWords(QT_TRANSLATE_NOOP("Stats", "Questions that need attention (by code):")) +
                QLatin1Char('\n') + attention;
    }
    // Encoded as UTF-8 for stdout.
    return text.toUtf8();
}

QByteArray StatsCsv(const ItemAnalysis& analysis) {
    // The decimal sign is compared as a string, so any locale whose decimal point is a comma
    // selects the Excel dialect.
    const bool decimalComma = FigureLocale().decimalPoint() == QStringLiteral(",");
    const CsvTable table(decimalComma ? CsvDialect::Excel : CsvDialect::Standard);
    QList<CsvCell> header;
    for (const QString& name : QuestionHeaders()) {
        // The second member of each cell is false for header and text cells and true for the
        // number cells below.
        header.append({name, false});
    }
    header.append({StatsWords(QT_TRANSLATE_NOOP("Stats", "text")), false});
    // Start() comes before the header row, and the question rows follow in analysis order.
    QByteArray csv = table.Start() + table.Row(header);
    for (const QuestionFigures& question : analysis.questions) {
        QList<CsvCell> row;
        for (const std::int64_t value : {question.code, question.points, question.attempts, question.answered}) {
            row.append({QString::number(value), true});
        }
        for (const QuestionColumn& column : kQuestionColumns) {
            const Figure& figure = question.*column.figure;
            // Unlike the table, figures here are unrounded, and an undefined one is an empty field
            // rather than a dash.
            row.append({figure ? Exact(*figure) : QString(), true});
        }
        // The question text comes last, matching the "text" header appended after QuestionHeaders.
        row.append({DecodeCp1251(question.text), false});
        csv += table.Row(row);
    }
    return csv;
}

QByteArray StatsJson(const ItemAnalysis& analysis) {
    // The test object holds attempts plus one key for each kTestRows entry.
    QJsonObject test{{QStringLiteral("attempts"), qint64{analysis.test.attempts}}};
    for (const TestRow& row : kTestRows) {
        test.insert(QLatin1String(row.key), JsonFigure(analysis.test.*row.figure));
    }
    QJsonArray questions;
    for (const QuestionFigures& question : analysis.questions) {
        QJsonObject object{{QStringLiteral("code"), qint64{question.code}},
                           {QStringLiteral("text"), DecodeCp1251(question.text)},
                           {QStringLiteral("points"), qint64{question.points}},
                           {QStringLiteral("attempts"), qint64{question.attempts}},
                           {QStringLiteral("answered"), qint64{question.answered}}};
        for (const QuestionColumn& column : kQuestionColumns) {
            // Keys come from QuestionColumn::name and not from the translated labels, so the JSON
            // keys stay the same in every language.
            object.insert(QLatin1String(column.name), JsonFigure(question.*column.figure));
        }
        QJsonArray options;
        for (const OptionFigures& option : question.options) {
            // Each answer carries its decoded text, whether it is correct, and its shares chosen
            // overall, in the upper group and in the lower group, each null when undefined.
            options.append(QJsonObject{{QStringLiteral("text"), DecodeCp1251(option.text)},
                                       {QStringLiteral("correct"), option.correct},
                                       {QStringLiteral("chosen"), JsonFigure(option.chosen)},
                                       {QStringLiteral("upper"), JsonFigure(option.upper)},
                                       {QStringLiteral("lower"), JsonFigure(option.lower)}});
        }
        object.insert(QStringLiteral("options"), options);
        questions.append(object);
    }
    // The document is a single object with "test" and "questions", indented for reading.
    return QJsonDocument(QJsonObject{{QStringLiteral("test"), test}, {QStringLiteral("questions"), questions}})
        .toJson(QJsonDocument::Indented);
}

} // namespace tirvald::tool
