// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/ScriptKeywords.h"
#include "files/TestLoader.h"
#include "model/CQuestion.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// What the script walker does, told as it does it, for whoever looks over an author's shoulder
// (the diagnostics of a load, the author's lint). The walker decides everything; an observer only
// listens, so nothing it does can change what a script means.

namespace tirvald {

// Where a token stands, which decides the rules that can take it.
enum class ScriptPlace : std::uint8_t { OutsideTag, InTag, InQuestionTag };

// The keywords that await their value after "=", in the order a value goes to them.
enum class ValueTarget : std::uint8_t { Code, Time, Points, Type, Report, File };

// Why a token in a tag did nothing.
enum class IgnoredBecause : std::uint8_t {
    NotAKeyword,     // a word in a tag with no "=" pending
    NothingAwaits,   // the value after "=" when no keyword awaits one
    AfterAcceptance, // the first token after the ">" that accepted the script
};

// Whose text a token of free text joins.
enum class TextPlace : std::uint8_t {
    OutsideQuestion, // between questions, before the first: the next object created takes it
    QuestionText,    // the question's own text
    AfterAnswer,     // after an answer of a question: the next answer or question takes it
    AnswerText,      // an answer's text
    AfterTest,       // after "/тест" stood as a word
};

enum class ScriptObject : std::uint8_t { Question, Answer };

enum class DiagnosticKind : std::uint8_t {
    Error,     // the walker stops here: the script is rejected
    Warning,   // likely wrong, the script still does what it says
    Misscored, // participants would be scored wrongly
};

struct FinishedAnswer {
    ScriptPosition end;      // the "/ответ" that finished it
    bool kept = false;       // false: no answer of a question, so nothing was kept
    bool correct = false;    // its correct flag as it was kept
    std::size_t answers = 0; // the question's answers so far, this one included
};

struct FinishedQuestion {
    ScriptPosition start; // its "вопрос"
    int code = 0;
    int timeLimit = 0;
    int points = 0;
    AnswerType type = AnswerType::Undefined;
    std::size_t answers = 0;
    std::size_t correctAnswers = 0;
    bool inTest = true; // false when finished after "/тест", which leaves it out of the test
    // The question as built, valid during the call only; its text and answers are empty unless
    // the walk loads in full, and there is none when it builds no questions (LoadDetail::Settings).
    const CQuestion* question = nullptr;
};

// The question values that "/вопрос" finds missing.
struct MissingValues {
    bool timeLimit = false;
    bool points = false;
    bool code = false;
};

class ScriptObserver {
public:
    virtual ~ScriptObserver() = default;

    // Whether the walk goes on after the error that rejects the script, for this observer only:
    // it skips to the next "<" that opens a question, closes one or opens an answer and reads on
    // from a clean state there. Nothing read after the error changes the outcome.
    virtual bool Recovers() const { return false; }

    // A token and the rule that took it: a keyword's rule, or Keyword::None for the rule that
    // takes any other token at `place`.
    virtual void OnToken(std::string_view /*token*/, ScriptPosition /*at*/, Keyword /*rule*/, ScriptPlace /*place*/) {}
    // A value after "=" and the keyword it went to.
    virtual void OnValue(ValueTarget /*target*/, std::string_view /*value*/, ScriptPosition /*at*/) {}
    virtual void OnIgnored(std::string_view /*token*/, ScriptPosition /*at*/, IgnoredBecause /*why*/) {}
    // Free text: one or more whole tokens that the rule for any token outside a tag takes (not
    // told one by one through OnToken). `collectedBefore` tells whether text was already waiting
    // for an object before them.
    virtual void OnText(std::string_view /*tokens*/, ScriptPosition /*at*/, TextPlace /*place*/,
                        bool /*collectedBefore*/) {}
    // A question or answer object made at the "<" or closing keyword at `at`.
    virtual void OnObjectMade(ScriptObject /*object*/, ScriptPosition /*at*/) {}
    virtual void OnAnswerFinished(const FinishedAnswer& /*answer*/) {}
    virtual void OnQuestionFinished(const FinishedQuestion& /*question*/) {}
    // "/вопрос" found values missing; the error follows.
    virtual void OnQuestionIncomplete(MissingValues /*missing*/) {}
    // What the walker itself has to say: its error, its warnings.
    virtual void OnDiagnostic(DiagnosticKind /*kind*/, const ScriptDiagnostic& /*diagnostic*/) {}
    // The script accepted, with its test, at the ">" that accepted it.
    virtual void OnAccepted(const CTest& /*test*/, ScriptPosition /*at*/) {}
};

// Several observers hearing one walk, each told every step in turn: views of a script that would
// each take a walk of their own come from one. The walk goes on after the error when any of them
// recovers; one that does not then hears the rest too, and must let it pass as OutcomeRecorder does.
class ObserverFanOut final : public ScriptObserver {
public:
    explicit ObserverFanOut(std::span<ScriptObserver* const> observers)
        : m_observers(observers.begin(), observers.end()) {}

    bool Recovers() const override {
        return std::any_of(m_observers.begin(), m_observers.end(),
                           [](const ScriptObserver* observer) { return observer->Recovers(); });
    }
    void OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnToken(token, at, rule, place);
        }
    }
    void OnValue(ValueTarget target, std::string_view value, ScriptPosition at) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnValue(target, value, at);
        }
    }
    void OnIgnored(std::string_view token, ScriptPosition at, IgnoredBecause why) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnIgnored(token, at, why);
        }
    }
    void OnText(std::string_view tokens, ScriptPosition at, TextPlace place, bool collectedBefore) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnText(tokens, at, place, collectedBefore);
        }
    }
    void OnObjectMade(ScriptObject object, ScriptPosition at) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnObjectMade(object, at);
        }
    }
    void OnAnswerFinished(const FinishedAnswer& answer) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnAnswerFinished(answer);
        }
    }
    void OnQuestionFinished(const FinishedQuestion& question) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnQuestionFinished(question);
        }
    }
    void OnQuestionIncomplete(MissingValues missing) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnQuestionIncomplete(missing);
        }
    }
    void OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnDiagnostic(kind, diagnostic);
        }
    }
    void OnAccepted(const CTest& test, ScriptPosition at) override {
        for (ScriptObserver* observer : m_observers) {
            observer->OnAccepted(test, at);
        }
    }

private:
    std::vector<ScriptObserver*> m_observers;
};

// The diagnostics of a load, as LoadTestWithDiagnostics gives them: the error, or the warnings of
// an accepted script.
class OutcomeRecorder : public ScriptObserver {
public:
    explicit OutcomeRecorder(LoadOutcome& outcome)
        : m_outcome(outcome) {}

    void OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) override {
        if (m_outcome.error) {
            return; // said after the error that rejected the script, while the walk went on
        }
        if (kind == DiagnosticKind::Error) {
            m_outcome.error = diagnostic;
            m_outcome.warnings.clear();
        } else {
            m_outcome.warnings.push_back(diagnostic);
        }
    }

private:
    LoadOutcome& m_outcome;
};

} // namespace tirvald
