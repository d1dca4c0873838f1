// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tirvald {

bool InstallQtRussianTranslations(QCoreApplication& application) {
    // Parented to the application, so it lives as long as that does; it is freed here when loading
    // fails.
    auto* translator = new QTranslator(&application);
    // Looks for the Russian "qtbase" catalogue in Qt's translations directory.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace tirvald
