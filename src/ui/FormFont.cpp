// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormFont.h"

#include <QEvent>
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
        const QString shown = QFontInfo(font).family();
        // Setting the pinned font comes back here once, and then finds nothing to change.
        if (!shown.isEmpty() && font.families() != QStringList{shown}) {
            font.setFamilies({shown});
            m_form.setFont(font);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tirvald
