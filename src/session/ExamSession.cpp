// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ExamSession.h"

#include "files/Windows1251.h"
#include "results/ReportFile.h"
#include "session/Sittings.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tirvald {

namespace {

// Unlike the report texts' Concat, this one does not reserve; it builds short notices.
std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text += piece;
    }
    return text;
}

// The notices of one step, one to a line; the empty ones left out.
std::string JoinNotice(const std::vector<std::string>& notices) {
    std::string text;
    for (const std::string& notice : notices) {
        // A separating "\n" goes only between non-empty notices, so {"", "a", "", "b"} gives
        // "a\nb" and an all-empty list gives "".
        if (!notice.empty()) {
            text += text.empty() ? "" : "\n";
            text += notice;
        }
    }
    return text;
}

// A file error's cause as the notices say it, in Windows-1251.
std::string_view CauseText(FileErrorCause cause) {
    // Unknown, and any value outside the listed cases, falls through to the general write-error
    // text.
    switch (cause) {
    case FileErrorCause::InvalidPath:
        return "папки нет или имя неверно"_cp1251;
    case FileErrorCause::AccessDenied:
        return "нет доступа"_cp1251;
    case FileErrorCause::SharingViolation:
        return "файл занят другой программой"_cp1251;
    case FileErrorCause::DiskFull:
        return "диск заполнен или недоступен"_cp1251;
    case FileErrorCause::Unknown:
        break;
    }
    return "ошибка записи"_cp1251;
}

} // namespace

// extraTimePercent is clamped to 0..kMaxExtraTimePercent. At 0 the limits stay untouched;
// otherwise each question's limit is lengthened exactly once, here, so a resumed test handed in
// already lengthened would be lengthened again.
ExamSession::ExamSession(std::unique_ptr<CTest> test, Clock clock, int extraTimePercent)
    : m_test(std::move(test))
    , m_clock(std::move(clock))
    , m_extraTimePercent(std::clamp(extraTimePercent, 0, kMaxExtraTimePercent)) {
    if (m_extraTimePercent == 0) {
        return;
    }
    for (int i = 0; i < m_test->GetQuestionCount(); ++i) {
        CQuestion* question = m_test->GetQuestion(i);
        question->SetTimeLimit(LengthenedLimit(question->GetTimeLimit(), m_extraTimePercent));
    }
}

int ExamSession::LengthenedLimit(int seconds, int extraTimePercent) {
    // A limit of zero or less is returned unchanged rather than scaled.
    if (seconds <= 0) {
        return seconds;
    }
    // In 64 bits a limit of any int times ten cannot overflow; the result is capped at the int range.
    const std::int64_t scaled = std::int64_t{seconds} * (100 + extraTimePercent);
    const std::int64_t lengthened = (scaled + 99) / 100;
    return static_cast<int>(std::min<std::int64_t>(lengthened, std::numeric_limits<int>::max()));
}

bool ExamSession::AcceptsInput() const {
    // Before any change of question there is no guard, so input counts at once.
    return !m_inputFrom || m_clock() >= *m_inputFrom;
}

void ExamSession::SetEntries(ParticipantEntries entries) {
    m_entries = std::move(entries);
    m_hasEntries = true;
    Notify(&ExamSessionSink::OnEntriesSet, m_entries);
}

SessionStep ExamSession::Start() {
    if (!AcceptsInput()) {
        return {};
    }
    // Start works while Ready or Running; once Finished it does nothing, and after a failed report
    // it becomes a retry rather than a move.
    switch (m_state) {
    case SessionState::Finished:
        return {};
    case SessionState::ReportFailed:
        return RetryReport();
    case SessionState::Ready:
    case SessionState::Running:
        break;
    }
    return Move(&CTest::NextOpenQuestion);
}

SessionStep ExamSession::Next() {
    return m_state == SessionState::Running && AcceptsInput() ? Move(&CTest::NextOpenQuestion) : SessionStep{};
}

SessionStep ExamSession::Back() {
    return m_state == SessionState::Running && AcceptsInput() ? Move(&CTest::PrevOpenQuestion) : SessionStep{};
}

SessionStep ExamSession::Answer(std::span<const bool> ticks) {
    CQuestion* question = CurrentQuestion();
    if (question == nullptr || !AcceptsInput()) {
        return {};
    }
    // Once the answer is recorded, the kept ticks for this index are dropped, so they cannot come
    // back over a real answer. The sink then gets the recorded mask before the move.
    question->SetGivenAnswers(ticks);
    m_keptTicks.erase(m_test->GetCurrentIndex());
    Notify(&ExamSessionSink::OnAnswerRecorded, m_test->GetCurrentIndex(), question->GetGivenMask());
    return Move(&CTest::NextOpenQuestion);
}

SessionStep ExamSession::Tick() {
    CQuestion* question = CurrentQuestion();
    // With no question on display no time is counted; the sink hears an idle tick only once
    // entries are set and the test is not finished, that is, while Ready or ReportFailed.
    if (question == nullptr) {
        if (m_hasEntries && m_state != SessionState::Finished) {
            Notify(&ExamSessionSink::OnIdleTick);
        }
        return {};
    }
    question->AddElapsed(1);
    Notify(&ExamSessionSink::OnElapsed, m_test->GetCurrentIndex(), question->GetElapsed());
    SessionStep step{SessionEvent::Counted, false, std::nullopt, {}};
    // When elapsed reaches the limit, the move to the next open question replaces Counted. If
    // another question comes up, the event becomes TimedOut and the 800 ms grace overrides the 400
    // ms guard that Move just set. If the move ends the test, EndTest's event is kept.
    if (question->GetElapsed() >= question->GetTimeLimit()) {
        step = Move(&CTest::NextOpenQuestion);
        if (step.event == SessionEvent::QuestionShown) {
            step.event = SessionEvent::TimedOut;
            m_inputFrom = m_clock() + kGraceAfterTimeOut;
        }
    }
    // Whatever is on display now, the question just left or the one the time-out brought up.
    step.warning = WarnsNow();
    return step;
}

bool ExamSession::WarnsNow() const {
    const CQuestion* shown = GetCurrentQuestion();
    return shown != nullptr && shown->GetRemainingTime() <= kWarningSeconds;
}

bool ExamSession::NeedsConfirmation(std::span<const bool> ticks) const {
    const CQuestion* question = GetCurrentQuestion();
    // Without a question on display, or when the question has no correct answers, no confirmation
    // is asked; an empty ticks span counts as nothing ticked.
    return question != nullptr && question->GetCorrectMask() != 0 && std::ranges::none_of(ticks, std::identity());
}

void ExamSession::KeepTicks(std::span<const bool> ticks) {
    if (GetCurrentQuestion() != nullptr) {
        // The ticks are stored as a copy, keyed by the current index in the test's current order.
        m_keptTicks[m_test->GetCurrentIndex()].assign(ticks.begin(), ticks.end());
    }
}

std::vector<bool> ExamSession::GetKeptTicks() const {
    const CQuestion* question = GetCurrentQuestion();
    if (question == nullptr) {
        return {};
    }
    // The result always has one entry per answer: kept ticks are copied up to the shorter of the
    // two lengths, so surplus kept ticks are dropped and missing ones stay clear.
    std::vector<bool> ticks(static_cast<std::size_t>(question->GetAnswerCount()));
    if (const auto kept = m_keptTicks.find(m_test->GetCurrentIndex()); kept != m_keptTicks.end()) {
        std::copy_n(kept->second.begin(), std::min(kept->second.size(), ticks.size()), ticks.begin());
    }
    return ticks;
}

SessionStep ExamSession::RetryReport() {
    // EndTest itself tells a retry from a first attempt by the ReportFailed state.
    return m_state == SessionState::ReportFailed ? EndTest() : SessionStep{};
}

bool ExamSession::IsInProgress() const {
    return m_state == SessionState::Running || m_state == SessionState::ReportFailed;
}

const CQuestion* ExamSession::GetCurrentQuestion() const {
    return m_state == SessionState::Running ? m_test->GetQuestion(m_test->GetCurrentIndex()) : nullptr;
}

CQuestion* ExamSession::CurrentQuestion() {
    // Reuses the const lookup and returns the same question as writable, for the commands that
    // change it.
    return const_cast<CQuestion*>(std::as_const(*this).GetCurrentQuestion());
}

SessionStep ExamSession::Move(CQuestion* (CTest::*navigate)()) {
    // A time-out lengthens this to its own grace afterwards.
    m_inputFrom = m_clock() + kGuardAfterChange;
    // Only a Running session has a question on display to leave; from Ready no leave is reported.
    if (m_state == SessionState::Running) {
        Notify(&ExamSessionSink::OnQuestionLeft, m_test->GetCurrentIndex());
    }
    // A null result from navigation means no open question is left.
    if (((*m_test).*navigate)() == nullptr) {
        return EndTest();
    }
    m_state = SessionState::Running;
    Notify(&ExamSessionSink::OnQuestionShown, m_test->GetCurrentIndex());
    return {SessionEvent::QuestionShown, false, std::nullopt, {}};
}

SessionStep ExamSession::EndTest() {
    // This is read before the state changes, since EndTest sets a new state on every path.
    const bool retry = m_state == SessionState::ReportFailed;
    // One key for the report and its copy, so that a scrambled copy holds the same bytes.
    const RandomEngine key = ClockSeededEngine();
    std::optional<FileError> failure;
    // If the script names no report file, nothing is written here and failure stays empty.
    if (const std::optional<std::string>& reportFile = m_test->GetReportFile()) {
        try {
            RandomEngine random = key;
            WriteReportFile(*m_test, m_entries.name, m_entries.group, m_entries.code, ScriptReportForm(*m_test), random,
                            PathFromWindows1251(*reportFile), *reportFile);
        } catch (const FileError& error) {
            failure = error;
        }
    }
    // The sitting's folder is written once, after the report the script names: a retry concerns
    // that report alone.
    std::vector<std::string> notice;
    // The folder copies are made only on the first attempt, so a retry writes just the script's
    // report.
    if (!retry) {
        notice.push_back(KeepInSittingFolder(key));
    }
    const std::string kept = WhereKept();
    // A first failure always leaves the state at ReportFailed. A failed retry does so only when
    // nothing else keeps the answers; otherwise the test ends without the report.
    if (failure && (!retry || kept.empty())) {
        // The answers stay as they are: the start command, or RetryReport, tries the report again.
        m_state = SessionState::ReportFailed;
        m_reportError = failure;
        notice.push_back(kept.empty() ? std::string("Ответы пока хранятся только в этом окне: не закрывайте его, пока "
                                                    "отчёт не записан."_cp1251)
                                      : kept + std::string(" Если отчёт не удастся записать и со второй попытки, "
                                                           "тестирование завершится без него."_cp1251));
        return {SessionEvent::ReportFailed, false, failure, JoinNotice(notice)};
    }
    // Every path that reaches here finishes: the error is cleared and the sink gets the kept
    // report, which may be none.
    m_state = SessionState::Finished;
    m_reportError.reset();
    Notify(&ExamSessionSink::OnReportWritten, m_keptReport);
    if (failure) {
        notice.push_back(Concat({"Отчёт не удалось записать в файл "_cp1251, *m_test->GetReportFile(), " ("_cp1251,
                                 CauseText(failure->GetCause()), "); тестирование завершено без него. "_cp1251, kept}));
    }
    if (GetRecord() == SittingRecord::Broken) {
        notice.push_back(Concat({"Журнал тестирования в папке "_cp1251, PathToWindows1251(m_archiveFolder),
                                 " не удалось вести до конца: по нему нельзя продолжить тестирование."_cp1251}));
    }
    return {SessionEvent::TestEnded, false, std::nullopt, JoinNotice(notice)};
}

std::string ExamSession::KeepInSittingFolder(const RandomEngine& key) {
    // With no folder set, nothing is kept and no notice is given.
    if (m_archiveFolder.empty()) {
        return {};
    }
    std::optional<FileError> failure;
    // Each write starts from a fresh copy of the key. Only the first failure is remembered for the
    // notice, and the files are written readable by the owner alone.
    const auto keep = [this, &key, &failure](ReportForm form, const std::filesystem::path& path) {
        try {
            RandomEngine random = key;
            WriteReportFile(*m_test, m_entries.name, m_entries.group, m_entries.code, form, random, path,
                            PathToWindows1251(path), FileReaders::OwnerOnly);
            return true;
        } catch (const FileError& error) {
            failure = failure.value_or(error);
            return false;
        }
    };
    const ReportForm scriptForm = ScriptReportForm(*m_test);
    const std::optional<std::string>& reportFile = m_test->GetReportFile();
    if (reportFile) {
        // Named in Windows-1251, as the script names it, so that any letter of the name survives.
        const std::string name = PathToWindows1251(PathFromWindows1251(*reportFile).filename());
        const std::filesystem::path copy =
            m_archiveFolder / PathFromWindows1251(name.empty() || IsSittingFileName(name) ? "report-" + name : name);
        // The copy becomes the kept full report only when it was written and the script's form is
        // full plain.
        if (keep(scriptForm, copy) && scriptForm.IsFullPlain()) {
            m_keptReport = copy;
        }
    }
    // A separate full plain report is added when the script names no report or its form is not
    // full plain, so that a successful end always leaves one full plain report in the folder.
    if (!reportFile || !scriptForm.IsFullPlain()) {
        const std::filesystem::path full = m_archiveFolder / kFullReportFileName;
        if (keep(kFullPlainReport, full)) {
            m_keptReport = full;
        }
    }
    // The notice is given only on failure; it names the folder and the first failure's cause.
    if (!failure) {
        return {};
    }
    return Concat({"Копию отчёта не удалось сохранить в папке тестирования "_cp1251, PathToWindows1251(m_archiveFolder),
                   " ("_cp1251, CauseText(failure->GetCause()), ")."});
}

SittingRecord ExamSession::GetRecord() const {
    // Without a sink, the sitting counts as not kept at all.
    const SittingRecord record = m_sink != nullptr ? m_sink->GetRecord() : SittingRecord::None;
    // A folder removed under the program leaves the journal written into a file nobody can reach.
    std::error_code ignored;
    // A Whole record whose journal file cannot be found, including when the check itself fails, is
    // reported as Broken.
    if (record == SittingRecord::Whole && !m_archiveFolder.empty() &&
        !std::filesystem::exists(m_archiveFolder / kJournalFileName, ignored)) {
        return SittingRecord::Broken;
    }
    return record;
}

std::string ExamSession::WhereKept() const {
    // The kept full report comes first. Otherwise a whole journal is named with the command that
    // rebuilds the report from it, and the empty result tells EndTest that the answers are kept
    // nowhere.
    if (m_keptReport) {
        return Concat({"Полный отчёт сохранён в файле "_cp1251, PathToWindows1251(*m_keptReport), "."});
    }
    if (GetRecord() == SittingRecord::Whole) {
        return Concat({"Отчёт можно получить из журнала тестирования: tirvald-tool sittings --report "_cp1251,
                       PathToWindows1251(m_archiveFolder), "."});
    }
    return {};
}

} // namespace tirvald
