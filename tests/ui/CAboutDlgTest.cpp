// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "session/ExamSession.h"
#include "ui/CAboutDlg.h"
#include "ui/CExamDlg.h"
#include "ui/CParticipantDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

// Checks the About box's contents and the two ways the exam dialog opens it: a system command and
// the system menu's entry.
class CAboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test, failing if any window is still open, for example an About box whose
    // handler did not close it.
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void showsIconNameVersionAndLicence() {
        CAboutDlg about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Тирвальд"));
        // The expected version text is built from the same TIRVALD_VERSION macro the build
        // defines, so it follows any version change.
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("IDC_STATIC_VERSION"))->text(),
                 QStringLiteral("Тирвальд, версия ") + QStringLiteral(TIRVALD_VERSION));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("IDC_STATIC_LICENCE"))->text(),
                 QStringLiteral("Лицензия GPL-3.0-or-later"));
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("IDR_MAINFRAME"))->pixmap().isNull());
    }

    // The rows expect the command's low four bits to be ignored: 31 opens like 16, while 15, 32
    // and the close command do not.
    void systemCommandOpensTheBox_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("opens");
        QTest::newRow("16, the About entry") << 16 << true;
        QTest::newRow("31, same command after masking") << 31 << true;
        QTest::newRow("15") << 15 << false;
        QTest::newRow("32") << 32 << false;
        QTest::newRow("close") << 0xF060 << false;
    }

    void systemCommandOpensTheBox() {
        QFETCH(int, command);
        QFETCH(bool, opens);

        ExamSession session(MakeTest({}));
        CExamDlg exam(session);
        QString opened;
        // The handler presses Escape so the modal loop ends and OnSysCommand returns; `opened`
        // stays empty when no About box appears.
        WithNextModal([&](QWidget* modal) {
            if (auto* about = qobject_cast<CAboutDlg*>(modal)) {
                opened = about->windowTitle();
                QTest::keyClick(about, Qt::Key_Escape);
            }
        });
        // OnSysCommand is called by name, so it has to stay invokable through the meta-object
        // system.
        QVERIFY(QMetaObject::invokeMethod(&exam, "OnSysCommand", Qt::DirectConnection, Q_ARG(int, command)));
        QCOMPARE(!opened.isEmpty(), opens);
        // Lets pending events run before cleanup looks for windows still open.
        QCoreApplication::processEvents();
    }

    void contextMenuHoldsTheEntryBelowASeparator() {
        ExamSession session(MakeTest({}));
        CExamDlg exam(session);
        // OnInitDialog asks for the participant modally; filling all three fields and accepting
        // lets initialisation finish and build the system menu.
        WithNextModal([](QWidget* modal) {
            auto* participant = qobject_cast<CParticipantDlg*>(modal);
            for (const char* id : {"IDC_NAME", "IDC_GROUP", "IDC_CODE"}) {
                participant->findChild<QLineEdit*>(QString::fromLatin1(id))->setText(QStringLiteral("x"));
            }
            participant->accept();
        });
        bool initialised = false;
        QVERIFY(
            QMetaObject::invokeMethod(&exam, "OnInitDialog", Qt::DirectConnection, Q_RETURN_ARG(bool, initialised)));
        QVERIFY(initialised);
        auto* menu = exam.findChild<QMenu*>(QStringLiteral("IDR_SYSTEM_MENU"));
        QVERIFY(menu != nullptr);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QVERIFY(actions[0]->isSeparator());
        QCOMPARE(actions[1]->text(), QStringLiteral("Тирвальд"));

        bool opened = false;
        // Return closes whatever modal opens, so a wrong dialog cannot block the test while
        // `opened` records whether it was the About box.
        WithNextModal([&](QWidget* modal) {
            opened = qobject_cast<CAboutDlg*>(modal) != nullptr;
            if (modal != nullptr) {
                QTest::keyClick(modal, Qt::Key_Return);
            }
        });
        actions[1]->trigger();
        QVERIFY(opened);
    }
};

// The generated moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CAboutDlgTest)
#include "CAboutDlgTest.moc"
