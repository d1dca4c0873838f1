// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

// Runs the built tool as a process in a scratch directory of its own.

namespace tirvald::tool::test {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The tool's path, from the test's command line.
void SetToolPath(const QString& path);

class ToolFixture {
public:
    ToolFixture();

    // Runs the tool with `arguments` in the scratch directory.
    ToolRun Run(const QStringList& arguments) const;
    // The same with its standard output going to the file (or device) `standardOutput`.
    ToolRun Run(const QStringList& arguments, const QString& standardOutput) const;

    // The tool speaks English unless told otherwise, whatever the machine's locale; from here on it
    // takes its language from `lang` (LANG) alone, as a teacher's system would give it.
    void UseLocale(const QString& lang);

    QString PathOf(const QString& name) const;
    void WriteFile(const QString& name, const QByteArray& bytes) const;
    void WriteFile(const QString& name, std::string_view bytes) const;
    QByteArray ReadFile(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir m_directory;
    QProcessEnvironment m_environment;
};

struct Participant {
    QString name;
    QString group;
    QString id;
};

// A report of a two-question test written by the program's own report writer into the tool's
// scratch directory: code 12 worth 3 ("4" of "3", "4" is right) and code 5 worth 2 ("Париж" of
// "Париж", "Лион"), left in script order; `given` holds the ticks of each, 0 for not answered.
// `settings` are the test tag's (the report's layout and form).
void WriteReportWithTheProgram(const ToolFixture& tool, const QString& file, const QString& settings,
                               const Participant& who, std::array<std::uint32_t, 2> given);

QByteArray ToBytes(std::string_view bytes);
// Windows-1251 bytes of UTF-8 text, through the tool's own codec counterpart in Qt.
QByteArray ToCp1251(const QString& text);
QString FromCp1251(const QByteArray& bytes);

} // namespace tirvald::tool::test

// Command lines as gtest names a case by them.
inline void PrintTo(const QStringList& arguments, std::ostream* stream) {
    *stream << arguments.join(QLatin1Char(' ')).toStdString();
}
