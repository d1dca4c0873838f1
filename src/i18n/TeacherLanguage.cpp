// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/TeacherLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tirvald {

namespace {

TeacherLanguage g_installed = TeacherLanguage::English;

// Installs the translator of `file`, owned by `application`. A catalogue that is missing leaves its
// texts English: the program still says everything, only not in Russian.
void InstallCatalogue(QCoreApplication& application, const QString& file, const QString& directory = {}) {
    auto* translator = new QTranslator(&application);
    if (translator->load(file, directory) && QCoreApplication::installTranslator(translator)) {
        return;
    }
    delete translator;
}

} // namespace

TeacherLanguage ChooseTeacherLanguage(QStringView forced, const QStringList& uiLanguages) {
    if (forced == u"ru") {
        return TeacherLanguage::Russian;
    }
    if (forced == u"en") {
        return TeacherLanguage::English;
    }
    for (const QString& name : uiLanguages) {
        // The language of "ru", "ru-RU" or "ru_RU.UTF-8"; not "rue" (Rusyn).
        qsizetype letters = 0;
        while (letters < name.size() && name.at(letters).isLetter()) {
            ++letters;
        }
        const QStringView language = QStringView(name).first(letters);
        if (language.compare(u"ru", Qt::CaseInsensitive) == 0) {
            return TeacherLanguage::Russian;
        }
        if (language.compare(u"en", Qt::CaseInsensitive) == 0) {
            return TeacherLanguage::English;
        }
    }
    return TeacherLanguage::English;
}

TeacherLanguage SystemTeacherLanguage() {
    return ChooseTeacherLanguage(qEnvironmentVariable("TIRVALD_LANG"), QLocale::system().uiLanguages());
}

TeacherLanguage InstallTeacherLanguage(QCoreApplication& application, const QStringList& catalogues) {
    g_installed = SystemTeacherLanguage();
    if (g_installed == TeacherLanguage::Russian) {
        InstallCatalogue(application, QStringLiteral(":/i18n/tirvald-common_ru.qm"));
        for (const QString& catalogue : catalogues) {
            InstallCatalogue(application, QStringLiteral(":/i18n/%1_ru.qm").arg(catalogue));
        }
        InstallCatalogue(application, QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    return g_installed;
}

int PluralCount(std::int64_t count) {
    const std::uint64_t magnitude =
        count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    return magnitude < 1000 ? static_cast<int>(magnitude) : static_cast<int>(1000 + magnitude % 100);
}

QLocale TeacherLocale() {
    // English numbers stay as the tools always wrote them, whatever the system's locale.
    return g_installed == TeacherLanguage::Russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
}

} // namespace tirvald
