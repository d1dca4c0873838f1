// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CMessageBox.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace tirvald {

namespace {

// A function-local static, built on first use and shared by Show and SetInterceptor; it stays
// empty until a test sets one.
CMessageBox::Interceptor& CurrentInterceptor() {
    static CMessageBox::Interceptor interceptor;
    return interceptor;
}

} // namespace

QMessageBox::StandardButton CMessageBox::Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton) {
    // A non-empty interceptor answers at once with only the icon and text, so parent, buttons and
    // default button never reach it.
    if (const Interceptor& interceptor = CurrentInterceptor()) {
        return interceptor(icon, text);
    }
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) {
        box.setDefaultButton(defaultButton);
    }
    // exec returns the closing button's value as an int.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMessageBox::SetInterceptor(Interceptor interceptor) {
    CurrentInterceptor() = std::move(interceptor);
}

} // namespace tirvald
