// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

#include <string_view>

namespace tirvald {

// The small window with the four summary lines, each in bold type and a colour of its own. It has no
// controls and no title bar buttons, cannot be resized, stays in front of its owner, opens centred on
// it and within the screen, and deletes itself once it is closed. Assistive technology reads the lines
// as its description; Enter and Escape ask for the end, as a dialog's would.
class CResultFrame final : public QFrame {
    Q_OBJECT

public:
    // Its outer size; where it opens is worked out from its owner and the screen.
    static constexpr QSize kOuterSize{400, 200};
    static constexpr QColor kAskedColour{0, 0, 255};
    static constexpr QColor kAnsweredColour{0, 255, 0};
    static constexpr QColor kCorrectColour{0, 0, 0};
    static constexpr QColor kPointsColour{10, 50, 50};
    static constexpr int kFontCellHeight = 14;

    // Owned by `owner`; hidden, and without a window of the window system, until shown.
    explicit CResultFrame(QWidget* owner);
    ~CResultFrame() override;
    Q_DISABLE_COPY_MOVE(CResultFrame)

    // The four summary lines in Windows-1251: asked, answered, correct and points.
    void SetLines(std::string_view asked, std::string_view answered, std::string_view correct, std::string_view points);

    // The bold type of the lines: a character cell of 14 pixels, "Tahoma" where there is one.
    static QFont LineFont();

signals:
    // Enter or Escape: the participant is done with the result.
    void Dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitToOuterGeometry();

    QString m_strPoints;
    QString m_strAsked;
    QString m_strAnswered;
    QString m_strCorrect;
};

} // namespace tirvald
