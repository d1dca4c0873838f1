// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileInput.h"
#include "files/FileOutput.h"
#include "qtcodec/FileSystemPath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

// File and stream access of the tool. Failures end the command with a message naming the file:
// the I/O exit code for a file that cannot be read or written, the invalid-input one for a file
// too large to be what the command reads.

namespace tirvald::tool {

// The name that stands for the standard output where a command writes a file.
inline constexpr char kStandardStreamName[] = "-";

/// A name as the file system gives it: its text when it is UTF-8, else each byte from 0x80 up as
/// a lone surrogate of its own (U+DC80 to U+DCFF), so that PathOfName gives the same bytes back
/// and ShownName shows them.
QString FileNameFromBytes(const QByteArray& bytes);

/// The file system's path for a name that FileNameFromBytes made, or for any other as
/// FileSystemPath gives it.
std::filesystem::path PathOfName(const QString& path);

/// `path` as a message or a table shows it: the bytes of a name that is not UTF-8 as \xHH.
QString ShownName(const QString& path);

/// Ends the command with the message for a file that was not read.
[[noreturn]] void FailOnRead(const QString& path, const ReadProblem& problem);

/// The bytes of the regular file at `path`, at most `limit` of them (see InputFile; `kind` names
/// what the file should be).
QByteArray ReadWholeFile(const QString& path, std::uint64_t limit, FileKind kind);

/// An output written piece by piece: to stdout as it comes when `path` is empty or "-", else to a
/// file that replaces `path` whole only at Commit, never through a link, so an output left
/// unfinished leaves the old file as it was; an existing FIFO, device or terminal is written as
/// it is. An output that is the same file as one of `inputs`, also through links, ends the
/// command with the I/O exit code before anything is written.
class OutputStream {
public:
    OutputStream(const QString& path, const QStringList& inputs);
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    void Write(const QByteArray& bytes);
    void Commit();

private:
    void Flush();
    void Put(const QByteArray& bytes);

    std::unique_ptr<OutputFile> m_file; // none for stdout
    QByteArray m_pending;
};

/// Writes `bytes` to `path` as OutputStream does, in one go.
void WriteOutput(const QString& path, const QByteArray& bytes, const QStringList& inputs);

void WriteToStdout(const QByteArray& bytes);
void WriteLineToStderr(const QString& line);

} // namespace tirvald::tool
