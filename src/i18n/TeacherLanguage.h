// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <QStringView>

#include <cstdint>

class QCoreApplication;

// The language of everything a teacher reads: the tools' messages, help and analysis. (What a
// participant reads is Russian in any case and is no part of it.) English is the language of the
// code; Russian comes from the catalogues embedded in each program.

namespace tirvald {

enum class TeacherLanguage { English, Russian };

/// The language that `forced` (the value of TIRVALD_LANG: "en" or "ru") names; otherwise the first
/// of `uiLanguages` (as QLocale::uiLanguages gives them, most wanted first) that is English or
/// Russian; English when none is. Another value of `forced` is ignored like an unset one.
TeacherLanguage ChooseTeacherLanguage(QStringView forced, const QStringList& uiLanguages);

/// The language that TIRVALD_LANG and the system's locale choose (LANGUAGE, LC_ALL, LC_MESSAGES and
/// LANG on Unix), as ChooseTeacherLanguage decides.
TeacherLanguage SystemTeacherLanguage();

/// Chooses the teacher's language from the environment and, for Russian, installs in `application`
/// the shared catalogue, the `catalogues` of the program (each embedded as :/i18n/<name>_ru.qm by
/// tirvald_add_translations) and Qt's own Russian texts. Every program calls it once at start-up,
/// before it says anything. Returns the language chosen.
TeacherLanguage InstallTeacherLanguage(QCoreApplication& application, const QStringList& catalogues);

/// A count that Qt's plural forms (which count in int) treat as `count`: the forms of English and of
/// Russian go by whether it is 1 and by its last two digits, which this keeps, sign aside.
int PluralCount(std::int64_t count);

/// The locale for numbers a teacher reads: Russian (decimal commas) when InstallTeacherLanguage
/// chose Russian, otherwise the C locale.
QLocale TeacherLocale();

} // namespace tirvald
