// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <stdexcept>

namespace tirvald::tool {

// Exit codes of the tool: other programs drive it and tell outcomes apart by these.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitInvalidInput = 1; // input rejected or not what the command reads
inline constexpr int kExitUsageOrIo = 2;    // bad command line, or a file that cannot be read or written

// Ends a command: `message` (one or more lines) goes to stderr and `exitCode` becomes the tool's.
class ToolFailure : public std::runtime_error {
public:
    ToolFailure(int exitCode, const QString& message)
        : std::runtime_error(message.toStdString())
        , m_exitCode(exitCode)
        , m_message(message) {}

    int GetExitCode() const { return m_exitCode; }
    const QString& GetMessage() const { return m_message; }

private:
    int m_exitCode;
    QString m_message;
};

} // namespace tirvald::tool
