// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <memory>

// File and stream access of the tool. Failures end the command with the I/O exit code and a
// message naming the file; a file is replaced only once all of its bytes are written.

namespace tirvald::tool {

// The name that stands for the standard output where a command writes a file.
inline constexpr char kStandardStreamName[] = "-";

QByteArray ReadWholeFile(const QString& path);

// Writes `bytes` to `path`, or to stdout when `path` is empty or "-".
void WriteOutput(const QString& path, const QByteArray& bytes);

// An output written piece by piece: to stdout as it comes when `path` is empty or "-", else to a
// file that replaces `path` only at Commit, so an output left unfinished leaves nothing behind.
class OutputStream {
public:
    explicit OutputStream(const QString& path);
    void Write(const QByteArray& bytes);
    void Commit();

private:
    void Flush();

    QString m_path;
    std::unique_ptr<QSaveFile> m_file; // none for stdout
    QByteArray m_pending;
};

void WriteToStdout(const QByteArray& bytes);
void WriteLineToStderr(const QString& line);

} // namespace tirvald::tool
