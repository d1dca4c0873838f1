// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include "UiTestSupport.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

class CExamAppTest : public QObject {
    Q_OBJECT

private slots:
    void scriptPathFromArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");

        const QString program = QStringLiteral("tirvald");
        QTest::newRow("none") << QStringList{program} << QStringLiteral("test.tst");
        QTest::newRow("blanks only") << QStringList{program, QStringLiteral(" \t ")} << QStringLiteral("test.tst");
        QTest::newRow("one") << QStringList{program, QStringLiteral("exam.tst")} << QStringLiteral("exam.tst");
        QTest::newRow("two words make one path")
            << QStringList{program, QStringLiteral("my"), QStringLiteral("exam.tst")} << QStringLiteral("my exam.tst");
        QTest::newRow("leading blanks skipped, inner and trailing kept")
            << QStringList{program, QStringLiteral("\t a  b "), QStringLiteral("c")} << QStringLiteral("a  b  c");
        QTest::newRow("an empty first argument")
            << QStringList{program, QString(), QStringLiteral("x.tst")} << QStringLiteral("x.tst");
        QTest::newRow("quotes stay") << QStringList{program, QStringLiteral("\"exam.tst\"")}
                                     << QStringLiteral("\"exam.tst\"");
        QTest::newRow("Cyrillic") << QStringList{program, QStringLiteral("тест.tst")} << QStringLiteral("тест.tst");
    }

    void scriptPathFromArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QCOMPARE(CExamApp::ScriptPathFromArguments(arguments), path);
    }

    // Started from the desktop, nobody reads the standard error: a script that cannot be loaded is named
    // in a box as well, and no other window opens.
    void unloadableScriptIsNamedInABox_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QStringLiteral("нет такого.tst") << QByteArray();
        QTest::newRow("empty") << QStringLiteral("empty.tst") << QByteArray("");
        QTest::newRow("not scrambled") << QStringLiteral("plain.tst") << QByteArray("<тест></тест>\n");
    }

    void unloadableScriptIsNamedInABox() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        MessageRecorder recorder;
        QCOMPARE(static_cast<CExamApp*>(qApp)->Run(path), 1);
        QCOMPARE(recorder.Texts(), QStringList{QStringLiteral("Не удалось открыть тест %1.").arg(path)});
        QCOMPARE(recorder.Messages().front().icon, QMessageBox::Critical);
        QCOMPARE(OpenWindows(), QStringList());
    }

    // The program is Russian throughout, so Qt's standard buttons are too, even when the system's language
    // is not (CTest runs this with the C locale); the texts the program gives stay its own.
    void standardButtonsReadRussian_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Yes") << static_cast<int>(QMessageBox::Yes) << QStringLiteral("Да");
        QTest::newRow("No") << static_cast<int>(QMessageBox::No) << QStringLiteral("Нет");
        QTest::newRow("Cancel") << static_cast<int>(QMessageBox::Cancel) << QStringLiteral("Отмена");
    }

    void standardButtonsReadRussian() {
        QFETCH(int, button);
        QFETCH(QString, text);
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"))) {
            QSKIP("Qt's Russian translation is not installed (Debian: qt6-translations-l10n)");
        }
        const QString question = QStringLiteral("Прервать тестирование? Результаты не будут сохранены.");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tirvald"), question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(static_cast<QMessageBox::StandardButton>(button))->text().remove(QLatin1Char('&')), text);
        QCOMPARE(box.text(), question);
    }
};

// The test runs inside the program's own application object, so that what its start-up installs is seen.
int main(int argc, char* argv[]) {
    CExamApp application(argc, argv);
    CExamAppTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CExamAppTest.moc"
