// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ItemAnalysis.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QString>

// The figures of an item analysis in the forms `stats` writes: a table for the terminal, CSV,
// JSON; StatsPage.h draws the HTML page.

namespace tirvald::tool {

struct QuestionColumn {
    const char* name;  // in JSON
    const char* label; // for a reader, in the context "Stats"
    Figure QuestionFigures::*figure;
};

// The per-question figures in the order of the CSV's columns, after code, points, attempts
// and answered.
inline constexpr QuestionColumn kQuestionColumns[] = {
    {"facility", QT_TRANSLATE_NOOP("Stats", "facility"), &QuestionFigures::facility},
    {"sd", QT_TRANSLATE_NOOP("Stats", "sd"), &QuestionFigures::sd},
    {"intended_weight", QT_TRANSLATE_NOOP("Stats", "intended_weight"), &QuestionFigures::intendedWeight},
    {"effective_weight", QT_TRANSLATE_NOOP("Stats", "effective_weight"), &QuestionFigures::effectiveWeight},
    {"discrimination", QT_TRANSLATE_NOOP("Stats", "discrimination"), &QuestionFigures::discrimination},
    {"efficiency", QT_TRANSLATE_NOOP("Stats", "efficiency"), &QuestionFigures::efficiency},
};

struct TestRow {
    const char* key;   // in JSON
    const char* label; // for a reader, in the context "Stats"
    Figure TestFigures::*figure;
};

inline constexpr TestRow kTestRows[] = {
    {"mean", QT_TRANSLATE_NOOP("Stats", "Mean score"), &TestFigures::mean},
    {"median", QT_TRANSLATE_NOOP("Stats", "Median score"), &TestFigures::median},
    {"sd", QT_TRANSLATE_NOOP("Stats", "Standard deviation"), &TestFigures::sd},
    {"skewness", QT_TRANSLATE_NOOP("Stats", "Skewness"), &TestFigures::skewness},
    {"kurtosis", QT_TRANSLATE_NOOP("Stats", "Kurtosis"), &TestFigures::kurtosis},
    {"alpha", QT_TRANSLATE_NOOP("Stats", "Coefficient of internal consistency (alpha, %)"), &TestFigures::alpha},
    {"error_ratio", QT_TRANSLATE_NOOP("Stats", "Error ratio (%)"), &TestFigures::errorRatio},
    {"standard_error", QT_TRANSLATE_NOOP("Stats", "Standard error of a score"), &TestFigures::standardError},
};

// A text of the figures' outputs in the teacher's language.
QString StatsWords(const char* text);

// How figures are written for a reader: the teacher's decimal sign, and no group separators, so
// that a figure stays one number in a table cell or a CSV field.
QLocale FigureLocale();

// A figure for a reader: rounded to `decimals`, or "—" when it is undefined.
QString ShownFigure(const Figure& figure, int decimals = 1);

// Why a question needs a second look, in words.
QString ConcernText(const QuestionFigures& question, const Concern& concern);

// A warning for a reader when the reports are too few for steady figures; empty when they are not.
QString Caution(const ItemAnalysis& analysis);

QByteArray StatsTable(const ItemAnalysis& analysis);
// Under a decimal-comma language the figures carry commas, so the separator is a semicolon (what
// spreadsheets set to such a language expect) and the headers are in that language; otherwise
// comma separated, as before.
QByteArray StatsCsv(const ItemAnalysis& analysis);
QByteArray StatsJson(const ItemAnalysis& analysis);

} // namespace tirvald::tool
