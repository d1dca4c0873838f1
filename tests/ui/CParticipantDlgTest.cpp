// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "files/Windows1251.h"
#include "ui/CParticipantDlg.h"
#include "qtcodec/Windows1251Text.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

namespace {

const QString kNoName = QStringLiteral("Не указана фамилия...");
const QString kNoGroup = QStringLiteral("Не указана группа...");
const QString kNoCode = QStringLiteral("Не указан код...");

void Type(CParticipantDlg& dialog, const char* controlId, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(controlId));
    QVERIFY(edit != nullptr);
    // Key clicks carry Latin-1 only; other text is put in as a whole.
    edit->clear();
    if (text == QString::fromLatin1(text.toLatin1())) {
        QTest::keyClicks(edit, text);
    } else {
        edit->insert(text);
    }
}

std::string Bytes(std::string_view windows1251) {
    return std::string(windows1251);
}

} // namespace

class CParticipantDlgTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void opensWithFocusOnOk() {
        CParticipantDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("IDOK")));
    }

    void checksEveryEntryInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("all empty") << QString() << QString() << QString() << QStringList{kNoName, kNoGroup, kNoCode};
        QTest::newRow("name and code empty")
            << QString() << QStringLiteral("ИС-21") << QString() << QStringList{kNoName, kNoCode};
        QTest::newRow("group empty") << QStringLiteral("Петров") << QString() << QStringLiteral("7")
                                     << QStringList{kNoGroup};
        QTest::newRow("all given") << QStringLiteral("Петров") << QStringLiteral("ИС-21") << QStringLiteral("7")
                                   << QStringList();
        QTest::newRow("blanks count as given")
            << QStringLiteral("   ") << QStringLiteral(" ") << QStringLiteral("  ") << QStringList();
    }

    void checksEveryEntryInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);

        MessageRecorder recorder;
        CParticipantDlg dialog;
        dialog.show();
        Type(dialog, "IDC_NAME", name);
        Type(dialog, "IDC_GROUP", group);
        Type(dialog, "IDC_CODE", code);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton);

        QCOMPARE(recorder.Texts(), messages);
        for (const MessageRecorder::Message& message : recorder.Messages()) {
            QCOMPARE(message.icon, QMessageBox::Warning);
        }
        QCOMPARE(dialog.isVisible(), !messages.isEmpty());
        QCOMPARE(dialog.result(), messages.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        // What was typed stays in the dialog, and the buffers hold it whether or not the checks passed.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("IDC_GROUP"))->text(), group);
        QCOMPARE(dialog.GetGroup(), ToWindows1251(group));
        dialog.close();
    }

    void entriesBecomeWindows1251OfAtMost49Characters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("entry");

        const QString sixty = QString(60, QLatin1Char('x'));
        QTest::newRow("60 characters") << sixty << QByteArray(49, 'x');
        QTest::newRow("49 characters") << sixty.left(49) << QByteArray(49, 'x');
        const QString cyrillic = QString(30, QChar(0x0416)) + QString(30, QChar(0x0451)); // Ж, ё
        QTest::newRow("60 Cyrillic letters") << cyrillic << QByteArray(30, '\xC6') + QByteArray(19, '\xB8');
        QTest::newRow("outside the code page") << QStringLiteral("A中😀€B")
                                               << QByteArray("A??\x88"
                                                             "B");
        QTest::newRow("a character beyond 16 bits counts once")
            << QString(48, QLatin1Char('y')) + QStringLiteral("😀z") << QByteArray(48, 'y') + '?';
    }

    void entriesBecomeWindows1251OfAtMost49Characters() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, entry);

        MessageRecorder recorder;
        CParticipantDlg dialog;
        dialog.show();
        Type(dialog, "IDC_NAME", typed);
        Type(dialog, "IDC_GROUP", QStringLiteral("Группа"));
        Type(dialog, "IDC_CODE", QStringLiteral("Код"));
        dialog.accept();

        QCOMPARE(recorder.Texts(), QStringList());
        QCOMPARE(QByteArray::fromStdString(dialog.GetName()), entry);
        QCOMPARE(dialog.GetGroup(), Bytes("Группа"_cp1251));
        QCOMPARE(dialog.GetCode(), Bytes("Код"_cp1251));
    }

    void cancelEndsTheDialog_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("Cancel button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }

    void cancelEndsTheDialog() {
        QFETCH(int, way);

        MessageRecorder recorder;
        CParticipantDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Type(dialog, "IDC_NAME", QStringLiteral("Петров"));
        switch (way) {
        case 0:
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("IDCANCEL")), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        default:
            dialog.close();
            break;
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), QDialog::Rejected);
        QCOMPARE(recorder.Texts(), QStringList());
    }

    // Enter right after opening presses OK, and the real boxes come one after the other, each closed
    // before the next opens, all captioned with the application title.
    void enterAtOnceShowsThreeRealBoxes() {
        CParticipantDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        QStringList seen;
        std::function<void(QWidget*)> closeBox = [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                return;
            }
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            seen.append(box->text());
            if (seen.size() < 3) {
                WithNextModal(closeBox);
            }
            QTest::keyClick(box, Qt::Key_Return);
        };
        WithNextModal(closeBox);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);

        QCOMPARE(seen, (QStringList{kNoName, kNoGroup, kNoCode}));
        QVERIFY(dialog.isVisible());
        dialog.close();
    }
};

QTEST_MAIN(CParticipantDlgTest)
#include "CParticipantDlgTest.moc"
