// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

class QProcess;

// A try of a script as a participant takes it: packed into a folder of its own, which also holds
// the sittings folder and the working folder of the participant program's run, so that nothing of
// the try lands among the author's files or real sittings, and all of it goes with the try.

namespace tirvald::editor {

struct TrialReport {
    QString file; // where the participant program wrote it
    QString text; // its plain form
};

class TestTrial {
    Q_DECLARE_TR_FUNCTIONS(TestTrial)

public:
    // Packs the `chunks` of the readable script `source` as `tirvald-tool pack` does without
    // --force. Throws tool::ToolFailure with pack's own words when pack refuses the script, or
    // when the folder of the try cannot be made.
    TestTrial(const QString& source, const std::vector<std::string>& chunks);

    QString GetTestPath() const;
    QString GetSittingsFolder() const;
    QString GetWorkingFolder() const;

    // How much of the end of the participant program's error output a try keeps: its last words,
    // in a message that still fits the screen, never all of a program that writes without end.
    static constexpr qsizetype kErrorTailBytes = 2048;

    // Makes `process` run `program` (the participant program) on the packed test, with the
    // sittings folder and the working folder of the try. Its output is dropped, and the end of its
    // error output kept (GetErrorTail()).
    void SetUp(QProcess& process, const QString& program);
    // Takes what `process` wrote to its error output and not read yet, keeping only the end.
    void KeepErrorOutput(QProcess& process);
    // The last kErrorTailBytes at most of the run's error output, from its first whole character on.
    QString GetErrorTail() const;

    // The report the run left: the sitting's own full report (or its copy of the one the script
    // asked for), else a report the script named in the working folder; none when the run left
    // no report, as when the participant left before the end.
    std::optional<TrialReport> FindReport() const;

    // The participant program: the one installed beside the running program, else the one on
    // the PATH; empty when there is none.
    static QString ParticipantProgram();

private:
    QTemporaryDir m_folder;
    QByteArray m_errorTail;
};

} // namespace tirvald::editor
