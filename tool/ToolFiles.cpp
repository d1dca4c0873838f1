// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolFiles.h"

#include "ToolFailure.h"

#include <QFile>

#include <cstdio>

namespace tirvald::tool {

namespace {

[[noreturn]] void FailOnFile(const QString& action, const QString& path, const QString& reason) {
    throw ToolFailure(kExitUsageOrIo, QStringLiteral("tirvald-tool: cannot %1 %2: %3").arg(action, path, reason));
}

void WriteToStream(std::FILE* stream, const QByteArray& bytes) {
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stream) != 0) {
        throw ToolFailure(kExitUsageOrIo, QStringLiteral("tirvald-tool: cannot write to the standard output"));
    }
}

} // namespace

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FailOnFile(QStringLiteral("read"), path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        FailOnFile(QStringLiteral("read"), path, file.errorString());
    }
    return bytes;
}

void WriteOutput(const QString& path, const QByteArray& bytes) {
    OutputStream output(path);
    output.Write(bytes);
    output.Commit();
}

OutputStream::OutputStream(const QString& path)
    : m_path(path) {
    if (path.isEmpty() || path == QLatin1String(kStandardStreamName)) {
        return;
    }
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        FailOnFile(QStringLiteral("write"), path, m_file->errorString());
    }
}

void OutputStream::Write(const QByteArray& bytes) {
    // Gathered into larger writes: a table of many short rows would otherwise cost a call each.
    constexpr qsizetype kChunk = 64 * 1024;
    m_pending += bytes;
    if (m_pending.size() >= kChunk) {
        Flush();
    }
}

void OutputStream::Flush() {
    if (!m_file) {
        WriteToStdout(m_pending);
    } else if (m_file->write(m_pending) != m_pending.size()) {
        FailOnFile(QStringLiteral("write"), m_path, m_file->errorString());
    }
    m_pending.clear();
}

void OutputStream::Commit() {
    Flush();
    if (m_file && !m_file->commit()) {
        FailOnFile(QStringLiteral("write"), m_path, m_file->errorString());
    }
}

void WriteToStdout(const QByteArray& bytes) {
    WriteToStream(stdout, bytes);
}

void WriteLineToStderr(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

} // namespace tirvald::tool
