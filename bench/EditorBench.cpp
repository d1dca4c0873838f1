// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's speed as an author meets it, in-process under any Qt platform (offscreen will do):
//
//   tirvald-editor-bench [ROUNDS] [QUESTIONS_TO_OPEN]
//
// - the check of a 1,000-question script after one edit, with its outline, as the worker thread
//   runs it (target 5 ms);
// - the work the window's own thread does for that edit and its check: the keystroke with its
//   highlighting, the copy of the text for the worker, and showing the result (target 16 ms, a frame);
// - the longest time the window's thread does not get round to a timer that ticks every 10 ms, while
//   a script of 100,000 questions is opened and checked, and after one key in it until that is
//   checked (target 100 ms each; every longer gap is listed with when it came).
// Each figure is the median over the rounds, as wall time and as processor time of the thread (the
// two part on a loaded machine). Exit code 1 when a median misses its target.
#include "CEditorWindow.h"
#include "CScriptEdit.h"
#include "Cp1251Codec.h"
#include "ScriptCheck.h"
#include "ScriptGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>
#include <vector>

using tirvald::editor::CEditorWindow;

namespace {

QString ScriptText(int questions) {
    QString text;
    for (const std::string& line : tirvald::bench::GenerateScript(questions, "report.txt")) {
        text += tirvald::tool::DecodeCp1251(line);
    }
    return text;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Figure {
    const char* what;
    double targetMs;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;

    void Time(const std::function<void()>& work) {
        QElapsedTimer wall;
        const double cpu = ThreadCpuMs();
        wall.start();
        work();
        wallMs.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
        cpuMs.push_back(ThreadCpuMs() - cpu);
    }

    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    }

    // Prints the figure; false when its median misses the target.
    bool Report() const {
        const double median = Median(wallMs);
        const bool met = median <= targetMs;
        std::printf("%-44s median %8.2f ms (cpu %8.2f), max %8.2f ms, target %6.1f ms  %s\n", what, median,
                    Median(cpuMs), *std::max_element(wallMs.begin(), wallMs.end()), targetMs, met ? "ok" : "MISSED");
        return met;
    }
};

int OutlineRows(const CEditorWindow& window) {
    return window.GetOutline()->model()->rowCount();
}

// Times each event the window's thread handles from its event loop, so that a stall can be put down to
// what held it: the receiver's class and the event's type.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    struct Held {
        double wallMs;
        double cpuMs;
        QString what;
    };
    std::vector<Held> held; // events that took over kTellMs

    bool notify(QObject* receiver, QEvent* event) override {
        if (m_depth > 0) {
            return QApplication::notify(receiver, event);
        }
        ++m_depth;
        // Taken now: a single-shot timer is gone once it has fired.
        const QString receiverName =
            QString::fromLatin1(receiver->metaObject()->className()) + QLatin1Char(' ') + receiver->objectName();
        const int type = static_cast<int>(event->type());
        QElapsedTimer wall;
        const double cpu = ThreadCpuMs();
        wall.start();
        const bool done = QApplication::notify(receiver, event);
        const double wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        if (wallMs > kTellMs) {
            held.push_back({wallMs, ThreadCpuMs() - cpu, QStringLiteral("%1 (event %2)").arg(receiverName).arg(type)});
        }
        --m_depth;
        return done;
    }

    static constexpr double kTellMs = 80;

private:
    int m_depth = 0;
};

// The longest time the window's thread does not get round to a timer that ticks every 10 ms, and
// the processor time the thread spent in it: on a loaded machine the wall time of a gap also holds
// the time other processes had the processor.
struct StallWatch {
    static constexpr double kTargetMs = 100;
    double longestMs = 0;
    double longestCpuMs = 0;
    double wholeMs = 0;
    double threadCpuMs = 0;
    struct Gap {
        double at; // ms from the start
        double wallMs;
        double cpuMs;
    };
    std::vector<Gap> over; // gaps over the target
    std::vector<TimedApplication::Held> held;

    // Runs `start` from the event loop, then the loop until `done`.
    void Watch(TimedApplication& app, const std::function<void()>& start, const std::function<bool()>& done) {
        app.held.clear();
        QElapsedTimer whole;
        QElapsedTimer sinceTick;
        double cpuAtTick = ThreadCpuMs();
        const double cpuAtStart = cpuAtTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QEventLoop loop;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double gap = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6;
            const double cpuNow = ThreadCpuMs();
            if (gap > longestMs) {
                longestMs = gap;
                longestCpuMs = cpuNow - cpuAtTick;
            }
            if (gap > kTargetMs) {
                over.push_back({std::max(0.0, static_cast<double>(whole.elapsed()) - gap), gap, cpuNow - cpuAtTick});
            }
            sinceTick.start();
            cpuAtTick = cpuNow;
            if (done()) {
                loop.quit();
            }
        });
        whole.start();
        sinceTick.start();
        ticker.start(10);
        QTimer::singleShot(0, &loop, start);
        loop.exec();
        wholeMs = static_cast<double>(whole.elapsed());
        held = std::move(app.held);
        threadCpuMs = ThreadCpuMs() - cpuAtStart;
    }

    bool Report(const char* what) const {
        const bool met = longestMs <= kTargetMs;
        std::printf("%-48s    %8.2f ms (cpu %8.2f), target %6.1f ms  %s\n", what, longestMs, longestCpuMs, kTargetMs,
                    met ? "ok" : "MISSED");
        for (const Gap& gap : over) {
            std::printf("    %.0f ms in: a gap of %.0f ms (cpu %.0f ms)\n", gap.at, gap.wallMs, gap.cpuMs);
        }
        for (const TimedApplication::Held& event : held) {
            std::printf("    an event held the window %.0f ms (cpu %.0f ms): %s\n", event.wallMs, event.cpuMs,
                        qPrintable(event.what));
        }
        return met;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    TimedApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int opened = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100000;
    // No recovery files or recent files of the user's own.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.path()));

    CEditorWindow window;
    window.show();
    window.GetEdit()->setPlainText(ScriptText(1000));
    window.CheckNow();

    Figure check{"check of 1,000 questions after an edit", 5, {}, {}};
    Figure gui{"window's thread: edit, copy, show result", 16, {}, {}};
    for (int round = 0; round < rounds; ++round) {
        // One key in the middle of the script: a question's points become another number.
        QTextCursor cursor(window.GetEdit()->document()->findBlockByNumber(3501));
        cursor.movePosition(QTextCursor::EndOfBlock);
        QString text;
        gui.Time([&] {
            cursor.insertText(round % 2 == 0 ? QStringLiteral("1") : QStringLiteral(" "));
            text = window.GetEdit()->toPlainText();
        });
        tirvald::editor::ScriptCheckResult result;
        check.Time([&] { result = tirvald::editor::CheckScript(text, QString()); });
        gui.Time([&] { window.ShowCheck(result); });
        // The edit and the showing are one piece of the window's work: fold the two samples into one.
        const double showWall = gui.wallMs.back();
        const double showCpu = gui.cpuMs.back();
        gui.wallMs.pop_back();
        gui.cpuMs.pop_back();
        gui.wallMs.back() += showWall;
        gui.cpuMs.back() += showCpu;
    }

    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("large.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(ScriptText(opened).toUtf8()) < 0) {
            std::fprintf(stderr, "tirvald-editor-bench: cannot write %s\n", qPrintable(path));
            return 2;
        }
    }
    // Opening 100,000 questions, then one key in the middle of them: each until its check is shown
    // and the outline has a row for every question.
    StallWatch opening;
    opening.Watch(
        app, [&] { window.OpenFile(path); },
        [&] { return !window.IsOpening() && !window.IsChecking() && OutlineRows(window) == opened; });
    const double openedCpu = opening.threadCpuMs;
    StallWatch edit;
    int shown = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &CEditorWindow::CheckShown, [&shown] { ++shown; });
    edit.Watch(
        app,
        [&] {
            QTextCursor middle(window.GetEdit()->document()->findBlockByNumber(window.GetEdit()->blockCount() / 2));
            window.GetEdit()->setTextCursor(middle);
            QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
            QApplication::sendEvent(window.GetEdit(), &key);
        },
        [&] { return shown > 0 && !window.IsChecking(); });
    QObject::disconnect(counting);

    std::printf("edits in %d rounds; opened %d questions, %d lines, in %.0f ms (window's thread cpu %.0f ms)\n", rounds,
                opened, window.GetEdit()->blockCount(), opening.wholeMs, openedCpu);
    bool met = check.Report() & gui.Report();
    met = opening.Report("longest stall of the window while opening") & met;
    met = edit.Report("longest stall after a key in the opened script") & met;
    return met ? 0 : 1;
}
