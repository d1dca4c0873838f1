// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestTrial.h"

#include "Cp1251Codec.h"
#include "PackScript.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ToolFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace tirvald::editor {

namespace {

constexpr const char* kParticipantProgram = "tirvald";

} // namespace

TestTrial::TestTrial(const QString& source, const std::vector<std::string>& chunks) {
    if (!m_folder.isValid() || !QDir(m_folder.path()).mkpath(QStringLiteral("sittings")) ||
        !QDir(m_folder.path()).mkpath(QStringLiteral("work"))) {
        throw tool::ToolFailure(tool::kExitUsageOrIo, tr("No folder could be made for trying the test."));
    }
    tool::ReviewForPacking(source, PackedStrings(chunks), GetTestPath(), false);
    tool::WritePackedScript(GetTestPath(), chunks, source);
}

QString TestTrial::GetTestPath() const {
    return m_folder.filePath(QStringLiteral("test.tst"));
}

QString TestTrial::GetSittingsFolder() const {
    return m_folder.filePath(QStringLiteral("sittings"));
}

QString TestTrial::GetWorkingFolder() const {
    return m_folder.filePath(QStringLiteral("work"));
}

void TestTrial::SetUp(QProcess& process, const QString& program) {
    process.setProgram(program);
    process.setArguments({QStringLiteral("--sittings"), GetSittingsFolder(), GetTestPath()});
    // The script names its report relative to where the program runs.
    process.setWorkingDirectory(GetWorkingFolder());
    // Unread output would pile up in the editor for as long as the program runs.
    process.setStandardOutputFile(QProcess::nullDevice());
    m_errorTail.clear();
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [this, &process] { KeepErrorOutput(process); });
}

void TestTrial::KeepErrorOutput(QProcess& process) {
    m_errorTail += process.readAllStandardError();
    if (m_errorTail.size() > kErrorTailBytes) {
        qsizetype cut = m_errorTail.size() - kErrorTailBytes;
        // The cut may fall inside a UTF-8 character: the rest of it goes too.
        for (int left = 3;
             left > 0 && cut < m_errorTail.size() && (static_cast<uchar>(m_errorTail[cut]) & 0xC0) == 0x80; --left) {
            ++cut;
        }
        m_errorTail.remove(0, cut);
    }
}

QString TestTrial::GetErrorTail() const {
    return QString::fromLocal8Bit(m_errorTail).trimmed();
}

std::optional<TrialReport> TestTrial::FindReport() const {
    // The sittings folder first: its full report holds every question, whatever the script asked.
    for (const QString& file : tool::ExpandFolders({GetSittingsFolder(), GetWorkingFolder()})) {
        try {
            return TrialReport{file, tool::DecodeCp1251(tool::ReadCheckedReport(file).document.text)};
        } catch (const tool::ToolFailure&) {
            // Not a report (or not a whole one): look at the next file.
        }
    }
    return std::nullopt;
}

QString TestTrial::ParticipantProgram() {
    const QString beside = QStandardPaths::findExecutable(QString::fromLatin1(kParticipantProgram),
                                                          {QCoreApplication::applicationDirPath()});
    return beside.isEmpty() ? QStandardPaths::findExecutable(QString::fromLatin1(kParticipantProgram)) : beside;
}

} // namespace tirvald::editor
