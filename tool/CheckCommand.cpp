// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"
#include "Cp1251Codec.h"
#include "ScriptInput.h"
#include "ToolFailure.h"
#include "ToolFiles.h"

#include <QCoreApplication>

namespace tirvald::tool {

namespace {

// The context "CheckCommand" must match the one in each QT_TRANSLATE_NOOP mark below, or the
// lookup will not find the translations those marks register.
QString Translated(const char* text) {
    return QCoreApplication::translate("CheckCommand", text);
}

// Durations under a minute are shown in seconds only, for example 45 gives "45 s". From 60 on,
// minutes and the remainder are added, so 125 gives "125 s (2 min 5 s)".
QString DurationText(int seconds) {
    const QString total = Translated(QT_TRANSLATE_NOOP("CheckCommand", "%1 s")).arg(seconds);
    return seconds < 60 ? total
                        : total + Translated(QT_TRANSLATE_NOOP("CheckCommand", " (%1 min %2 s)"))
                                      .arg(seconds / 60)
                                      .arg(seconds % 60);
}

// The test's settings with the totals of its questions, which check does not build.
QString Summary(const CTest& test, const TestTotals& totals) {
    // Only Brief is called the brief layout; every other mode is described as the full layout. The
    // mode's integer value is printed as well.
    const ReportMode mode = test.GetReportMode();
    // The report file is optional. Its stored bytes are Windows-1251 and are decoded for display;
    // when it is absent, the line says that no report is written.
    const auto& file = test.GetReportFile();
    QStringList lines{
        Translated(QT_TRANSLATE_NOOP("CheckCommand", "questions: %1")).arg(totals.questions),
        Translated(QT_TRANSLATE_NOOP("CheckCommand", "total time: %1")).arg(DurationText(totals.time)),
        Translated(QT_TRANSLATE_NOOP("CheckCommand", "total points: %1")).arg(static_cast<qint64>(totals.points)),
        (mode == ReportMode::Brief ? Translated(QT_TRANSLATE_NOOP("CheckCommand", "report mode: %1 (brief layout)"))
                                   : Translated(QT_TRANSLATE_NOOP("CheckCommand", "report mode: %1 (full layout)")))
            .arg(static_cast<int>(mode)),
        Translated(QT_TRANSLATE_NOOP("CheckCommand", "report file: %1"))
            .arg(file ? DecodeCp1251(*file)
                      : Translated(QT_TRANSLATE_NOOP("CheckCommand", "none (no report is written)"))),
        test.GetScramble() ? Translated(QT_TRANSLATE_NOOP("CheckCommand", "report form: scrambled"))
                           : Translated(QT_TRANSLATE_NOOP("CheckCommand", "report form: plain")),
    };
    // Every line ends with a newline, including the last, so the summary on stdout ends with a
    // line break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

int RunCheck(const QStringList& arguments) {
    const CommandSyntax syntax{
        QStringLiteral("check"), QStringLiteral("[options] INPUT"),
        QCoreApplication::translate("CheckCommand",
                                    "Runs the program's own loader on a script. Rejected: the error with "
                                    "its line and column on stderr, exit code 1. Accepted: a summary on "
                                    "stdout and warnings about likely mistakes on stderr."),
        1, 1};
    // Settings detail is enough here because check prints only the test's settings and the totals,
    // not the questions themselves.
    const auto script = LoadScriptOfCommand(syntax, arguments, LoadDetail::Settings);
    // With no script, the command ends with success and prints nothing.
    if (!script) {
        return kExitSuccess;
    }
    WriteToStdout(Summary(*script->review.outcome.test, script->review.totals).toUtf8());
    // Findings about an accepted script are labelled as warnings, one line each on stderr. The
    // exit code stays success.
    for (const QString& line : DescribeFindings(script->path, script->places, script->review, FindingLabel::Warning)) {
        WriteLineToStderr(line);
    }
    return kExitSuccess;
}

} // namespace tirvald::tool
