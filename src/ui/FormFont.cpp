// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormFont.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace tirvald {

FormFontPin::FormFontPin(QWidget& form)
    : m_form(form) {
    m_form.installEventFilter(this);
}

FormFontPin::~FormFontPin() {
    m_form.removeEventFilter(this);
}

bool FormFontPin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_form && event->type() == QEvent::FontChange) {
        QFont font = m_form.font();
        const QString face = font.families().value(0);
        // The stand-in the font configuration would find for a missing face is its default sans-serif
        // face, the one the application font shows. Setting the pinned font comes back here once, and
        // then finds its face installed.
        if (!face.isEmpty() && !QFontDatabase::families().contains(face, Qt::CaseInsensitive)) {
            font.setFamilies({QFontInfo(QApplication::font()).family()});
            m_form.setFont(font);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tirvald
