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
//   a script of 100,000 questions is opened and checked (target 100 ms).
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
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
    // The longest gap between two ticks, and the processor time the thread spent in it: on a loaded
    // machine the wall time of a gap also holds the time other processes had the processor.
    QElapsedTimer sinceTick;
    double cpuAtTick = 0;
    double longest = 0;
    double longestCpu = 0;
    const auto tick = [&] {
        const double gap = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6;
        const double cpuNow = ThreadCpuMs();
        if (gap > longest) {
            longest = gap;
            longestCpu = cpuNow - cpuAtTick;
        }
        sinceTick.start();
        cpuAtTick = cpuNow;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    QEventLoop loop;
    // Opened when the check's result is shown and the outline has a row for every question.
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (!window.IsOpening() && !window.IsChecking() && window.GetOutline()->topLevelItemCount() == opened) {
            loop.quit();
        }
    });
    QElapsedTimer whole;
    const double cpu = ThreadCpuMs();
    whole.start();
    ticker.start(10);
    sinceTick.start();
    cpuAtTick = ThreadCpuMs();
    window.OpenFile(path);
    loop.exec();
    ticker.stop();

    std::printf("edits in %d rounds; opened %d questions, %d lines, in %.0f ms (window's thread cpu %.0f ms)\n", rounds,
                opened, window.GetEdit()->blockCount(), static_cast<double>(whole.elapsed()), ThreadCpuMs() - cpu);
    bool met = check.Report() & gui.Report();
    constexpr double kStallTargetMs = 100;
    std::printf("%-44s        %8.2f ms (cpu %8.2f), target %6.1f ms  %s\n", "longest stall of the window while opening",
                longest, longestCpu, kStallTargetMs, longest <= kStallTargetMs ? "ok" : "MISSED");
    met = met && longest <= kStallTargetMs;
    return met ? 0 : 1;
}
