// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start: a Qt Widgets program that opens a dialog of the participant
// dialog's kind (three labelled edits, OK and Cancel) and nothing else.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* layout = new QFormLayout(&dialog);
    for (const QString& label : {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Code")}) {
        layout->addRow(label, new QLineEdit(&dialog));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
