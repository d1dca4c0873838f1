// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/ScriptFindingWords.h"

#include "qtcodec/Windows1251Text.h"

#include <QCoreApplication>

namespace tirvald {

// A value outside the three labels gives an empty string.
QString FindingLabelText(FindingLabel label) {
    switch (label) {
    case FindingLabel::Error:
        return QCoreApplication::translate("ScriptFinding", "error");
    case FindingLabel::Warning:
        return QCoreApplication::translate("ScriptFinding", "warning");
    case FindingLabel::Note:
        return QCoreApplication::translate("ScriptFinding", "note");
    }
    return {};
}

// Only Misscored depends on the caller, who passes Error or Warning as the program decides.
// Warning, and any severity the switch does not list, becomes Warning.
FindingLabel LabelOfFinding(LintSeverity severity, FindingLabel misscored) {
    switch (severity) {
    case LintSeverity::Misscored:
        return misscored;
    case LintSeverity::Note:
        return FindingLabel::Note;
    case LintSeverity::Error:
        return FindingLabel::Error;
    case LintSeverity::Warning:
        break;
    }
    return FindingLabel::Warning;
}

// The message is Windows-1251 bytes and is only converted here; it is not looked up in a
// catalogue.
QString FindingText(const ScriptDiagnostic& diagnostic) {
    return FromWindows1251(diagnostic.message);
}

QString AfterStopRemark() {
    return QCoreApplication::translate("ScriptFinding", " (after the first error)");
}

} // namespace tirvald
