// SPDX-License-Identifier: GPL-3.0-or-later
#include "CReplaceDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tirvald::editor {

// The dialog does no searching itself: the window reads the two fields through Searched and
// Replacement and acts on the two signals.
CReplaceDialog::CReplaceDialog(QWidget* parent)
    : QDialog(parent)
    , m_searched(new QLineEdit(this))
    , m_replacement(new QLineEdit(this)) {
    setObjectName(QStringLiteral("replaceDialog"));
    setWindowTitle(tr("Replace"));
    m_searched->setObjectName(QStringLiteral("replaceSearched"));
    m_searched->setAccessibleName(tr("Find"));
    m_replacement->setObjectName(QStringLiteral("replaceReplacement"));
    m_replacement->setAccessibleName(tr("Replace with"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* next = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("replaceNext"));
    // Enter replaces one and goes on to the next, as the author steps through them.
    next->setDefault(true);
    QPushButton* all = buttons->addButton(tr("Replace &all"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("replaceAll"));
    // Both buttons only emit signals and leave the dialog open, so the author can keep replacing.
    connect(next, &QPushButton::clicked, this, &CReplaceDialog::ReplaceNextAsked);
    connect(all, &QPushButton::clicked, this, &CReplaceDialog::ReplaceAllAsked);
    // Close is the box's reject role; reject hides the dialog, and the fields keep their text for
    // the next Open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("&Find:"), m_searched);
    layout->addRow(tr("Replace &with:"), m_replacement);
    layout->addRow(buttons);
}

CReplaceDialog::~CReplaceDialog() = default;

void CReplaceDialog::Open(const QString& searched) {
    // An empty `searched` leaves whatever the field already holds, such as the text of the last
    // replace.
    if (!searched.isEmpty()) {
        m_searched->setText(searched);
    }
    show();
    // Raised and activated as well, so that an Open on a dialog that is already shown brings it to
    // the front.
    raise();
    activateWindow();
    m_searched->setFocus();
    m_searched->selectAll();
}

QString CReplaceDialog::Searched() const {
    return m_searched->text();
}

QString CReplaceDialog::Replacement() const {
    return m_replacement->text();
}

} // namespace tirvald::editor
