// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SystemMenu.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <utility>

#ifndef NOMINMAX
#define NOMINMAX // keeps the system's min and max macros out of Qt's and the standard headers
#endif
#include <windows.h>

namespace tirvald {

namespace {

// Hands the About command of one window's system menu to its handler; it lives as long as the window.
class AboutCommandFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    AboutCommandFilter(QWidget& window, std::function<void(int commandId)> onCommand)
        : QObject(&window)
        , m_window(reinterpret_cast<HWND>(window.winId()))
        , m_onCommand(std::move(onCommand)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        const auto* msg = static_cast<const MSG*>(message);
        if (eventType != "windows_generic_MSG" || msg->hwnd != m_window || msg->message != WM_SYSCOMMAND ||
            (msg->wParam & 0xFFF0) != kAboutCommand) {
            return false;
        }
        m_onCommand(static_cast<int>(msg->wParam));
        *result = 0;
        return true;
    }

private:
    HWND m_window;
    std::function<void(int commandId)> m_onCommand;
};

} // namespace

void AddAboutEntry(QWidget& window, const QString& text, std::function<void(int commandId)> onCommand) {
    HMENU systemMenu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE);
    if (text.isEmpty() || systemMenu == nullptr) {
        return;
    }
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, kAboutCommand, reinterpret_cast<LPCWSTR>(text.utf16()));
    new AboutCommandFilter(window, std::move(onCommand));
}

} // namespace tirvald
