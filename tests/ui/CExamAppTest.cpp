// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CExamApp.h"

#include <QTest>

using namespace tirvald;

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
};

QTEST_APPLESS_MAIN(CExamAppTest)
#include "CExamAppTest.moc"
