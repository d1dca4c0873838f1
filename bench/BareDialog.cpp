// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the program's start: a Qt Widgets program that opens a dialog of the participant
// dialog's kind (three labelled edits, OK and Cancel) and nothing else.
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    auto* layout = new QFormLayout(&dialog);
    for (const QString& label : {QStringLiteral("Name"), QStringLiteral("Group"), QStringLiteral("Code")}) {
        layout->addRow(label, new QLineEdit(&dialog));
    }
    // Plain buttons, like the participant dialog's: a button box would load the style's button icons.
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addRow(buttons);
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
