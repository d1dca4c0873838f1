// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "files/Windows1251.h"
#include "qtcodec/Windows1251Text.h"
#include "ui/CParticipantDlg.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace tirvald;
using namespace tirvald::test;

namespace {

// The three warnings the dialog is expected to raise, listed in the order the checks run: name,
// group, then code.
const QString kNoName = QStringLiteral("Не указана фамилия...");
const QString kNoGroup = QStringLiteral("Не указана группа...");
const QString kNoCode = QStringLiteral("Не указан код...");

// Replaces the whole content of the edit named controlId with text. QVERIFY returns from this
// helper on a missing edit, so the calling test goes on but has already failed. Empty text only
// clears the field.
void Type(CParticipantDlg& dialog, const char* controlId, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(controlId));
    QVERIFY(edit != nullptr);
    // Key clicks carry Latin-1 only; other text is put in as a whole.
    edit->clear();
    // A string survives a Latin-1 round trip only if every character fits: "Petrov" is typed key
    // by key, while "Петров" comes back as question marks and is inserted instead.
    if (text == QString::fromLatin1(text.toLatin1())) {
        QTest::keyClicks(edit, text);
    } else {
        edit->insert(text);
    }
}

// Finds the note label by the edit's object name plus "_NOTE". Returns null when no such label
// exists, and some callers use the result without checking.
QLabel* NoteOf(const CParticipantDlg& dialog, const QString& editId) {
    return dialog.findChild<QLabel*>(editId + QStringLiteral("_NOTE"));
}

// Copies the bytes of a _cp1251 literal into an owning std::string, so they can be compared
// directly with what the entry getters return.
std::string Bytes(std::string_view windows1251) {
    return std::string(windows1251);
}

} // namespace

// Each private slot is one Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class CParticipantDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and row, and fails if any window is still reported open, so
    // each test must close whatever dialog or box it showed.
    void cleanup() { QCOMPARE(OpenWindows(), QStringList()); }

    void opensWithTheCaretInTheName() {
        CParticipantDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QLineEdit*>(QStringLiteral("IDC_NAME")));
        // Each field is named by its caption, and Tab goes through them in order, then to OK.
        QStringList names;
        // Walks the focus chain from the focused widget and keeps only widgets that take Tab
        // focus, so labels are skipped and the first four Tab stops are collected in order.
        for (QWidget* widget = dialog.focusWidget(); names.size() < 4; widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() & Qt::TabFocus) {
                names.append(widget->objectName());
            }
        }
        QCOMPARE(names, (QStringList{QStringLiteral("IDC_NAME"), QStringLiteral("IDC_GROUP"),
                                     QStringLiteral("IDC_CODE"), QStringLiteral("IDOK")}));
        // The captions are the labels left after the notes are removed. Each must have a buddy
        // whose accessible name equals the caption's text.
        QList<QLabel*> captions = dialog.findChildren<QLabel*>();
        // The notes under the edits speak only when a character is refused; the captions name the edits.
        captions.removeIf([](const QLabel* label) { return label->objectName().endsWith(QStringLiteral("_NOTE")); });
        for (QLabel* caption : captions) {
            QVERIFY2(caption->buddy() != nullptr, qPrintable(caption->text()));
            QAccessibleInterface* field = QAccessible::queryAccessibleInterface(caption->buddy());
            QCOMPARE(field->text(QAccessible::Name), caption->text());
        }
        // Exactly three captions remain, one for each field.
        QCOMPARE(captions.size(), 3);
    }

    // The main dialog that owns it is not shown yet: the screen is what the dialog is centred on.
    void opensCentredOnTheScreen() {
        QDialog owner;
        // The owner gets a small geometry but is never shown, so the test checks that the dialog
        // centres on the screen's available area rather than on this rectangle.
        owner.setGeometry(10, 10, 700, 500);
        CParticipantDlg dialog(&owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint offset = dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
        // A Manhattan length of up to 2 allows for rounding when halving odd sizes: an offset of
        // (1, 1) passes, (2, 1) fails.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
        dialog.close();
    }

    // Each row gives the three entries and the warnings expected when OK is clicked, in order.
    void checksEveryEntryInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");

        // Each empty field gets its own warning, and the dialog does not stop at the first one.
        QTest::newRow("all empty") << QString() << QString() << QString() << QStringList{kNoName, kNoGroup, kNoCode};
        QTest::newRow("name and code empty")
            << QString() << QStringLiteral("ИС-21") << QString() << QStringList{kNoName, kNoCode};
        QTest::newRow("group empty") << QStringLiteral("Петров") << QString() << QStringLiteral("7")
                                     << QStringList{kNoGroup};
        QTest::newRow("all given") << QStringLiteral("Петров") << QStringLiteral("ИС-21") << QStringLiteral("7")
                                   << QStringList();
        // An entry of blanks names nobody; blanks around an entry are no part of it.
        QTest::newRow("blanks only count as empty")
            << QStringLiteral("   ") << QStringLiteral("  ") << QStringLiteral("\u00A0")
            << QStringList{kNoName, kNoGroup, kNoCode};
        // Trimming is applied before the empty check and before conversion, so " 7" is accepted as
        // "7".
        QTest::newRow("blanks around are dropped")
            << QStringLiteral(" Петров ") << QStringLiteral("  ИС-21  ") << QStringLiteral(" 7") << QStringList();
    }

    void checksEveryEntryInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);

        // The recorder captures each message box the dialog raises, keeping its text and icon, so
        // no box is left waiting for input.
        MessageRecorder recorder;
        CParticipantDlg dialog;
        dialog.show();
        Type(dialog, "IDC_NAME", name);
        Type(dialog, "IDC_GROUP", group);
        Type(dialog, "IDC_CODE", code);
        // OK is clicked with the mouse, so the same path as a user pressing the button runs all
        // the checks.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton);

        QCOMPARE(recorder.Texts(), messages);
        for (const MessageRecorder::Message& message : recorder.Messages()) {
            QCOMPARE(message.icon, QMessageBox::Warning);
        }
        // The dialog stays open exactly when at least one warning was shown. It is then left
        // unaccepted, so result() is still Rejected.
        QCOMPARE(dialog.isVisible(), !messages.isEmpty());
        QCOMPARE(dialog.result(), messages.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
        // What was typed stays in the dialog, and the buffers hold it whether or not the checks passed.
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("IDC_GROUP"))->text(), group);
        // For example, "  ИС-21  " in the edit gives the Windows-1251 bytes of "ИС-21". An empty
        // group gives an empty conversion.
        QCOMPARE(dialog.GetGroup(), ToWindows1251(group.trimmed()));
        dialog.close();
    }

    // Each row pairs what is typed into the name with the bytes GetName must return after
    // accepting.
    void entriesBecomeWindows1251OfAtMost49Characters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("entry");

        const QString sixty = QString(60, QLatin1Char('x'));
        // The edit's maximum length caps input at 49 characters, so 60 typed x's give 49 bytes.
        QTest::newRow("60 characters") << sixty << QByteArray(49, 'x');
        QTest::newRow("49 characters") << sixty.left(49) << QByteArray(49, 'x');
        const QString cyrillic = QString(30, QChar(0x0416)) + QString(30, QChar(0x0451)); // Ж, ё
        // Ж and ё take one byte each, so 30 of Ж plus the first 19 of ё fill the 49 bytes. The
        // remaining 11 never reach the edit.
        QTest::newRow("60 Cyrillic letters") << cyrillic << QByteArray(30, '\xC6') + QByteArray(19, '\xB8');
        // The edit refuses what the code page cannot hold, so it neither reaches the report nor counts.
        QTest::newRow("outside the code page") << QStringLiteral("A中😀€B")
                                               << QByteArray("A\x88"
                                                             "B");
        // 46 y's, a refused emoji and a z give 47 bytes, with no placeholder where the emoji was.
        QTest::newRow("refused characters take no room in the entry")
            << QString(46, QLatin1Char('y')) + QStringLiteral("😀z") << QByteArray(46, 'y') + 'z';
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
        // accept() is called directly with all three fields filled, so no warning is expected, and
        // the getters are read afterwards.
        dialog.accept();

        QCOMPARE(recorder.Texts(), QStringList());
        QCOMPARE(QByteArray::fromStdString(dialog.GetName()), entry);
        QCOMPARE(dialog.GetGroup(), Bytes("Группа"_cp1251));
        QCOMPARE(dialog.GetCode(), Bytes("Код"_cp1251));
    }

    // Typed (a key event with its text, as a keyboard layout or input method sends it) or pasted, at the
    // cursor: what Windows-1251 can hold goes in, the rest is refused with the note under the edit.
    void refusesWhatTheReportCannotHold_data() {
        // The columns give the starting text, the caret position, paste versus key event, the
        // input, the expected text and caret, and whether the note shows.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<bool>("noted");

        const QString al = QStringLiteral("Ал");
        QTest::newRow("typed Cyrillic") << al << 2 << false << QStringLiteral("ё") << QStringLiteral("Алё") << 3
                                        << false;
        // ә has no Windows-1251 byte, so the text and caret stay as they were and only the note
        // appears.
        QTest::newRow("typed Kazakh letter") << al << 2 << false << QStringLiteral("ә") << al << 2 << true;
        QTest::newRow("typed emoji") << al << 1 << false << QStringLiteral("😀") << al << 1 << true;
        QTest::newRow("typed Chinese") << al << 0 << false << QStringLiteral("中") << al << 0 << true;
        // From "Ивов" with the caret at 2, pasting keeps а and н and drops the rest, giving
        // "Иванов". The caret ends at 4, after the two inserted letters.
        QTest::newRow("pasted mixed, in the middle")
            << QStringLiteral("Ивов") << 2 << true << QStringLiteral("а中н😀") << QStringLiteral("Иванов") << 4 << true;
        QTest::newRow("pasted clean") << QString() << 0 << true << QStringLiteral("Петров П.П. №5 €")
                                      << QStringLiteral("Петров П.П. №5 €") << 16 << false;
        QTest::newRow("pasted over the limit")
            << QString() << 0 << true << QString(60, QChar(0x0416)) << QString(49, QChar(0x0416)) << 49 << false;
        // When no character of the paste can be held, the text and caret are unchanged but the
        // note still shows.
        QTest::newRow("pasted nothing it can hold") << al << 2 << true << QStringLiteral("ӘҢ") << al << 2 << true;
    }

    void refusesWhatTheReportCannotHold() {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        QFETCH(int, cursorAfter);
        QFETCH(bool, noted);

        CParticipantDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("IDC_NAME"));
        // The edit's maxLength must match the dialog's exported limit, because the truncation
        // tests above rely on it.
        QCOMPARE(edit->maxLength(), static_cast<int>(CParticipantDlg::kMaxEntryLength));
        edit->setFocus();
        edit->setText(before);
        edit->setCursorPosition(cursor);
        if (paste) {
            QGuiApplication::clipboard()->setText(input);
            QTest::keySequence(edit, QKeySequence::Paste);
        } else {
            // Qt::Key_unknown with a text argument stands for input from a layout or input method;
            // only the event's text matters to the edit.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, input);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, input);
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }

        QCOMPARE(edit->text(), shown);
        QCOMPARE(edit->cursorPosition(), cursorAfter);
        QLabel* note = NoteOf(dialog, QStringLiteral("IDC_NAME"));
        QVERIFY(note != nullptr);
        QCOMPARE(note->isVisible(), noted);
        QCOMPARE(note->text(), QStringLiteral("Этот символ нельзя сохранить в отчёте"));
        QCOMPARE(note->accessibleName(), note->text());
        // The note's accessible description must include the name field's caption, so assistive
        // tools can tell which field refused the character.
        QVERIFY(note->accessibleDescription().contains(QStringLiteral("Фамилия Имя Отчество")));
        // Only the field that refused says so.
        QVERIFY(!NoteOf(dialog, QStringLiteral("IDC_GROUP"))->isVisible());
        QVERIFY(!NoteOf(dialog, QStringLiteral("IDC_CODE"))->isVisible());

        // Emptying the field takes the note away.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QVERIFY(!note->isVisible());
        dialog.close();
    }

    // The notes have lines of their own: with all three showing, nothing overlaps and all is inside.
    void notesTakeNoRoomFromTheFields() {
        CParticipantDlg dialog;
        dialog.show();
        for (const char* id : {"IDC_NAME", "IDC_GROUP", "IDC_CODE"}) {
            // All three notes are forced visible at once, which is the layout's tightest case.
            NoteOf(dialog, QString::fromLatin1(id))->show();
        }
        const QList<QWidget*> children = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (qsizetype i = 0; i < children.size(); ++i) {
            // Child geometry is in the dialog's own coordinates, the same as dialog.rect(), so
            // containment is a direct comparison. Every pair is also checked for overlap.
            QVERIFY2(dialog.rect().contains(children[i]->geometry()), qPrintable(children[i]->objectName()));
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(children[i]->objectName() + QLatin1Char('/') + children[j]->objectName()));
            }
        }
        dialog.close();
    }

    void cancelEndsTheDialog_data() {
        // 0 clicks Cancel, 1 presses Escape, any other value closes the window.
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
        // Even with a name typed, every way out leaves the dialog hidden and rejected without
        // raising any warning.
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
        // A std::function is used so the lambda can refer to itself through its reference capture
        // and arm itself again.
        std::function<void(QWidget*)> closeBox = [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // Modals that are not message boxes are ignored and do not re-arm the handler.
            if (box == nullptr) {
                return;
            }
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            QCOMPARE(box->icon(), QMessageBox::Warning);
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            seen.append(box->text());
            if (seen.size() < 3) {
                // The handler is armed again before Return closes this box, so it is waiting when
                // the next box opens. After the third box nothing is armed.
                WithNextModal(closeBox);
            }
            QTest::keyClick(box, Qt::Key_Return);
        };
        WithNextModal(closeBox);
        // Return in the focused name field triggers the dialog's default OK button.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);

        QCOMPARE(seen, (QStringList{kNoName, kNoGroup, kNoCode}));
        // All checks failed, so the dialog must still be open after the three boxes.
        QVERIFY(dialog.isVisible());
        dialog.close();
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include is needed because
// this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(CParticipantDlgTest)
#include "CParticipantDlgTest.moc"
