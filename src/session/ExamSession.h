// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "model/CTest.h"
#include "model/Random.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tirvald {

// The participant's entries as the report takes them, in Windows-1251.
struct ParticipantEntries {
    std::string name;
    std::string group;
    std::string code;
};

enum class SessionState {
    Ready,        // entries may be set; no question shown yet
    Running,      // a question is on display
    Finished,     // no open question left and the report written (or none asked for)
    ReportFailed, // no open question left, but the report could not be written; the answers are kept
};

// What a command or a tick brought about, for the view to draw.
enum class SessionEvent {
    Nothing,       // ignored: nothing changed
    Counted,       // a tick: one second counted on the question on display, which stays
    QuestionShown, // a command put a question on display, drawn afresh (it may be the same one again)
    TimedOut,      // a tick: the question's time ran out and another open question is on display now
    TestEnded,     // no open question is left and the report is written (or none was asked for)
    ReportFailed,  // no open question is left, but the report could not be written
};

struct SessionStep {
    SessionEvent event = SessionEvent::Nothing;
    // After a tick that left a question on display: it has kWarningSeconds or fewer left.
    bool warning = false;
    // With ReportFailed: why the report could not be written.
    std::optional<FileError> reportError;
    // With TestEnded or ReportFailed: what the participant and the proctor must know besides, in
    // Windows-1251 (a copy or the journal that failed, where the report went); empty for nothing.
    // Said once: a later step does not repeat it.
    std::string notice;
};

// How a sink keeps the sitting: not at all, whole so far (its report can be made from it later), or
// broken off part way.
enum class SittingRecord { None, Whole, Broken };

// Receives every step of a sitting as it happens; questions are named by their index in the test's
// current (shuffled) order. A journal of the sitting plugs in here.
class ExamSessionSink {
public:
    virtual ~ExamSessionSink() = default;

    virtual void OnEntriesSet(const ParticipantEntries& entries) = 0;
    virtual void OnQuestionShown(int index) = 0;
    virtual void OnAnswerRecorded(int index, std::uint32_t givenMask) = 0;
    // The question on display gives way: to a command, to its time-out, or to the end of the test.
    virtual void OnQuestionLeft(int index) = 0;
    // The question's elapsed seconds after a tick.
    virtual void OnElapsed(int index, int elapsedSeconds) = 0;
    // A tick while the sitting has a participant but no question on display (before the start
    // command, or while its report is retried): the sitting is alive, and nothing changed.
    virtual void OnIdleTick() {}
    // The end of the test went through: the report is written, the script asked for none, or it could
    // not be written even on a retry. `keptReport` is the sitting's full report in its folder, none
    // without one.
    virtual void OnReportWritten(const std::optional<std::filesystem::path>& keptReport) = 0;

    virtual SittingRecord GetRecord() const = 0;

protected:
    ExamSessionSink() = default;
    ExamSessionSink(const ExamSessionSink&) = default;
    ExamSessionSink& operator=(const ExamSessionSink&) = default;
};

// One sitting of a test: every rule of taking it, from the start command to the report. The commands
// and the clock are plain calls that return what happened; a view draws the outcome and forwards the
// participant's input. Nothing is ever recorded or counted without a question on display.
//
// Where later work hooks in:
// - A journal of the sitting: SetSink(), one sink that receives every step listed in ExamSessionSink.
// - Extra time: the sitting's percentage lengthens each question's limit once, in the constructor;
//   everything downstream (bars, time left, the warning, the report) reads limits from the model.
// - Guards against slips: every change of question starts a short time in which input is ignored, told
//   by a clock passed to the constructor (as CTest::Shuffle takes its random engine).
// - Resumption: the test handed over may already carry its order, answers, elapsed seconds and closed
//   questions; the session keeps nothing else but its state and the entries, and Start() goes on from
//   the test's current position.
class ExamSession {
public:
    static constexpr int kWarningSeconds = 10;
    // The most extra time a sitting may be given, in percent of each question's limit.
    static constexpr int kMaxExtraTimePercent = 900;
    // After a command has changed the question on display (or started or ended the test), input is
    // ignored this long: a second press of a double press or a bouncing key (tens of milliseconds apart)
    // and the second click of a double click (up to 400 ms, the usual desktop setting) must not answer a
    // question nobody has read yet. Auto-repeat of a held key starts later (250 ms at the shortest,
    // usually 500 ms or more) and then comes every 30 ms or so, which no guard of this kind outlasts:
    // the view drops repeated keys itself. Longer would swallow a deliberate quick press.
    static constexpr std::chrono::milliseconds kGuardAfterChange{400};
    // After a time-out has put another question on display, input is ignored longer: that change comes
    // unbidden, and a press aimed at the question that just ran out is already on its way.
    static constexpr std::chrono::milliseconds kGraceAfterTimeOut{800};

    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // `clock` tells when a command arrives; tests pass one they move by hand.
    // extraTimePercent, from 0 to kMaxExtraTimePercent, lengthens every question's time limit by that
    // share for this sitting (an accommodation set by whoever starts the program).
    explicit ExamSession(std::unique_ptr<CTest> test, Clock clock = &std::chrono::steady_clock::now,
                         int extraTimePercent = 0);
    ExamSession(const ExamSession&) = delete;
    ExamSession& operator=(const ExamSession&) = delete;

    // Not owned; none stops the reports. It must outlive the session or be replaced first.
    void SetSink(ExamSessionSink* sink) { m_sink = sink; }

    // The sitting's own folder. At the end of the test, once the report the script names is written
    // (or has failed), `folder` gets a copy of it under the report's own file name and, unless that
    // copy is a full plain report, the full plain report under kFullReportFileName: every finished
    // sitting keeps one whole report of its own. Best effort: a copy that fails is said, never in the
    // way of the end.
    void SetReportArchive(std::filesystem::path folder) { m_archiveFolder = std::move(folder); }
    // The sitting's full report in its folder, once the end of the test has kept it there.
    const std::optional<std::filesystem::path>& GetKeptReport() const { return m_keptReport; }

    void SetEntries(ParticipantEntries entries);
    const ParticipantEntries& GetEntries() const { return m_entries; }
    // Whether the entries were set: a resumed sitting has them before its view opens.
    bool HasEntries() const { return m_hasEntries; }

    // The start command: the first open question from Ready; like Next while running; a retry of the
    // report after it failed; nothing once finished.
    SessionStep Start();
    SessionStep Next();
    SessionStep Back();
    // Records the ticks, one per answer in answer order, on the question on display, which closes it,
    // then moves to the next open question.
    SessionStep Answer(std::span<const bool> ticks);
    // Whether giving `ticks` as the answer should first be confirmed: nothing is ticked although the
    // question on display has correct answers, which is far more often a slip than a choice.
    bool NeedsConfirmation(std::span<const bool> ticks) const;
    // Ticks made on the question on display that are not an answer yet: they stay with the question while
    // it is open, through Next, Back and time-outs elsewhere, and come back when it is shown again.
    void KeepTicks(std::span<const bool> ticks);
    // The kept ticks of the question on display, one per answer; all clear when none were kept.
    std::vector<bool> GetKeptTicks() const;
    // One second on the question on display; at its time-out, on to the next open question.
    SessionStep Tick();
    // Writes the report again after it failed; nothing in any other state. When that fails too and the
    // sitting is kept elsewhere (its folder's full report, or a whole journal), the test ends without
    // it, and the step's notice says where the report is.
    SessionStep RetryReport();

    // Whether the participant's input counts now: false within the guard after a change of question and
    // the grace after a time-out. The view asks before it lets a tick into the answer list; the commands
    // above ask themselves.
    bool AcceptsInput() const;

    // Whether the question on display has kWarningSeconds or fewer left.
    bool WarnsNow() const;

    SessionState GetState() const { return m_state; }
    // Started and the report not yet written: leaving now loses the answers.
    bool IsInProgress() const;
    const CTest& GetTest() const { return *m_test; }
    // The question on display, or none outside Running.
    const CQuestion* GetCurrentQuestion() const;
    // The error of the last failed report write, while the state is ReportFailed.
    const std::optional<FileError>& GetReportError() const { return m_reportError; }
    int GetExtraTimePercent() const { return m_extraTimePercent; }

    // A limit lengthened by the given percentage, rounded up to whole seconds.
    static int LengthenedLimit(int seconds, int extraTimePercent);

private:
    SessionStep Move(CQuestion* (CTest::*navigate)());
    SessionStep EndTest();
    // Keeps the report in the sitting's folder; the notice of a copy that failed, empty when none did.
    std::string KeepInSittingFolder(const RandomEngine& key);
    // Where the sitting's answers are kept besides the report, as a notice; empty when nowhere.
    std::string WhereKept() const;
    // How the sink keeps the sitting, its journal checked to be still in place.
    SittingRecord GetRecord() const;
    CQuestion* CurrentQuestion();
    template <typename... Params, typename... Args>
    void Notify(void (ExamSessionSink::*event)(Params...), Args&&... args) {
        if (m_sink != nullptr) {
            (m_sink->*event)(std::forward<Args>(args)...);
        }
    }

    std::unique_ptr<CTest> m_test;
    Clock m_clock;
    // Input counts again from this moment on.
    std::optional<std::chrono::steady_clock::time_point> m_inputFrom;
    // Kept ticks by question index.
    std::map<int, std::vector<bool>> m_keptTicks;
    int m_extraTimePercent = 0;
    ParticipantEntries m_entries;
    bool m_hasEntries = false;
    SessionState m_state = SessionState::Ready;
    std::optional<FileError> m_reportError;
    ExamSessionSink* m_sink = nullptr;
    std::filesystem::path m_archiveFolder;
    std::optional<std::filesystem::path> m_keptReport;
};

} // namespace tirvald
