// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Resources.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace tirvald {

QIcon ApplicationIcon() {
    // Read from the compiled-in resources; a missing or invalid SVG gives an empty icon.
    QSvgRenderer renderer(QStringLiteral(":/icons/128.svg"));
    QIcon icon;
    if (!renderer.isValid()) {
        return icon;
    }
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(side, side);
        // Transparent first, so areas the SVG leaves unpainted stay see-through.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        // Painting must end before the pixmap is copied into the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString AboutEntryText() {
    QFile file(QStringLiteral(":/strings/101"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Decoded as UTF-8, with surrounding whitespace dropped.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace tirvald
