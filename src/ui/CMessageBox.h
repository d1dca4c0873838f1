// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>

#include <functional>

class QString;
class QWidget;

namespace tirvald {

// Every message box and question of the program goes through here: a modal box captioned with the
// application title. Tests put an interceptor in front to answer without a person.
class CMessageBox final {
public:
    using Interceptor = std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString& text)>;

    // Shows the box and returns the button that closed it.
    static QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // From now on the interceptor answers instead of a box; an empty one brings the boxes back.
    static void SetInterceptor(Interceptor interceptor);

    CMessageBox() = delete;
};

} // namespace tirvald
