// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/SittingWords.h"

#include <QCoreApplication>

namespace tirvald {

namespace {

// The English wording bypasses every installed catalogue and gives the source words as they are.
// The default gives the teacher's language.
QString Words(const char* english, Wording wording = Wording::Teacher) {
    return wording == Wording::Teacher ? QCoreApplication::translate("SittingWords", english)
                                       : QString::fromLatin1(english);
}

} // namespace

// None, and any value the switch does not list, gives an empty string. `damagedRecord` is used
// only for DamagedRecord: 3 gives "record 3 is damaged".
QString JournalProblemText(JournalProblem problem, int damagedRecord, Wording wording) {
    switch (problem) {
    case JournalProblem::None:
        break;
    case JournalProblem::DamagedRecord:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "record %1 is damaged"), wording).arg(damagedRecord);
    case JournalProblem::NoHeader:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the journal has no header"), wording);
    case JournalProblem::NoJournal:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "no journal"), wording);
    case JournalProblem::TooLarge:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the journal is too large"), wording);
    case JournalProblem::Unreadable:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the journal cannot be read"), wording);
    case JournalProblem::DoesNotFitTest:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the journal does not fit the test"), wording);
    case JournalProblem::SittingFinished:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the sitting is finished"), wording);
    case JournalProblem::SittingNotAbandoned:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the sitting is not abandoned"), wording);
    }
    return {};
}

// Always in the teacher's words, with no English wording. None, or any unlisted value, gives an
// empty string.
QString RestoreProblemText(RestoreProblem problem) {
    switch (problem) {
    case RestoreProblem::None:
        break;
    case RestoreProblem::ScriptUnreadable:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the script cannot be read"));
    case RestoreProblem::ScriptDiffers:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the script is not the one the sitting took: its bytes differ"));
    case RestoreProblem::ScriptUnloadable:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the script cannot be loaded"));
    case RestoreProblem::OrderDoesNotFit:
        return Words(QT_TRANSLATE_NOOP("SittingWords", "the script does not fit the journal's order of questions"));
    }
    return {};
}

} // namespace tirvald
