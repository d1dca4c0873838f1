// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SystemMenu.h"

#include <QMenu>
#include <QWidget>

#include <utility>

namespace tirvald {

void AddAboutEntry(QWidget& window, const QString& text, std::function<void(int commandId)> onCommand) {
    // No window menu to extend here: the same separator and entry form the window's context menu.
    if (text.isEmpty()) {
        return;
    }
    auto* systemMenu = new QMenu(&window);
    systemMenu->setObjectName(QStringLiteral("IDR_SYSTEM_MENU"));
    systemMenu->setSeparatorsCollapsible(false);
    systemMenu->addSeparator();
    QAction* about = systemMenu->addAction(text);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    QObject::connect(about, &QAction::triggered, &window,
                     [onCommand = std::move(onCommand)] { onCommand(kAboutCommand); });
}

} // namespace tirvald
