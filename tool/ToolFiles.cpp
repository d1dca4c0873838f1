// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolFiles.h"

#include "ToolFailure.h"

#include <QFile>
#include <QSaveFile>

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
    if (path.isEmpty() || path == QLatin1String(kStandardStreamName)) {
        WriteToStdout(bytes);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        FailOnFile(QStringLiteral("write"), path, file.errorString());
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
