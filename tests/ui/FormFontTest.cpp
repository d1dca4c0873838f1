// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormFont.h"
#include "ui/CParticipantDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

using namespace tirvald;

namespace {

// This family name is meant to be absent from the font database, so the "missing" row sees it
// replaced.
const QString kMissingFace = QStringLiteral("Tirvald No Such Face");

// What a designer form does: the window's font first, then the controls under it.
struct FakeForm {
    QString face;
    QLabel* caption = nullptr;
    // As in a generated form, the label is created after the window's font is set, so it inherits
    // the same family and size.
    void setupUi(QWidget* window) {
        QFont font;
        font.setFamilies({face});
        font.setPointSize(8);
        window->setFont(font);
        caption = new QLabel(QStringLiteral("Фамилия Имя Отчество"), window);
    }
};

QString ApplicationFace() {
    // QFontInfo reports the family actually resolved for the application font, not the one
    // requested.
    return QFontInfo(QApplication::font()).family();
}

} // namespace

class FormFontTest : public QObject {
    Q_OBJECT

private slots:
    void pinsAMissingFaceToTheApplicationFace_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << kMissingFace << ApplicationFace();
        // An installed face is kept exactly as written, even in another letter case. So the lookup
        // ignores case, and the spelling is not normalised.
        QTest::newRow("installed, kept") << ApplicationFace() << ApplicationFace();
        QTest::newRow("installed, another case") << ApplicationFace().toUpper() << ApplicationFace().toUpper();
    }

    void pinsAMissingFaceToTheApplicationFace() {
        QFETCH(QString, face);
        QFETCH(QString, expected);
        QDialog window;
        FakeForm form{face};
        SetUpForm(form, window);
        QCOMPARE(window.font().families(), QStringList{expected});
        QCOMPARE(window.font().pointSize(), 8);
        QCOMPARE(form.caption->font().families(), QStringList{expected});
        // Whatever family the label asks for, it must resolve to the application's face.
        QCOMPARE(QFontInfo(form.caption->font()).family(), ApplicationFace());
    }

    // The face is checked only while SetUpForm runs: a missing face set afterwards stays as given.
    void leavesTheFontAloneOnceTheFormIsBuilt() {
        QDialog window;
        FakeForm form{ApplicationFace()};
        SetUpForm(form, window);
        QFont later = window.font();
        later.setFamilies({kMissingFace});
        window.setFont(later);
        QCOMPARE(window.font().families(), QStringList{kMissingFace});
    }

    // The participant dialog keeps its designed face where it is installed, and its size everywhere.
    void participantDialogKeepsItsSize() {
        CParticipantDlg dialog;
        const QString designed = QStringLiteral("MS Sans Serif");
        const QString expected =
            QFontDatabase::families().contains(designed, Qt::CaseInsensitive) ? designed : ApplicationFace();
        QCOMPARE(dialog.font().families(), QStringList{expected});
        QCOMPARE(dialog.font().pointSize(), 8);
    }
};

QTEST_MAIN(FormFontTest)
#include "FormFontTest.moc"
