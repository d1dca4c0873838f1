// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include "ui/CMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tirvald::test {

MessageRecorder::MessageRecorder() {
    // The lambda captures this, so the interceptor is valid only while the recorder lives. Answers
    // are taken first in, first out; an empty queue gives Ok.
    CMessageBox::SetInterceptor([this](QMessageBox::Icon icon, const QString& text) {
        m_messages.push_back({icon, text});
        if (m_answers.empty()) {
            return QMessageBox::Ok;
        }
        const QMessageBox::StandardButton answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
}

MessageRecorder::~MessageRecorder() {
    // An empty function removes the interceptor, so later boxes never call into the destroyed
    // recorder.
    CMessageBox::SetInterceptor({});
}

QStringList MessageRecorder::Texts() const {
    QStringList texts;
    for (const Message& message : m_messages) {
        texts.append(message.text);
    }
    return texts;
}

void WithNextModal(std::function<void(QWidget* modal)> action) {
    // With zero delay, the call runs when the event loop next handles timers. activeModalWidget()
    // may be null if no modal is up by then.
    QTimer::singleShot(0, qApp, [action = std::move(action)] { action(QApplication::activeModalWidget()); });
}

QStringList OpenWindows() {
    QStringList open;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden top-level widgets are ignored, so a window closed but not yet deleted does not
        // count.
        if (widget->isVisible()) {
            open.append(widget->objectName());
        }
    }
    return open;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace tirvald::test
