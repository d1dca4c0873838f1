// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestBuilder.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace tirvald::test {

// Stands in for the person at the message boxes while it lives: records every box and answers from a
// queue, with OK once the queue is empty.
class MessageRecorder final {
public:
    struct Message {
        QMessageBox::Icon icon;
        QString text;
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void QueueAnswer(QMessageBox::StandardButton answer) { m_answers.push_back(answer); }
    const std::vector<Message>& Messages() const { return m_messages; }
    QStringList Texts() const;

private:
    std::vector<Message> m_messages;
    std::deque<QMessageBox::StandardButton> m_answers;
};

// Runs `action` on the modal widget that is up once the event loop next turns, normally inside the
// exec() that the caller is about to start.
void WithNextModal(std::function<void(QWidget* modal)> action);

// The visible top-level windows, by object name; a test leaves none behind.
QStringList OpenWindows();

// The whole file, or an empty array when it does not exist.
QByteArray ReadFile(const QString& path);

} // namespace tirvald::test
