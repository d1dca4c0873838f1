// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/TestLoader.h"
#include "model/CAnswer.h"
#include "model/CQuestion.h"
#include "model/CTest.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// The single pass over a script's tokens that builds its test. Each rule of the language is one
// handler, named for the token it handles; the dispatch tries them in a fixed order and the
// first that applies takes the token. With an outcome to fill, it also records why and where a
// script was rejected and what looks wrong in an accepted one; without, it says nothing and
// does no work for it.
class ScriptMachine {
public:
    // `outcome` receives the error or the warnings; none for the silent loader.
    explicit ScriptMachine(LoadOutcome* outcome);

    // The test of the script made of `chunks`, or none when the script is rejected.
    std::unique_ptr<CTest> Run(const std::vector<std::string>& chunks);

private:
    enum class Step { Continue, Accepted, Rejected };

    void FeedChunk(std::string_view chunk);
    Step Dispatch(std::string_view token);

    // The rows of the dispatch, in the order they are tried.
    Step OnOpenTag();     // "<"
    Step OnTest();        // "тест"
    Step OnReport();      // "отчет"
    Step OnFile();        // "файл"
    Step OnType();        // "тип"
    Step OnEndTest();     // "/тест"
    Step OnQuestion();    // "вопрос"
    Step OnCode();        // "код"
    Step OnScramble();    // "кодировать"
    Step OnPoints();      // "баллы"
    Step OnTime();        // "время"
    Step OnEquals();      // "="
    Step OnCloseTag();    // ">"
    Step OnEndQuestion(); // "/вопрос"
    Step OnEndAnswer();   // "/ответ"
    Step OnCorrect();     // "верно"
    Step OnNot();         // "не"
    Step OnAnswer();      // "ответ"
    Step OnTagWord();     // any other token in a tag
    Step OnFreeText();    // any other token outside a tag

    void OpeningStep();
    Step ClosingStep();
    void RouteValue();
    void FinishAnswer();
    void FinishQuestion();
    void BuildTest();
    void CollectText();

    // Sets an awaiting keyword's flag, refusing the keyword while it still awaits its value.
    Step Await(bool& awaitFlag);
    // The same for a report setting, which only the test itself may hold.
    Step AwaitTestSetting(bool& awaitFlag);
    // The same for a question's code, time limit or points, which only a question may hold.
    Step AwaitQuestionValue(bool& awaitFlag);
    // Why "отчет", "файл" or "кодировать" may not stand here; none when it may.
    std::optional<std::string_view> MisplacedTestSetting() const;
    // Why the question cannot be finished, which needs its time limit, points and code.
    std::string IncompleteQuestion() const;

    Step Reject(std::string_view rule);
    void RejectAtEnd(std::string_view reason);
    void Warn(ScriptPosition position, std::string message, std::string token);
    void WarnAboutQuestion();
    void WarnAfterAcceptance(std::string_view token);
    ScriptPosition PositionOf(std::string_view token) const;

    LoadOutcome* m_outcome;
    Step m_step = Step::Continue;
    std::size_t m_chunkIndex = 0;
    std::string_view m_chunk;
    std::string_view m_token;

    bool m_inTag = false;
    bool m_testOpened = false;
    bool m_testClosed = false;
    bool m_inQuestion = false;
    bool m_questionClosed = false;
    bool m_inAnswer = false;
    bool m_answerClosed = false;
    bool m_valuePending = false;
    bool m_awaitCode = false;
    bool m_awaitTime = false;
    bool m_awaitPoints = false;
    bool m_awaitType = false;
    bool m_awaitReport = false;
    bool m_awaitFile = false;
    bool m_answerCorrect = false;
    bool m_answerNegated = false;
    int m_code = 0;
    int m_timeLimit = 0;
    int m_points = 0;
    int m_questionType = kTypeUndefined;
    int m_reportMode = kReportNone;
    std::optional<std::string> m_reportFileName;
    bool m_scrambleReport = false;
    std::string m_text;
    std::unique_ptr<CQuestion> m_currentQuestion;
    std::optional<CAnswer> m_currentAnswer;
    std::vector<CAnswer> m_answerQueue;
    std::vector<bool> m_correctQueue;
    std::vector<std::unique_ptr<CQuestion>> m_questionQueue;
    std::unique_ptr<CTest> m_test;

    // Only kept for diagnostics: where the question being read and the collected text began.
    ScriptPosition m_questionStart;
    ScriptPosition m_textStart;
    bool m_trailingNoted = false;
};

} // namespace tirvald
