// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolFiles.h"

#include "Cp1251Codec.h"
#include "ScriptSource.h"
#include "ToolFailure.h"

#include "files/FileError.h"
#include "files/FileOutput.h"
#include "files/Windows1251.h"
#include "i18n/FileWords.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tirvald::tool {

namespace {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(fileno(stream)) != 0;
#endif
}

// What a terminal is given of `bytes`: control characters other than line feed and TAB written
// out as escapes, so that a text from a report or a bank cannot move the cursor, recolour or
// retitle the terminal. Files and pipes get the bytes as they are.
QByteArray ForStream(std::FILE* stream, const QByteArray& bytes) {
    // Only a terminal gets escapes; files and pipes receive the bytes unchanged, so a written
    // output stays byte for byte what the command produced.
    if (!IsTerminal(stream)) {
        return bytes;
    }
    QByteArray shown;
    shown.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // At the last byte `next` is 0, so a lone 0xC2 at the very end falls through to the plain
        // branch and is kept.
        const auto next = at + 1 < bytes.size() ? static_cast<unsigned char>(bytes[at + 1]) : 0;
        // Example: ESC (0x1B) is shown as "\x1b" and DEL as "\x7f", in lower-case hex as
        // QByteArray::number gives it.
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            shown += "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) { // the C1 controls in UTF-8
            shown += "\\u00" + QByteArray::number(next, 16);
            ++at;
        } else {
            shown += static_cast<char>(byte);
        }
    }
    return shown;
}

void WriteToStream(std::FILE* stream, const QByteArray& text) {
    const QByteArray bytes = ForStream(stream, text);
    // A short write or a failed flush ends the command with the I/O exit code; the message speaks
    // of the standard output because WriteToStdout is the only caller.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stream) != 0) {
        throw ToolFailure(kExitUsageOrIo, QCoreApplication::translate(
                                              "ToolFiles", "tirvald-tool: cannot write to the standard output"));
    }
}

// Both an empty path and "-" mean the standard output.
bool IsStandardStream(const QString& path) {
    return path.isEmpty() || path == QLatin1String(kStandardStreamName);
}

// Compared by device and file number, so that another name or a link for an input counts too.
void RefuseOutputOverInput(const QString& output, const QStringList& inputs) {
#ifdef _WIN32
    // On Windows the standard output has no path to compare, so the empty path skips the check;
    // elsewhere /dev/stdout resolves to whatever stdout is attached to, so redirecting it onto an
    // input is caught too.
    const std::filesystem::path outputPath =
        IsStandardStream(output) ? std::filesystem::path() : FileSystemPath(output);
#else
    const std::filesystem::path outputPath =
        FileSystemPath(IsStandardStream(output) ? QStringLiteral("/dev/stdout") : output);
#endif
    for (const QString& input : inputs) {
        // The error_code form keeps equivalent from throwing: an input that does not exist or
        // cannot be compared counts as a different file.
        std::error_code notComparable;
        if (!outputPath.empty() && std::filesystem::equivalent(outputPath, PathOfName(input), notComparable)) {
            throw ToolFailure(
                kExitUsageOrIo,
                QCoreApplication::translate("ToolFiles", "tirvald-tool: the output %1 is the input %2: nothing written")
                    .arg(IsStandardStream(output) ? QCoreApplication::translate("ToolFiles", "(stdout)") : output,
                         input));
        }
    }
}

} // namespace

namespace {

// Bytes 0x80 to 0xFF of a name that is not UTF-8 are stored as U+DC80 to U+DCFF, this base plus
// the byte.
constexpr char16_t kEscapedByteBase = 0xDC00;

bool IsEscapedByte(QChar character) {
    // Only U+DC80 to U+DCFF count; U+DC00 to U+DC7F are never made by FileNameFromBytes and pass
    // as ordinary text.
    return character.unicode() >= kEscapedByteBase + 0x80 && character.unicode() <= kEscapedByteBase + 0xFF;
}

// Calls `text` for each run of ordinary characters of `path` and `byte` for each escaped byte.
template <typename Text, typename Byte> void ForEachPart(const QString& path, Text&& text, Byte&& byte) {
    qsizetype start = 0;
    // The loop runs to `at == path.size()` so the last run is reported; `text` can receive an
    // empty view, for example between two adjacent escaped bytes.
    for (qsizetype at = 0; at <= path.size(); ++at) {
        if (at == path.size() || IsEscapedByte(path[at])) {
            text(QStringView(path).sliced(start, at - start));
            if (at < path.size()) {
                // Subtracting the base gives the byte back: U+DC9A yields 0x9A.
                byte(static_cast<unsigned char>(path[at].unicode() - kEscapedByteBase));
            }
            start = at + 1;
        }
    }
}

} // namespace

std::filesystem::path PathOfName(const QString& path) {
#ifndef _WIN32
    // Ordinary runs are re-encoded as UTF-8 and escaped bytes appended raw. Example: "a" followed
    // by U+DCE9 gives the bytes 61 E9, the name as the file system had it.
    if (std::any_of(path.begin(), path.end(), IsEscapedByte)) {
        std::string bytes;
        ForEachPart(
            path, [&](QStringView text) { bytes += text.toUtf8().toStdString(); },
            [&](unsigned char byte) { bytes.push_back(static_cast<char>(byte)); });
        return {bytes};
    }
#endif
    return FileSystemPath(path);
}

QString FileNameFromBytes(const QByteArray& bytes) {
    // A stateless decoder reports any invalid sequence through hasError, and then the whole name
    // is redone byte by byte.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString name = decoder.decode(bytes);
    if (!decoder.hasError()) {
        return name;
    }
    name.clear();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Bytes below 0x80 stay ASCII and every other byte is escaped, including the bytes of
        // valid UTF-8 sequences in a mixed name. Example: 61 E9 gives "a" followed by U+DCE9.
        name.append(QChar(static_cast<char16_t>(value < 0x80 ? value : kEscapedByteBase + value)));
    }
    return name;
}

QString ShownName(const QString& path) {
    QString shown;
    ForEachPart(
        path, [&](QStringView text) { shown += text; },
        [&](unsigned char byte) {
            // Upper-case, two hex digits: U+DCE9 is shown as "\xE9".
            shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        });
    return shown;
}

void FailOnRead(const QString& path, const ReadProblem& problem) {
    const QString reason = ReadProblemText(problem);
    // A file that could not be read is an I/O failure (exit 2); every other problem is reported as
    // an error diagnostic on the input (exit 1).
    if (problem.Failure() == ReadFailure::Unreadable) {
        throw ToolFailure(
            kExitUsageOrIo,
            QCoreApplication::translate("ToolFiles", "tirvald-tool: cannot read %1: %2").arg(path, reason));
    }
    throw ToolFailure(kExitInvalidInput, FormatDiagnostic(path, FindingLabelText(FindingLabel::Error), reason));
}

QByteArray ReadWholeFile(const QString& path, std::uint64_t limit, FileKind kind) {
    InputFile file(PathOfName(path), limit, kind);
    QByteArray bytes;
    try {
        if (!file.GetProblem()) {
            // The buffer is sized to the size InputFile found, then cut to what Read returned, so
            // a file that shrank meanwhile gives fewer bytes; an allocation failure becomes a read
            // problem.
            bytes.resize(static_cast<qsizetype>(file.GetSize()));
            bytes.truncate(static_cast<qsizetype>(file.Read(bytes.data(), static_cast<std::size_t>(bytes.size()))));
        }
    } catch (const std::bad_alloc&) {
        FailOnRead(path, OutOfMemoryProblem());
    }
    // Checked again after the read, since a problem can arise while reading as well as on opening.
    if (file.GetProblem()) {
        FailOnRead(path, *file.GetProblem());
    }
    return bytes;
}

// Turns a FileError from the output layer into a ToolFailure with the I/O exit code and the
// error's text.
template <typename Action> void FailingAsTool(Action&& action) {
    try {
        action();
    } catch (const FileError& error) {
        throw ToolFailure(kExitUsageOrIo, QStringLiteral("tirvald-tool: %1").arg(FileErrorText(error)));
    }
}

OutputStream::OutputStream(const QString& path, const QStringList& inputs) {
    // The refusal comes before any output file is made, so an input named as the output is left
    // untouched.
    RefuseOutputOverInput(path, inputs);
    if (IsStandardStream(path)) {
        return;
    }
    const std::filesystem::path fileSystemPath = FileSystemPath(path);
    FailingAsTool([&] {
        m_file =
            std::make_unique<OutputFile>(fileSystemPath, PathToWindows1251(fileSystemPath), ExistingName::WriteInPlace);
    });
}

OutputStream::~OutputStream() = default;

void OutputStream::Write(const QByteArray& bytes) {
    // Gathered into larger writes: a table of many short rows would otherwise cost a call each. A
    // large piece goes out as it is, not copied first (a packed test is as large as its script).
    constexpr qsizetype kChunk = 64 * 1024;
    // Example: 60 KiB pending plus a 3 KiB piece stays pending; 60 KiB plus 5 KiB sends the 60 KiB
    // first and then the 5 KiB piece directly, keeping the order of the bytes.
    if (m_pending.size() + bytes.size() < kChunk) {
        m_pending += bytes;
        return;
    }
    Flush();
    Put(bytes);
}

void OutputStream::Flush() {
    // With nothing pending this writes no bytes, though for stdout it still flushes.
    Put(m_pending);
    m_pending.clear();
}

void OutputStream::Put(const QByteArray& bytes) {
    if (!m_file) {
        WriteToStdout(bytes);
    } else {
        FailingAsTool(
            [&] { m_file->Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))); });
    }
}

void OutputStream::Commit() {
    // Pending bytes go out first; only a file is closed, and stdout needs nothing more.
    Flush();
    if (m_file) {
        FailingAsTool([&] { m_file->Close(); });
    }
}

void WriteOutput(const QString& path, const QByteArray& bytes, const QStringList& inputs) {
    OutputStream output(path, inputs);
    output.Write(bytes);
    output.Commit();
}

void WriteToStdout(const QByteArray& bytes) {
    WriteToStream(stdout, bytes);
}

void WriteLineToStderr(const QString& line) {
    // ShownName runs over the whole message, so escaped bytes of file names in it appear as \xHH;
    // then control characters are escaped for a terminal, and a failed write to stderr is ignored.
    const QByteArray bytes = ForStream(stderr, (ShownName(line) + QLatin1Char('\n')).toUtf8());
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace tirvald::tool
