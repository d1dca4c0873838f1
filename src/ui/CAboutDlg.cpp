// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CAboutDlg.h"

#include "ui/FormFont.h"
#include "ui/Resources.h"
#include "ui_CAboutDlg.h"

namespace tirvald {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::CAboutDlg>()) {
    SetUpForm(*m_ui, *this);
    // The dialog is fixed at the size its form laid out.
    setFixedSize(size());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QSize iconSize = m_ui->IDR_MAINFRAME->size();
    // The icon is drawn at the label's smaller side so that a square pixmap fits.
    m_ui->IDR_MAINFRAME->setPixmap(ApplicationIcon().pixmap(std::min(iconSize.width(), iconSize.height())));
    // The version comes from the TIRVALD_VERSION build macro.
    m_ui->IDC_STATIC_VERSION->setText(QStringLiteral("Тирвальд, версия ") + QStringLiteral(TIRVALD_VERSION));
}

CAboutDlg::~CAboutDlg() = default;

} // namespace tirvald
