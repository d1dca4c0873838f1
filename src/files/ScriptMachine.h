// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "files/ScriptKeywords.h"
#include "files/ScriptObserver.h"
#include "files/TestLoader.h"
#include "model/CAnswer.h"
#include "model/CQuestion.h"
#include "model/CTest.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// The single pass over a script's tokens that builds its test. The language is a table of rules,
// each a token, where it applies and its handler, tried in order: the first rule that applies
// takes the token. With an observer, the machine also tells it every step it takes (and why and
// where a script was rejected, what looks wrong in an accepted one); without, it says nothing and
// does no work for it. Free text is kept as views into the chunks until a question or answer takes it, so
// every chunk fed must stay as long as the machine holds it (HeldFrom), and the last one fed until the end.
class ScriptMachine {
public:
    // `observer` hears every step; none for the silent loader.
    explicit ScriptMachine(ScriptObserver* observer, LoadDetail detail = LoadDetail::Full);

    // Takes the next chunk of the script. False once no later chunk can change the outcome.
    bool Feed(std::string_view chunk);
    // The test, or none when the script was rejected or ends before it is accepted.
    std::unique_ptr<CTest> Finish();
    // The first byte of the chunks fed so far that the machine still looks at: free text that no
    // question or answer has taken yet. None when it holds none; chunks before it may then go.
    const char* HeldFrom() const { return m_text.Empty() ? nullptr : m_text.pieces.front().data(); }

private:
    enum class Step { Continue, Accepted, Rejected };
    // Where a rule applies: whether a tag must be open, and for "тип" a question too.
    enum class Where { Anywhere, InTag, InQuestionTag, OutsideTag };
    struct Rule {
        std::string_view token; // empty: any token
        Where where;
        Step (ScriptMachine::*handle)();
    };
    static const Rule kRules[];

    using Awaited = ValueTarget;
    class AwaitedSet {
    public:
        bool Contains(Awaited keyword) const { return (m_bits & Bit(keyword)) != 0; }
        void Insert(Awaited keyword) { m_bits |= Bit(keyword); }
        // Removes and returns the first keyword in value order; none when nothing awaits.
        std::optional<Awaited> TakeFirst();

    private:
        static std::uint8_t Bit(Awaited keyword) { return static_cast<std::uint8_t>(1u << static_cast<int>(keyword)); }
        std::uint8_t m_bits = 0;
    };

    // The open tag and the values its "=" pairs still owe. Awaited values outlive their tag.
    struct TagState {
        bool open = false;
        bool valuePending = false; // "=" read, its value not yet taken
        AwaitedSet awaited;
    };
    // Test, question and answer are flat flags, not a stack; "closed" holds from the closing
    // keyword until the ">" that ends its tag.
    struct Nesting {
        bool testOpened = false;
        bool testClosed = false;
        bool inQuestion = false;
        bool questionClosed = false;
        bool inAnswer = false;
        bool answerClosed = false;
    };
    // The answer being read. Its flags collect every "верно" and "не" since the previous "/ответ".
    struct AnswerDraft {
        std::optional<CAnswer> object;
        bool correct = false;
        bool negated = false;
    };
    // The question being read: its values so far and its finished answers with their flags.
    struct QuestionDraft {
        int code = 0;
        int timeLimit = 0;
        int points = 0;
        AnswerType type = AnswerType::Undefined;
        bool made = false;                 // its object made: text after an answer is no longer its own
        std::unique_ptr<CQuestion> object; // none with LoadDetail::Settings
        std::vector<CAnswer> answers;      // kept with the full detail only
        std::vector<bool> correct;         // one per answer
        ScriptPosition start;              // only kept for diagnostics
    };
    struct TestSettings {
        ReportMode reportMode = ReportMode::None;
        std::optional<std::string> reportFileName;
        bool scrambleReport = false;
    };
    // Free text that no question or answer has taken yet, as it stands in the chunks: views
    // from its first token that is not a blank on, where tokens side by side in a chunk make one
    // piece. Its bytes are copied out, without the line feeds and TABs that never reach a text,
    // only where a text is kept.
    struct CollectedText {
        std::vector<std::string_view> pieces;
        ScriptPosition start; // only kept for diagnostics

        bool Empty() const { return pieces.empty(); }
        void Append(std::string_view tokens);
        void AppendTo(std::string& bytes) const;
        std::string Bytes() const;
    };

    using Place = ScriptPlace;

    // The rule that takes each keyword at one place, and at Keyword::None the one that takes any
    // other token.
    using RulesAtPlace = std::array<const Rule*, static_cast<std::size_t>(Keyword::None) + 1>;

    Step Dispatch(std::string_view token);
    // After an error, for an observer that recovers: skips to the next tag that the walk can go
    // on from and goes on there.
    Step Resynchronise();
    // How many bytes from `at` on are free text that only the rule for any token can take, up
    // to the first token that a keyword's rule may take outside a tag.
    static std::size_t FreeTextLength(const char* at, const char* end);
    Place CurrentPlace() const;
    static const RulesAtPlace& RulesIn(Place place);

    // The handlers of the rules, in the order of the table.
    Step OnOpenTag();
    Step OnTest();
    Step OnReport();
    Step OnFile();
    Step OnType();
    Step OnEndTest();
    Step OnQuestion();
    Step OnCode();
    Step OnScramble();
    Step OnPoints();
    Step OnTime();
    Step OnEquals();
    Step OnCloseTag();
    Step OnEndQuestion();
    Step OnEndAnswer();
    Step OnCorrect();
    Step OnNot();
    Step OnAnswer();
    Step OnTagWord();
    Step OnFreeText();

    void OpeningStep();
    Step ClosingStep();
    void RouteValue();
    void FinishAnswer();
    void FinishQuestion();
    // Makes the question's object from the text collected, unless the walk builds no questions.
    void MakeQuestion();
    void BuildTest();
    // Collects `tokens`, one or more whole tokens of free text.
    void CollectText(std::string_view tokens);
    // The text a new question or answer object takes, valid until the next call; the collected
    // text then starts again.
    std::string_view TakeTextForObject();

    // Marks a keyword as awaiting its value, refusing it while it still awaits one.
    Step Await(Awaited keyword);
    // The same for a report setting, which only the test itself may hold.
    Step AwaitTestSetting(Awaited keyword);
    // The same for a question's code, time limit or points, which only a question may hold.
    Step AwaitQuestionValue(Awaited keyword);
    // Why "отчет", "файл" or "кодировать" may not stand here; none when it may.
    std::optional<FindingKind> MisplacedTestSetting() const;
    // Why the question cannot be finished, which needs its time limit, points and code.
    std::vector<std::string> IncompleteQuestion() const;

    Step Reject(FindingKind rule, std::vector<std::string> arguments = {});
    void RejectAtEnd(FindingKind reason);
    void Warn(DiagnosticKind kind, ScriptPosition position, FindingKind what, std::vector<std::string> arguments,
              std::string token);
    void WarnAboutQuestion();
    FinishedQuestion QuestionAsFinished() const;
    TextPlace CurrentTextPlace() const;
    void WarnAfterAcceptance(std::string_view token);
    ScriptPosition PositionOf(std::string_view token) const;
    std::size_t ChunkIndex() const { return m_chunksFed == 0 ? 0 : m_chunksFed - 1; }

    ScriptObserver* m_observer;
    LoadDetail m_detail;
    std::array<const RulesAtPlace*, 3> m_rulesByPlace; // by Place, looked up once
    Step m_step = Step::Continue;
    std::size_t m_chunksFed = 0;
    std::string_view m_chunk;
    std::string_view m_token;

    TagState m_tag;
    Nesting m_nesting;
    AnswerDraft m_answer;
    QuestionDraft m_question;
    TestSettings m_settings;
    CollectedText m_text;
    std::string m_joinedText; // a text of several pieces, joined for its object
    std::vector<std::unique_ptr<CQuestion>> m_questionQueue;
    std::unique_ptr<CTest> m_test;
    bool m_trailingNoted = false;   // diagnostics name only the first token after acceptance
    bool m_stopped = false;         // an error rejected the script; the walk goes on for the observer only
    bool m_recovering = false;      // skipping to a tag to go on from
    bool m_questionBroken = false;  // went on inside the question the error stood in: its values are lost
    std::string_view m_skippedOpen; // the "<" last skipped in this chunk while recovering
};

/// Walks every chunk of `chunks` with `observer` alone, to the end: an observer that recovers
/// hears the script past the error that rejects it.
void WalkScript(const PackedStrings& chunks, ScriptObserver& observer, LoadDetail detail);

} // namespace tirvald
