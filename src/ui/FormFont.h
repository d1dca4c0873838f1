// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace tirvald {

// Pins the font a form sets on its window, while the form is being built, to the face the system
// shows for it. The forms ask for the face they were designed with; where it is not installed, every
// control and every script of its text (Latin, Cyrillic) would otherwise ask the font configuration
// again for a stand-in, which is a large part of the program's start. The stand-in itself, its size
// and so the look stay exactly as they were.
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
