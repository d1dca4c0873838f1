// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CParticipantDlg.h"

#include "ui/CMessageBox.h"
#include "qtcodec/Windows1251Text.h"
#include "ui_CParticipantDlg.h"

#include <QLabel>

#include <algorithm>
#include <utility>

namespace tirvald {

namespace {

std::string TakeEntry(const QString& typed) {
    // The code page has one byte per character, so cutting the bytes cuts the characters.
    std::string entry = ToWindows1251(typed);
    entry.resize(std::min(entry.size(), CParticipantDlg::kMaxEntryLength));
    return entry;
}

} // namespace

CParticipantDlg::CParticipantDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CParticipantDlg>()) {
    m_ui->setupUi(this);
    setFixedSize(size());
    // The layout sizes the captions for the face it was drawn with; a wider face gets the room it needs.
    for (QLabel* caption : findChildren<QLabel*>()) {
        caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_ui->IDOK->setFocus();
}

CParticipantDlg::~CParticipantDlg() = default;

void CParticipantDlg::accept() {
    m_szName = TakeEntry(m_ui->IDC_NAME->text());
    m_szGroup = TakeEntry(m_ui->IDC_GROUP->text());
    m_szCode = TakeEntry(m_ui->IDC_CODE->text());

    const std::pair<const std::string&, QString> checks[] = {
        {m_szName, QStringLiteral("Не указана фамилия...")},
        {m_szGroup, QStringLiteral("Не указана группа...")},
        {m_szCode, QStringLiteral("Не указан код...")},
    };
    bool complete = true;
    for (const auto& [entry, message] : checks) {
        if (entry.empty()) {
            CMessageBox::Show(this, QMessageBox::Warning, message);
            complete = false;
        }
    }
    if (complete) {
        QDialog::accept();
    }
}

} // namespace tirvald
