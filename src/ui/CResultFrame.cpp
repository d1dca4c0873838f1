// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CResultFrame.h"

#include "qtcodec/Windows1251Text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWindow>

namespace tirvald {

CResultFrame::CResultFrame(QWidget* owner)
    : QFrame(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    FitToOuterGeometry();
}

CResultFrame::~CResultFrame() = default;

void CResultFrame::SetLines(std::string_view asked, std::string_view answered, std::string_view correct,
                            std::string_view points) {
    m_strAsked = FromWindows1251(asked);
    m_strAnswered = FromWindows1251(answered);
    m_strCorrect = FromWindows1251(correct);
    m_strPoints = FromWindows1251(points);
    update();
}

void CResultFrame::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    FitToOuterGeometry();
}

void CResultFrame::FitToOuterGeometry() {
    // The rectangle is the outer one; the client area is what the window system's frame leaves of it,
    // which is known once the window exists.
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    setFixedSize(kOuterGeometry.size().shrunkBy(frame));
    move(kOuterGeometry.topLeft());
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
