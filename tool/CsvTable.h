// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// CSV tables that spreadsheets open as meant: RFC 4180 quoting, CR LF line ends, and no cell a
// spreadsheet would take for a formula.

namespace tirvald::tool {

enum class CsvDialect {
    Standard, // UTF-8 without a byte order mark, comma separated (LibreOffice, most tools)
    Excel,    // UTF-8 with a byte order mark, semicolon separated (Excel set to a comma decimal locale)
};

struct CsvCell {
    QString text;
    bool numeric = false; // a number column, where a plain number such as -2 stays as it is
};

class CsvTable {
public:
    explicit CsvTable(CsvDialect dialect)
        : m_dialect(dialect) {}

    // What goes before the first row: the byte order mark, if the dialect has one.
    QByteArray Start() const;
    QByteArray Row(const QList<CsvCell>& cells) const;

private:
    CsvDialect m_dialect;
};

} // namespace tirvald::tool
