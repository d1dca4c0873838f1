// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptMachine.h"

#include "files/ScriptText.h"
#include "files/ScriptValues.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <utility>

namespace tirvald {

namespace {

constexpr std::string_view kOpenTag = "<";
constexpr std::string_view kCloseTag = ">";
constexpr std::string_view kEquals = "=";
constexpr std::string_view kTest = "тест"_cp1251;
constexpr std::string_view kEndTest = "/тест"_cp1251;
constexpr std::string_view kReport = "отчет"_cp1251;
constexpr std::string_view kFile = "файл"_cp1251;
constexpr std::string_view kScramble = "кодировать"_cp1251;
constexpr std::string_view kQuestion = "вопрос"_cp1251;
constexpr std::string_view kEndQuestion = "/вопрос"_cp1251;
constexpr std::string_view kCode = "код"_cp1251;
constexpr std::string_view kTime = "время"_cp1251;
constexpr std::string_view kPoints = "баллы"_cp1251;
constexpr std::string_view kType = "тип"_cp1251;
constexpr std::string_view kAnswer = "ответ"_cp1251;
constexpr std::string_view kEndAnswer = "/ответ"_cp1251;
constexpr std::string_view kCorrect = "верно"_cp1251;
constexpr std::string_view kNot = "не"_cp1251;

// Line feeds and TABs never reach a text; a space does once the text has begun.
bool IsDroppedFromText(std::string_view token, bool textEmpty) {
    return token == "\n" || token == "\t" || (token == " " && textEmpty);
}

bool IsBlank(std::string_view token) {
    return std::all_of(token.begin(), token.end(),
                       [](char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; });
}

std::string Quoted(std::string_view token) {
    std::string quoted;
    quoted.reserve(token.size() + 2);
    quoted.append("\"").append(token).append("\"");
    return quoted;
}

} // namespace

ScriptMachine::ScriptMachine(LoadOutcome* outcome)
    : m_outcome(outcome) {}

std::unique_ptr<CTest> ScriptMachine::Run(const std::vector<std::string>& chunks) {
    if (chunks.empty()) {
        RejectAtEnd("the file holds no script text");
        return nullptr;
    }
    for (std::size_t index = 0; index < chunks.size(); ++index) {
        const bool looksForTrailingText = m_step == Step::Accepted && m_outcome && !m_trailingNoted;
        if (m_step != Step::Continue && !looksForTrailingText) {
            break;
        }
        m_chunkIndex = index;
        m_chunk = chunks[index];
        FeedChunk(m_chunk);
    }
    if (m_step == Step::Continue) {
        if (!m_testOpened) {
            RejectAtEnd(R"(the script ends without "тест", which opens the test)"_cp1251);
        } else if (!m_testClosed) {
            RejectAtEnd(R"(the script ends without "/тест", which closes the test)"_cp1251);
        } else {
            RejectAtEnd(R"(the script ends before a ">" accepts it: after "/тест" a ">" must end a tag )"
                        R"(that closes no question and no answer)"_cp1251);
        }
    }
    return m_step == Step::Accepted ? std::move(m_test) : nullptr;
}

void ScriptMachine::FeedChunk(std::string_view chunk) {
    // The rest of a chunk after the script has been accepted or rejected is not examined, except
    // for the one look an author's diagnostics take at what follows an accepted script.
    ForEachToken(chunk, [this](std::string_view token) {
        if (m_step == Step::Continue) {
            m_step = Dispatch(token);
        } else if (m_step == Step::Accepted && m_outcome) {
            WarnAfterAcceptance(token);
        }
    });
}

ScriptMachine::Step ScriptMachine::Dispatch(std::string_view token) {
    // The first row that applies takes the token. A keyword standing where its row does not
    // apply is no keyword there: it falls through to the last two rows like any word.
    m_token = token;
    if (IsKeyword(token, kOpenTag)) {
        return OnOpenTag();
    }
    if (m_inTag && IsKeyword(token, kTest)) {
        return OnTest();
    }
    if (m_inTag && IsKeyword(token, kReport)) {
        return OnReport();
    }
    if (m_inTag && IsKeyword(token, kFile)) {
        return OnFile();
    }
    if (m_inTag && m_inQuestion && IsKeyword(token, kType)) {
        return OnType();
    }
    if (IsKeyword(token, kEndTest)) {
        return OnEndTest();
    }
    if (m_inTag && IsKeyword(token, kQuestion)) {
        return OnQuestion();
    }
    if (m_inTag && IsKeyword(token, kCode)) {
        return OnCode();
    }
    if (m_inTag && IsKeyword(token, kScramble)) {
        return OnScramble();
    }
    if (m_inTag && IsKeyword(token, kPoints)) {
        return OnPoints();
    }
    if (m_inTag && IsKeyword(token, kTime)) {
        return OnTime();
    }
    if (m_inTag && IsKeyword(token, kEquals)) {
        return OnEquals();
    }
    if (IsKeyword(token, kCloseTag)) {
        return OnCloseTag();
    }
    if (m_inTag && IsKeyword(token, kEndQuestion)) {
        return OnEndQuestion();
    }
    if (m_inTag && IsKeyword(token, kEndAnswer)) {
        return OnEndAnswer();
    }
    if (m_inTag && IsKeyword(token, kCorrect)) {
        return OnCorrect();
    }
    if (m_inTag && IsKeyword(token, kNot)) {
        return OnNot();
    }
    if (m_inTag && IsKeyword(token, kAnswer)) {
        return OnAnswer();
    }
    return m_inTag ? OnTagWord() : OnFreeText();
}

ScriptMachine::Step ScriptMachine::OnOpenTag() {
    if (m_inTag) {
        return Reject(R"(opens a tag while the tag before it is still open (a ">" is missing))");
    }
    m_inTag = true;
    OpeningStep();
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnTest() {
    if (m_testOpened) {
        return Reject("appears a second time");
    }
    m_testOpened = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnReport() {
    return AwaitTestSetting(m_awaitReport);
}

ScriptMachine::Step ScriptMachine::OnFile() {
    return AwaitTestSetting(m_awaitFile);
}

ScriptMachine::Step ScriptMachine::OnType() {
    return Await(m_awaitType);
}

ScriptMachine::Step ScriptMachine::OnEndTest() {
    if (m_testClosed) {
        return Reject("appears a second time");
    }
    m_testClosed = true;
    BuildTest();
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnQuestion() {
    if (m_inQuestion) {
        return Reject(
            R"(opens a question inside a question: the one before is not closed by "/вопрос" and ">")"_cp1251);
    }
    m_inQuestion = true;
    if (m_outcome) {
        m_questionStart = PositionOf(m_token);
    }
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnCode() {
    return AwaitQuestionValue(m_awaitCode);
}

ScriptMachine::Step ScriptMachine::OnScramble() {
    if (const auto misplaced = MisplacedTestSetting()) {
        return Reject(*misplaced);
    }
    m_scrambleReport = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnPoints() {
    return AwaitQuestionValue(m_awaitPoints);
}

ScriptMachine::Step ScriptMachine::OnTime() {
    return AwaitQuestionValue(m_awaitTime);
}

ScriptMachine::Step ScriptMachine::OnEquals() {
    if (m_valuePending) {
        return Reject(R"(follows an "=" that still awaits its value)");
    }
    m_valuePending = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnCloseTag() {
    if (!m_inTag) {
        return Reject(R"(closes a tag, but no tag is open (a "<" is missing))");
    }
    m_inTag = false;
    return ClosingStep();
}

ScriptMachine::Step ScriptMachine::OnEndQuestion() {
    if (m_questionClosed) {
        return Reject(R"(appears again before a ">" has ended the question it closed)");
    }
    m_questionClosed = true;
    if (m_timeLimit == 0 || m_points == 0 || m_code == 0) {
        return Reject(IncompleteQuestion());
    }
    FinishQuestion();
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnEndAnswer() {
    if (m_answerClosed) {
        return Reject(R"(appears again before a ">" has ended the answer it closed)");
    }
    m_answerClosed = true;
    FinishAnswer();
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnCorrect() {
    if (!m_answerNegated) {
        m_answerCorrect = true;
    }
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnNot() {
    m_answerNegated = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnAnswer() {
    if (m_inAnswer) {
        return Reject(R"(opens an answer inside an answer: the one before is not closed by "/ответ" and ">")"_cp1251);
    }
    m_inAnswer = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnTagWord() {
    if (m_valuePending) {
        RouteValue();
    }
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnFreeText() {
    CollectText();
    return Step::Continue;
}

void ScriptMachine::OpeningStep() {
    // An answer's text is what was collected up to the tag that closes it; a question's, what
    // was collected up to the first tag after its code, time limit and points are all known.
    if (m_inQuestion && m_inAnswer) {
        m_currentAnswer.emplace(m_text);
        m_text.clear();
    } else if (m_inQuestion && m_code != 0 && m_timeLimit != 0 && m_points != 0 && !m_currentQuestion) {
        m_currentQuestion = std::make_unique<CQuestion>(m_text);
        m_text.clear();
    }
}

ScriptMachine::Step ScriptMachine::ClosingStep() {
    if (m_inQuestion && m_questionClosed) {
        m_inQuestion = false;
        m_questionClosed = false;
        return Step::Continue;
    }
    if (m_inAnswer && m_answerClosed) {
        m_inAnswer = false;
        m_answerClosed = false;
        return Step::Continue;
    }
    if (m_testOpened && m_testClosed) {
        if (m_outcome && !m_text.empty()) {
            Warn(m_textStart, "text that no question or answer takes is left over", m_text);
        }
        return Step::Accepted;
    }
    return Step::Continue;
}

void ScriptMachine::RouteValue() {
    // The value belongs to the first keyword that awaits one, in this order.
    m_valuePending = false;
    if (std::exchange(m_awaitCode, false)) {
        m_code = ParseDecimal(m_token);
    } else if (std::exchange(m_awaitTime, false)) {
        m_timeLimit = ParseTimeLimit(m_token).value_or(m_timeLimit);
    } else if (std::exchange(m_awaitPoints, false)) {
        m_points = ParseDecimal(m_token);
    } else if (std::exchange(m_awaitType, false)) {
        m_questionType = ParseQuestionType(m_token);
    } else if (std::exchange(m_awaitReport, false)) {
        m_reportMode = ParseReportMode(m_token).value_or(m_reportMode);
    } else if (std::exchange(m_awaitFile, false)) {
        m_reportFileName.emplace(m_token);
    }
}

void ScriptMachine::FinishAnswer() {
    // An answer closed in the tag that opened it has had no "<" to make its object: it is made
    // here. Outside a question there is no answer to queue, and the flags are dropped with it.
    if (!m_currentAnswer && m_inQuestion && m_inAnswer) {
        m_currentAnswer.emplace(m_text);
        m_text.clear();
    }
    if (m_currentAnswer) {
        m_answerQueue.push_back(std::move(*m_currentAnswer));
        m_correctQueue.push_back(m_answerCorrect);
        m_currentAnswer.reset();
    } else if (m_outcome && !m_testClosed) {
        Warn(PositionOf(m_token), Quoted(m_token) + " ends no answer of a question, so nothing is kept",
             std::string(m_token));
    }
    m_answerCorrect = false;
    m_answerNegated = false;
}

void ScriptMachine::FinishQuestion() {
    // A question closed in the tag that completed its code, time limit and points has had no
    // "<" to make its object: it is made here.
    if (!m_currentQuestion) {
        m_currentQuestion = std::make_unique<CQuestion>(m_text);
        m_text.clear();
    }
    m_currentQuestion->SetTimeLimit(m_timeLimit).SetPoints(m_points).SetCode(m_code).SetType(m_questionType);
    // Of more than 32 answers only the last 32 keep a bit: the earlier ones are shifted out.
    std::uint32_t correctMask = 0;
    for (const bool correct : m_correctQueue) {
        correctMask = (correctMask << 1) | (correct ? 1u : 0u);
    }
    if (m_outcome) {
        WarnAboutQuestion();
    }
    m_currentQuestion->SetAnswers(std::exchange(m_answerQueue, {})).SetCorrectMask(correctMask);
    m_correctQueue.clear();
    m_questionQueue.push_back(std::move(m_currentQuestion));
    m_code = 0;
    m_timeLimit = 0;
    m_points = 0;
    m_questionType = kTypeUndefined;
}

void ScriptMachine::BuildTest() {
    m_test = std::make_unique<CTest>(static_cast<int>(m_questionQueue.size()), m_reportMode,
                                     std::exchange(m_reportFileName, std::nullopt), m_scrambleReport);
    for (auto& question : m_questionQueue) {
        m_test->AddQuestion(std::move(question));
    }
    m_questionQueue.clear();
}

void ScriptMachine::CollectText() {
    if (IsDroppedFromText(m_token, m_text.empty())) {
        return;
    }
    if (m_outcome && m_text.empty()) {
        m_textStart = PositionOf(m_token);
    }
    m_text.append(m_token);
}

ScriptMachine::Step ScriptMachine::Await(bool& awaitFlag) {
    if (awaitFlag) {
        return Reject(R"(appears again while it still awaits its value ("=" and a value))");
    }
    awaitFlag = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::AwaitTestSetting(bool& awaitFlag) {
    if (const auto misplaced = MisplacedTestSetting()) {
        return Reject(*misplaced);
    }
    return Await(awaitFlag);
}

ScriptMachine::Step ScriptMachine::AwaitQuestionValue(bool& awaitFlag) {
    if (!m_inQuestion) {
        return Reject("stands outside a question");
    }
    return Await(awaitFlag);
}

std::optional<std::string_view> ScriptMachine::MisplacedTestSetting() const {
    if (!m_testOpened) {
        return R"(comes before "тест": settings of the report belong to the test)"_cp1251;
    }
    if (m_inQuestion) {
        return R"(stands inside a question: settings of the report belong to the test)"_cp1251;
    }
    if (m_inAnswer) {
        return R"(stands inside an answer: settings of the report belong to the test)"_cp1251;
    }
    return std::nullopt;
}

std::string ScriptMachine::IncompleteQuestion() const {
    std::string rule = "ends a question that lacks a non-zero value for:";
    auto name = [&rule, first = true](std::string_view keyword) mutable {
        rule.append(std::exchange(first, false) ? " " : ", ").append(keyword);
    };
    if (m_timeLimit == 0) {
        name(R"("время" (a number with "м" or "с" after it))"_cp1251);
    }
    if (m_points == 0) {
        name(R"("баллы")"_cp1251);
    }
    if (m_code == 0) {
        name(R"("код")"_cp1251);
    }
    return rule;
}

ScriptMachine::Step ScriptMachine::Reject(std::string_view rule) {
    if (m_outcome) {
        m_outcome->error =
            ScriptDiagnostic{PositionOf(m_token), Quoted(m_token) + " " + std::string(rule), std::string(m_token)};
        m_outcome->warnings.clear();
    }
    return Step::Rejected;
}

void ScriptMachine::RejectAtEnd(std::string_view reason) {
    m_step = Step::Rejected;
    if (m_outcome) {
        m_outcome->error = ScriptDiagnostic{ScriptPosition{m_chunkIndex, m_chunk.size()}, std::string(reason), {}};
        m_outcome->warnings.clear();
    }
}

void ScriptMachine::Warn(ScriptPosition position, std::string message, std::string token) {
    m_outcome->warnings.push_back(ScriptDiagnostic{position, std::move(message), std::move(token)});
}

void ScriptMachine::WarnAboutQuestion() {
    // Questions finished after "/тест" never enter the test, so nothing about them matters.
    if (m_testClosed) {
        return;
    }
    if (m_answerQueue.empty()) {
        Warn(m_questionStart, "the question has no answers", std::string(kQuestion));
        return;
    }
    const auto correctCount = std::count(m_correctQueue.begin(), m_correctQueue.end(), true);
    if (m_questionType == kTypeSingleAnswer && correctCount != 1) {
        Warn(m_questionStart,
             std::string(R"(the question of type "один" has )"_cp1251) + std::to_string(correctCount) +
                 " correct answers instead of exactly one",
             std::string(kQuestion));
    }
}

void ScriptMachine::WarnAfterAcceptance(std::string_view token) {
    if (m_trailingNoted || IsBlank(token)) {
        return;
    }
    m_trailingNoted = true;
    Warn(PositionOf(token), Quoted(token) + R"( follows the ">" that accepted the script and is ignored)",
         std::string(token));
}

ScriptPosition ScriptMachine::PositionOf(std::string_view token) const {
    return ScriptPosition{m_chunkIndex, static_cast<std::size_t>(token.data() - m_chunk.data())};
}

} // namespace tirvald
