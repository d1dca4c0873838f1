// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CTest.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

struct QuestionSetup {
    std::string text;
    int timeLimit = 60;
    int type = kTypeSingleAnswer;
    std::vector<std::string> answers;
    std::uint32_t correctMask = 0;
    int points = 1;
    int code = 1;
};

// A test in memory, questions in the given order; texts are Windows-1251.
std::unique_ptr<CTest> MakeTest(const std::vector<QuestionSetup>& questions, std::optional<std::string> reportFile = {},
                                int reportMode = kReportBrief);

// Runs `action` on the modal widget that is up once the event loop next turns, normally inside the
// exec() that the caller is about to start.
void WithNextModal(std::function<void(QWidget* modal)> action);

// The visible top-level windows, by object name; a test leaves none behind.
QStringList OpenWindows();

// The whole file, or an empty array when it does not exist.
QByteArray ReadFile(const QString& path);

} // namespace tirvald::test
