// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ItemAnalysis.h"

#include <QByteArray>
#include <QString>

// The figures of an item analysis in the forms `stats` writes: a table for the terminal, CSV,
// JSON; StatsPage.h draws the HTML page.

namespace tirvald::tool {

struct QuestionColumn {
    const char* name;
    Figure QuestionFigures::*figure;
};

// The per-question figures in the order of the CSV's columns, after code, points, attempts
// and answered.
inline constexpr QuestionColumn kQuestionColumns[] = {
    {"facility", &QuestionFigures::facility},
    {"sd", &QuestionFigures::sd},
    {"intended_weight", &QuestionFigures::intendedWeight},
    {"effective_weight", &QuestionFigures::effectiveWeight},
    {"discrimination", &QuestionFigures::discrimination},
    {"efficiency", &QuestionFigures::efficiency},
};

struct TestRow {
    const char* key;   // in JSON
    const char* label; // for a reader
    Figure TestFigures::*figure;
};

inline constexpr TestRow kTestRows[] = {
    {"mean", "Mean score", &TestFigures::mean},
    {"median", "Median score", &TestFigures::median},
    {"sd", "Standard deviation", &TestFigures::sd},
    {"skewness", "Skewness", &TestFigures::skewness},
    {"kurtosis", "Kurtosis", &TestFigures::kurtosis},
    {"alpha", "Coefficient of internal consistency (alpha, %)", &TestFigures::alpha},
    {"error_ratio", "Error ratio (%)", &TestFigures::errorRatio},
    {"standard_error", "Standard error of a score", &TestFigures::standardError},
};

// A figure for a reader: rounded to `decimals`, or "—" when it is undefined.
QString ShownFigure(const Figure& figure, int decimals = 1);

// Why a question needs a second look, in words.
QString ConcernText(const QuestionFigures& question, const Concern& concern);

// A warning for a reader when the reports are too few for steady figures; empty when they are not.
QString Caution(const ItemAnalysis& analysis);

QByteArray StatsTable(const ItemAnalysis& analysis);
QByteArray StatsCsv(const ItemAnalysis& analysis);
QByteArray StatsJson(const ItemAnalysis& analysis);

} // namespace tirvald::tool
