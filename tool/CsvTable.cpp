// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvTable.h"

#include <QRegularExpression>

#include <algorithm>

namespace tirvald::tool {

namespace {

bool IsPlainNumber(const QString& text) {
    // A decimal comma too: a Russian teacher's figures are written with one.
    static const QRegularExpression kNumber(QStringLiteral("\\A-?[0-9]+([.,][0-9]+)?([eE][-+]?[0-9]+)?\\z"));
    return kNumber.match(text).hasMatch();
}

// A spreadsheet evaluates a cell that starts like a formula; a leading apostrophe makes it text.
QString Defused(const CsvCell& cell) {
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    if (cell.text.isEmpty() || !kFormulaStarts.contains(cell.text.front()) ||
        (cell.numeric && IsPlainNumber(cell.text))) {
        return cell.text;
    }
    return QLatin1Char('\'') + cell.text;
}

} // namespace

QByteArray CsvTable::Start() const {
    return m_dialect == CsvDialect::Excel ? QByteArray("\xEF\xBB\xBF") : QByteArray();
}

QByteArray CsvTable::Row(const QList<CsvCell>& cells) const {
    const QChar separator = m_dialect == CsvDialect::Excel ? QLatin1Char(';') : QLatin1Char(',');
    QString row;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        if (k > 0) {
            row += separator;
        }
        QString field = Defused(cells[k]);
        const bool quote = std::any_of(field.begin(), field.end(), [&](QChar c) {
            return c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        });
        if (quote) {
            field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            field = QLatin1Char('"') + field + QLatin1Char('"');
        }
        row += field;
    }
    row += QStringLiteral("\r\n");
    return row.toUtf8();
}

} // namespace tirvald::tool
