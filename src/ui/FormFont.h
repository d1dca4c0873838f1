// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace tirvald {

// While a form is being built, gives the font it sets on its window the application font's face, at the
// form's own size, when the face the form asks for is not installed. The font configuration would show its
// default sans-serif face, the application font's, for the missing one anyway; asking it for that stand-in
// again for every script of the text (Latin, Cyrillic) was a large part of the program's start.
class FormFontPin final : public QObject {
    Q_OBJECT

public:
    explicit FormFontPin(QWidget& form);
    ~FormFontPin() override;
    Q_DISABLE_COPY_MOVE(FormFontPin)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_form;
};

// Builds `form`'s controls from its designer class with the font pinned.
template <typename Ui, typename Form> void SetUpForm(Ui& ui, Form& form) {
    const FormFontPin pin(form);
    ui.setupUi(&form);
}

} // namespace tirvald
