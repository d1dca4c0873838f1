// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CResultFrame.h"

#include "qtcodec/Windows1251Text.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <QWindow>

#include <algorithm>

namespace tirvald {

CResultFrame::CResultFrame(QWidget* owner)
    : QFrame(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // It takes the keyboard when it opens, for Enter and Escape.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Результаты:"));

    FitToOuterGeometry();
}

CResultFrame::~CResultFrame() = default;

void CResultFrame::SetLines(std::string_view asked, std::string_view answered, std::string_view correct,
                            std::string_view points) {
    m_strAsked = FromWindows1251(asked);
    m_strAnswered = FromWindows1251(answered);
    m_strCorrect = FromWindows1251(correct);
    m_strPoints = FromWindows1251(points);
    // The lines are painted; a screen reader reads them here, in the order they stand.
    setAccessibleDescription(QStringList{m_strAsked, m_strAnswered, m_strCorrect, m_strPoints}.join(QLatin1Char('\n')));
    update();
}

void CResultFrame::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    FitToOuterGeometry();
}

void CResultFrame::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (!event->isAutoRepeat()) {
            emit Dismissed();
        }
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void CResultFrame::FitToOuterGeometry() {
    // The size is the outer one; the client area is what the window system's frame leaves of it, which
    // is known once the window exists. It opens centred on its owner and stays within the screen, also
    // where the screen is small or scaled up.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    const QWidget* owner = parentWidget();
    const QScreen* shownOn = owner != nullptr ? owner->screen() : screen();
    const QRect available = shownOn != nullptr ? shownOn->availableGeometry() : QRect(QPoint(), kOuterSize);
    QRect outer(QPoint(), kOuterSize.boundedTo(available.size()));
    outer.moveCenter(owner != nullptr && owner->isVisible() ? owner->frameGeometry().center() : available.center());
    outer.moveLeft(std::clamp(outer.left(), available.left(), available.right() + 1 - outer.width()));
    outer.moveTop(std::clamp(outer.top(), available.top(), available.bottom() + 1 - outer.height()));
    setFixedSize(outer.size().shrunkBy(frame));
    move(outer.topLeft());
}

QFont CResultFrame::LineFont() {
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::ExtraBold);
    // The height is that of the whole character cell, as the type was designed for; the largest
    // pixel size whose ascent and descent fit in it gives the same look with any face.
    for (int pixelSize = kFontCellHeight; pixelSize > 1; --pixelSize) {
        font.setPixelSize(pixelSize);
        if (QFontMetrics(font).height() <= kFontCellHeight) {
            break;
        }
    }
    return font;
}

void CResultFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);

    const QFont font = LineFont();
    const QFontMetrics metrics(font);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.setFont(font);

    const struct {
        const QString& text;
        int y;
        QColor colour;
    } lines[] = {
        {m_strAsked, 10, kAskedColour},
        {m_strAnswered, 30, kAnsweredColour},
        {m_strCorrect, 50, kCorrectColour},
        {m_strPoints, 70, kPointsColour},
    };
    for (const auto& line : lines) {
        // Each line on a white text cell, whole and unwrapped: what does not fit is cut at the edge.
        const QRect cell(contentsRect().topLeft() + QPoint(10, line.y),
                         QSize(metrics.horizontalAdvance(line.text), metrics.height()));
        painter.fillRect(cell, Qt::white);
        painter.setPen(line.colour);
        painter.drawText(cell.left(), cell.top() + metrics.ascent(), line.text);
    }
}

} // namespace tirvald
