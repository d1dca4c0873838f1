// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/ExamSession.h"

#include "files/Windows1251.h"
#include "results/ReportFile.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace tirvald {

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
    if (seconds <= 0) {
        return seconds;
    }
    // In 64 bits a limit of any int times ten cannot overflow; the result is capped at the int range.
    const std::int64_t scaled = std::int64_t{seconds} * (100 + extraTimePercent);
    const std::int64_t lengthened = (scaled + 99) / 100;
    return static_cast<int>(std::min<std::int64_t>(lengthened, std::numeric_limits<int>::max()));
}

bool ExamSession::AcceptsInput() const {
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
    question->SetGivenAnswers(ticks);
    m_keptTicks.erase(m_test->GetCurrentIndex());
    Notify(&ExamSessionSink::OnAnswerRecorded, m_test->GetCurrentIndex(), question->GetGivenMask());
    return Move(&CTest::NextOpenQuestion);
}

SessionStep ExamSession::Tick() {
    CQuestion* question = CurrentQuestion();
    if (question == nullptr) {
        return {};
    }
    question->AddElapsed(1);
    Notify(&ExamSessionSink::OnElapsed, m_test->GetCurrentIndex(), question->GetElapsed());
    SessionStep step{SessionEvent::Counted, false, std::nullopt};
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
    return question != nullptr && question->GetCorrectMask() != 0 && std::ranges::none_of(ticks, std::identity());
}

void ExamSession::KeepTicks(std::span<const bool> ticks) {
    if (GetCurrentQuestion() != nullptr) {
        m_keptTicks[m_test->GetCurrentIndex()].assign(ticks.begin(), ticks.end());
    }
}

std::vector<bool> ExamSession::GetKeptTicks() const {
    const CQuestion* question = GetCurrentQuestion();
    if (question == nullptr) {
        return {};
    }
    std::vector<bool> ticks(static_cast<std::size_t>(question->GetAnswerCount()));
    if (const auto kept = m_keptTicks.find(m_test->GetCurrentIndex()); kept != m_keptTicks.end()) {
        std::copy_n(kept->second.begin(), std::min(kept->second.size(), ticks.size()), ticks.begin());
    }
    return ticks;
}

SessionStep ExamSession::RetryReport() {
    return m_state == SessionState::ReportFailed ? EndTest() : SessionStep{};
}

std::optional<std::filesystem::path> ExamSession::GetReportArchivePath() const {
    const std::optional<std::string>& reportFile = m_test->GetReportFile();
    if (m_archiveFolder.empty() || !reportFile) {
        return std::nullopt;
    }
    return m_archiveFolder / PathFromWindows1251(*reportFile).filename();
}

bool ExamSession::IsInProgress() const {
    return m_state == SessionState::Running || m_state == SessionState::ReportFailed;
}

const CQuestion* ExamSession::GetCurrentQuestion() const {
    return m_state == SessionState::Running ? m_test->GetQuestion(m_test->GetCurrentIndex()) : nullptr;
}

CQuestion* ExamSession::CurrentQuestion() {
    return const_cast<CQuestion*>(std::as_const(*this).GetCurrentQuestion());
}

SessionStep ExamSession::Move(CQuestion* (CTest::*navigate)()) {
    // A time-out lengthens this to its own grace afterwards.
    m_inputFrom = m_clock() + kGuardAfterChange;
    if (m_state == SessionState::Running) {
        Notify(&ExamSessionSink::OnQuestionLeft, m_test->GetCurrentIndex());
    }
    if (((*m_test).*navigate)() == nullptr) {
        return EndTest();
    }
    m_state = SessionState::Running;
    Notify(&ExamSessionSink::OnQuestionShown, m_test->GetCurrentIndex());
    return {SessionEvent::QuestionShown, false, std::nullopt};
}

SessionStep ExamSession::EndTest() {
    try {
        WriteReport(*m_test, m_entries.name, m_entries.group, m_entries.code, GetReportArchivePath());
    } catch (const FileError& error) {
        // The answers stay as they are: the start command, or RetryReport, tries the end again.
        m_state = SessionState::ReportFailed;
        m_reportError = error;
        return {SessionEvent::ReportFailed, false, error};
    }
    m_state = SessionState::Finished;
    m_reportError.reset();
    Notify(&ExamSessionSink::OnReportWritten, GetReportArchivePath());
    return {SessionEvent::TestEnded, false, std::nullopt};
}

} // namespace tirvald
