// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CParticipantDlg.h"

#include "qtcodec/Windows1251Text.h"
#include "ui/CMessageBox.h"
#include "ui/CWindows1251Validator.h"
#include "ui/FormFont.h"
#include "ui_CParticipantDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace tirvald {

namespace {

std::string TakeEntry(const QString& typed) {
    // Blanks around an entry are no part of it, and an entry of blanks only names nobody: it counts as
    // empty. The edits stop at the limit already; the report's rule holds here whatever filled them. The
    // code page has one byte per character, so cutting the bytes cuts the characters.
    std::string entry = ToWindows1251(typed.trimmed());
    entry.resize(std::min(entry.size(), CParticipantDlg::kMaxEntryLength));
    return entry;
}

} // namespace

CParticipantDlg::CParticipantDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CParticipantDlg>()) {
    SetUpForm(*m_ui, *this);
    // The layout sizes the captions for the face it was drawn with; a wider face gets the room it needs.
    for (QLabel* caption : findChildren<QLabel*>()) {
        caption->resize(std::max(caption->width(), caption->sizeHint().width()), caption->height());
    }
    const std::pair<QLineEdit*, const QLabel*> fields[] = {
        {m_ui->IDC_NAME, m_ui->IDC_STATIC_NAME},
        {m_ui->IDC_GROUP, m_ui->IDC_STATIC_GROUP},
        {m_ui->IDC_CODE, m_ui->IDC_STATIC_CODE},
    };
    for (const auto& [edit, caption] : fields) {
        LimitToReport(*edit, caption->text());
    }
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The caret waits in the name field; Enter in any field still presses OK, the default button.
    m_ui->IDC_NAME->setFocus();
}

CParticipantDlg::~CParticipantDlg() = default;

void CParticipantDlg::LimitToReport(QLineEdit& edit, const QString& caption) {
    // The limit shows while typing; the code page has one character per byte, so it is the report's.
    edit.setMaxLength(static_cast<int>(kMaxEntryLength));
    auto* validator = new CWindows1251Validator(&edit);
    edit.setValidator(validator);

    // A line of its own right under the edit, kept free while hidden so that nothing moves when it shows.
    const int noteHeight = fontMetrics().height() + 2;
    const int below = edit.geometry().bottom() + 1;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->y() >= below) {
            child->move(child->x(), child->y() + noteHeight);
        }
    }
    resize(width(), height() + noteHeight);
    auto* note = new QLabel(QStringLiteral("Этот символ нельзя сохранить в отчёте"), this);
    note->setObjectName(edit.objectName() + QStringLiteral("_NOTE"));
    note->setGeometry(edit.x(), below, edit.width(), noteHeight);
    note->setAccessibleName(note->text());
    note->setAccessibleDescription(QStringLiteral("Относится к полю «%1»").arg(caption));
    note->hide();

    connect(validator, &CWindows1251Validator::Refused, note, [note] {
        QApplication::beep();
        note->show();
    });
    connect(&edit, &QLineEdit::textChanged, note, [note](const QString& text) {
        if (text.isEmpty()) {
            note->hide();
        }
    });
}

void CParticipantDlg::showEvent(QShowEvent* event) {
    // Qt centres a dialog on its owner; the main dialog that owns this one is not on screen yet, so the
    // screen is what it is centred on.
    const QWidget* owner = parentWidget();
    if ((owner == nullptr || !owner->isVisible()) && screen() != nullptr) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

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
