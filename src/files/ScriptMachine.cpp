// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/ScriptMachine.h"

#include "files/ScriptText.h"
#include "files/ScriptValues.h"
#include "files/Windows1251.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace tirvald {

namespace {

using namespace keywords;

// An empty token marks a rule that takes any token that reaches it. It cannot be mistaken for a
// keyword, because the tokenizer yields no empty token.
constexpr std::string_view kAnyToken; // no token is empty

// Returns the first line feed or tab in `text`, or the end of `text` when there is none. AppendTo
// cuts these bytes out of collected text, and TakeTextForObject uses this search to decide whether
// one piece can be used as it stands.
const char* FindNeverInText(std::string_view text) {
    static constexpr RareBytes kLineFeedOrTab("\n\t");
    return kLineFeedOrTab.FindIn(text.data(), text.data() + text.size());
}

// True for a token made only of spaces, tabs, line feeds and carriage returns, and also for an
// empty one, since all_of holds on an empty range.
bool IsBlank(std::string_view token) {
    return std::all_of(token.begin(), token.end(),
                       [](char byte) { return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r'; });
}

} // namespace

// The rules in the order they are tried. A keyword standing where its rule does not apply is no
// keyword there: it falls through to the last two rules like any word.
const ScriptMachine::Rule ScriptMachine::kRules[] = {
    {kOpenTag, Where::Anywhere, &ScriptMachine::OnOpenTag},
    {kTest, Where::InTag, &ScriptMachine::OnTest},
    {kReport, Where::InTag, &ScriptMachine::OnReport},
    {kFile, Where::InTag, &ScriptMachine::OnFile},
    {kType, Where::InQuestionTag, &ScriptMachine::OnType},
    {kEndTest, Where::Anywhere, &ScriptMachine::OnEndTest},
    {kQuestion, Where::InTag, &ScriptMachine::OnQuestion},
    {kCode, Where::InTag, &ScriptMachine::OnCode},
    {kScramble, Where::InTag, &ScriptMachine::OnScramble},
    {kPoints, Where::InTag, &ScriptMachine::OnPoints},
    {kTime, Where::InTag, &ScriptMachine::OnTime},
    {kEquals, Where::InTag, &ScriptMachine::OnEquals},
    {kCloseTag, Where::Anywhere, &ScriptMachine::OnCloseTag},
    {kEndQuestion, Where::InTag, &ScriptMachine::OnEndQuestion},
    {kEndAnswer, Where::InTag, &ScriptMachine::OnEndAnswer},
    {kCorrect, Where::InTag, &ScriptMachine::OnCorrect},
    {kNot, Where::InTag, &ScriptMachine::OnNot},
    {kAnswer, Where::InTag, &ScriptMachine::OnAnswer},
    {kAnyToken, Where::InTag, &ScriptMachine::OnTagWord},
    {kAnyToken, Where::OutsideTag, &ScriptMachine::OnFreeText},
};

// Removes and returns the set bit of lowest value, so "first" means enum order, not the order the
// keywords stood in. For example, bits 0b0110 give countr_zero 1. The Awaited of value 1 is
// returned, and m_bits & (m_bits - 1) leaves 0b0100. The cast brings the promoted int back to the
// byte.
std::optional<ScriptMachine::Awaited> ScriptMachine::AwaitedSet::TakeFirst() {
    if (m_bits == 0) {
        return std::nullopt;
    }
    const auto first = static_cast<Awaited>(std::countr_zero(m_bits));
    m_bits &= static_cast<std::uint8_t>(m_bits - 1);
    return first;
}

// m_rulesByPlace is indexed by a Place's value in Dispatch, so its three pointers must stand in
// Place's own order, as RulesIn's lists do.
ScriptMachine::ScriptMachine(ScriptObserver* observer, LoadDetail detail)
    : m_observer(observer)
    , m_detail(detail)
    , m_rulesByPlace{&RulesIn(Place::OutsideTag), &RulesIn(Place::InTag), &RulesIn(Place::InQuestionTag)} {}

// Takes one chunk and returns whether the machine still reads. A false return means it has
// accepted or rejected and has taken its look at trailing text. m_chunk is kept so that PositionOf
// can give offsets within this chunk.
bool ScriptMachine::Feed(std::string_view chunk) {
    // The rest of the script after it has been accepted or rejected is not examined, except for
    // the one look an author's diagnostics take at what follows an accepted script.
    const auto looksForTrailingText = [this] { return m_step == Step::Accepted && m_observer && !m_trailingNoted; };
    // Once loading is over, a chunk is skipped whole unless the one look at trailing text is still
    // due.
    if (m_step != Step::Continue && !looksForTrailingText()) {
        return false;
    }
    // Counted even in the trailing look. Finish reads zero as a script with no text at all.
    ++m_chunksFed;
    m_chunk = chunk;
    // A "<" that recovery held back in the previous chunk is not joined to a tag in this one.
    m_skippedOpen = {};
    const auto reading = [&] { return m_step == Step::Continue || looksForTrailingText(); };
    // Free text outside a tag is taken a run at a time, the rest token by token up to the end of
    // the next tag. Both end where a token ends, so every token is cut as the tokenizer cuts it.
    const char* const end = chunk.data() + chunk.size();
    // The loop also ends in the middle of a chunk as soon as a handler rejects or the trailing
    // look is done.
    for (const char* at = chunk.data(); at != end && reading();) {
        // The fast path serves only loading outside a tag. While recovering, or during the
        // trailing look, every token must pass through Dispatch or WarnAfterAcceptance one at a
        // time.
        if (m_step == Step::Continue && !m_tag.open && !m_recovering) {
            // A length of zero means the text starts with a word that may be a keyword, so it
            // falls through to the tokenizer below.
            if (const std::size_t length = FreeTextLength(at, end); length != 0) {
                const std::string_view run(at, length);
                if (m_observer) {
                    m_observer->OnText(run, PositionOf(run), CurrentTextPlace(), !m_text.Empty());
                }
                CollectText(run);
                at += length;
                continue;
            }
        }
        // The slice runs up to and including the first byte of kCloseTag, or to the chunk's end.
        // After a tag closes, the loop comes back to the fast path for free text.
        const char* const tagEnd = std::find(at, end, kCloseTag.front());
        const char* const next = tagEnd == end ? end : tagEnd + 1;
        // m_step is read again for each token. Tokens that follow a rejection in the same slice go
        // nowhere. Tokens that follow an acceptance go to the trailing look.
        ForEachToken(std::string_view(at, static_cast<std::size_t>(next - at)), [&](std::string_view token) {
            if (m_step == Step::Continue) {
                m_step = Dispatch(token);
            } else if (looksForTrailingText()) {
                WarnAfterAcceptance(token);
            }
        });
        at = next;
    }
    // True while loading goes on or the trailing look is still due. WalkScript ignores the result
    // and feeds every chunk anyway.
    return reading();
}

// After an error that the observer recovered from, the walk has only gathered findings: no test
// comes out, and no end-of-script rejection is added on top. Otherwise a script still loading is
// rejected with the first matching cause, checked in this order: no chunks, no test opened, test
// not closed, and then closed but never accepted.
std::unique_ptr<CTest> ScriptMachine::Finish() {
    if (m_stopped) {
        return nullptr;
    }
    if (m_chunksFed == 0) {
        RejectAtEnd(FindingKind::NoScriptText);
    } else if (m_step == Step::Continue) {
        if (!m_nesting.testOpened) {
            RejectAtEnd(FindingKind::EndsWithoutTest);
        } else if (!m_nesting.testClosed) {
            RejectAtEnd(FindingKind::EndsWithoutEndTest);
        } else {
            RejectAtEnd(FindingKind::EndsUnaccepted);
        }
    }
    // The test moves out to the caller, so m_test is empty afterwards.
    return m_step == Step::Accepted ? std::move(m_test) : nullptr;
}

// The token is stored in m_token for the handlers, PositionOf and Reject. A single double index,
// by place and then by keyword, picks the handler.
ScriptMachine::Step ScriptMachine::Dispatch(std::string_view token) {
    m_token = token;
    if (m_recovering) [[unlikely]] {
        return Resynchronise();
    }
    const Place place = CurrentPlace();
    const Keyword keyword = KeywordOf(token);
    const Rule* const rule = (*m_rulesByPlace[static_cast<std::size_t>(place)])[static_cast<std::size_t>(keyword)];
    if (m_observer) {
        // The observer hears Keyword::None when a catch-all rule took the token, because a keyword
        // out of its place counts as a plain word.
        m_observer->OnToken(token, PositionOf(token), rule->token.empty() ? Keyword::None : keyword, place);
    }
    return (this->*rule->handle)();
}

// Reached only after an error that the observer recovered from. Tokens are skipped until a "<" is
// directly followed by the Question, EndQuestion or Answer keyword. Any other token drops the held
// "<".
ScriptMachine::Step ScriptMachine::Resynchronise() {
    const std::string_view token = m_token;
    const Keyword keyword = KeywordOf(token);
    if (keyword == Keyword::OpenTag) {
        m_skippedOpen = token;
        return Step::Continue;
    }
    const std::string_view open = std::exchange(m_skippedOpen, {});
    if (open.empty() ||
        (keyword != Keyword::Question && keyword != Keyword::EndQuestion && keyword != Keyword::Answer)) {
        return Step::Continue;
    }
    // A clean state where this tag stands: no tag open, no text collected, in a question for
    // "/вопрос" and "ответ", in no answer.
    m_recovering = false;
    // No other handler could run now without a second error caused by state the skipped tokens
    // left behind.
    m_tag = {};
    m_text.pieces.clear();
    m_answer = {};
    m_nesting.inAnswer = false;
    m_nesting.answerClosed = false;
    m_nesting.questionClosed = false;
    // A fresh question starts outside any question, so OnQuestion does not reject it. The other
    // two tags need a question around them.
    if (keyword == Keyword::Question) {
        m_nesting.inQuestion = false;
        m_questionBroken = false;
        m_question = {};
    } else {
        // Whatever its values were, some were skipped: the end of this question says nothing.
        m_nesting.inQuestion = true;
        m_questionBroken = true;
    }
    // Both tokens are replayed through Dispatch with recovery off. If either makes a new error,
    // recovery starts again.
    if (const Step step = Dispatch(open); step != Step::Continue || m_recovering) {
        return step;
    }
    return Dispatch(token);
}

// Counts the leading bytes outside a tag that can be taken as text without tokenizing. The stop
// bytes are built once from the keywords that apply outside a tag, skipping the catch-all rule and
// repeated bytes.
std::size_t ScriptMachine::FreeTextLength(const char* at, const char* end) {
    // The first bytes of the keywords whose rules apply outside a tag ("<", ">", "/тест").
    static const RareBytes stops = [] {
        std::string firstBytes;
        for (const Rule* rule : RulesIn(Place::OutsideTag)) {
            if (!rule->token.empty() && firstBytes.find(rule->token.front()) == std::string::npos) {
                firstBytes += rule->token.front();
            }
        }
        return RareBytes(firstBytes);
    }();
    // FindIn gives `end` when no stop byte is present, and then the whole rest of the chunk is
    // text.
    const char* stop = stops.FindIn(at, end);
    // A word that holds such a byte may be a keyword: it is left to the rules, whole.
    if (stop != end && !IsDelimiter(static_cast<unsigned char>(*stop))) {
        // Backs up to the start of the word holding the stop byte. For example, in "ab cd/ef" with
        // the stop at "/", if "/" is no delimiter and a space is, the cut moves back to "c" and
        // the length is 3. A stop inside the very first word gives 0.
        while (stop != at && !IsDelimiter(static_cast<unsigned char>(stop[-1]))) {
            --stop;
        }
    }
    return static_cast<std::size_t>(stop - at);
}

// Inside a tag, the place depends on whether a question is open, not on what the tag holds.
ScriptMachine::Place ScriptMachine::CurrentPlace() const {
    if (!m_tag.open) {
        return Place::OutsideTag;
    }
    return m_nesting.inQuestion ? Place::InQuestionTag : Place::InTag;
}

// For each place, builds an array indexed by keyword that points to the handler for that keyword
// there. Outside a tag, for example, only the "<", "/тест" and ">" rules apply, and every other
// token goes to OnFreeText.
const ScriptMachine::RulesAtPlace& ScriptMachine::RulesIn(Place place) {
    // The table walked once for each place, in its order: a token is taken by the first rule
    // that applies there and is its keyword's, or else by the first rule for any token; rows
    // after that one can take nothing.
    static const auto rulesByPlace = [] {
        const auto applies = [](Where where, Place in) {
            switch (where) {
            case Where::Anywhere:
                return true;
            case Where::InTag:
                return in != Place::OutsideTag;
            case Where::InQuestionTag:
                return in == Place::InQuestionTag;
            case Where::OutsideTag:
                return in == Place::OutsideTag;
            }
            // Reached only with a value outside the enumerators.
            return false;
        };
        // Value-initialised, so every slot starts as null until a rule or the catch-all fills it.
        std::array<RulesAtPlace, 3> lists{};
        for (const auto in : {Place::OutsideTag, Place::InTag, Place::InQuestionTag}) {
            RulesAtPlace& rules = lists[static_cast<std::size_t>(in)];
            for (const Rule& rule : kRules) {
                if (!applies(rule.where, in)) {
                    continue;
                }
                if (rule.token.empty()) {
                    // The catch-all fills every slot still empty, the slot for Keyword::None among
                    // them, and ends the walk for this place.
                    std::replace(rules.begin(), rules.end(), static_cast<const Rule*>(nullptr), &rule);
                    break;
                }
                const Rule*& taker = rules[static_cast<std::size_t>(KeywordOf(rule.token))];
                // A later rule for the same keyword never replaces the first one.
                taker = taker ? taker : &rule;
            }
        }
        return lists;
    }();
    return rulesByPlace[static_cast<std::size_t>(place)];
}

// A second "<" before ">" rejects. Otherwise, opening a tag may make the pending answer or
// question object from the text collected so far.
ScriptMachine::Step ScriptMachine::OnOpenTag() {
    if (m_tag.open) {
        return Reject(FindingKind::TagStillOpen);
    }
    m_tag.open = true;
    OpeningStep();
    return Step::Continue;
}

// Only a second "тест" is checked here. The keyword is accepted in any tag.
ScriptMachine::Step ScriptMachine::OnTest() {
    if (m_nesting.testOpened) {
        return Reject(FindingKind::SecondTime);
    }
    m_nesting.testOpened = true;
    return Step::Continue;
}

// Only the keyword is noted here. Its value comes with the next word after "=", through
// RouteValue.
ScriptMachine::Step ScriptMachine::OnReport() {
    return AwaitTestSetting(Awaited::Report);
}

ScriptMachine::Step ScriptMachine::OnFile() {
    return AwaitTestSetting(Awaited::File);
}

// This rule applies only in a tag inside a question, so no placement check is needed here.
ScriptMachine::Step ScriptMachine::OnType() {
    return Await(Awaited::Type);
}

// This rule applies even outside a tag. The test is built from the queued questions at once, but
// acceptance waits for the next ">" in ClosingStep.
ScriptMachine::Step ScriptMachine::OnEndTest() {
    if (m_nesting.testClosed) {
        return Reject(FindingKind::SecondTime);
    }
    m_nesting.testClosed = true;
    BuildTest();
    return Step::Continue;
}

// The start position is kept only for diagnostics, so it is read only when there is an observer.
ScriptMachine::Step ScriptMachine::OnQuestion() {
    if (m_nesting.inQuestion) {
        return Reject(FindingKind::QuestionInQuestion);
    }
    m_nesting.inQuestion = true;
    if (m_observer) {
        m_question.start = PositionOf(m_token);
    }
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnCode() {
    return AwaitQuestionValue(Awaited::Code);
}

// A flag with no value, so nothing is awaited.
ScriptMachine::Step ScriptMachine::OnScramble() {
    if (const auto misplaced = MisplacedTestSetting()) {
        return Reject(*misplaced);
    }
    m_settings.scrambleReport = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnPoints() {
    return AwaitQuestionValue(Awaited::Points);
}

ScriptMachine::Step ScriptMachine::OnTime() {
    return AwaitQuestionValue(Awaited::Time);
}

// Marks the next plain word in this tag as a value. A second "=" before that word rejects.
ScriptMachine::Step ScriptMachine::OnEquals() {
    if (m_tag.valuePending) {
        return Reject(FindingKind::EqualsAwaitingValue);
    }
    m_tag.valuePending = true;
    return Step::Continue;
}

// A ">" outside any tag rejects.
ScriptMachine::Step ScriptMachine::OnCloseTag() {
    if (!m_tag.open) {
        return Reject(FindingKind::NoTagOpen);
    }
    m_tag.open = false;
    return ClosingStep();
}

// The question's nesting ends only at the ">" that follows, in ClosingStep.
ScriptMachine::Step ScriptMachine::OnEndQuestion() {
    if (m_nesting.questionClosed) {
        return Reject(FindingKind::QuestionClosedAgain);
    }
    m_nesting.questionClosed = true;
    if (m_questionBroken) [[unlikely]] {
        m_questionBroken = false;
        m_question = {};
        return Step::Continue;
    }
    // A zero means a value was never given, or was read as zero. For example, time and points
    // without a code give the arguments "0", "0", "1", after the token that Reject puts first.
    if (m_question.timeLimit == 0 || m_question.points == 0 || m_question.code == 0) {
        if (m_observer) {
            m_observer->OnQuestionIncomplete(
                MissingValues{m_question.timeLimit == 0, m_question.points == 0, m_question.code == 0});
        }
        return Reject(FindingKind::QuestionLacksValues, IncompleteQuestion());
    }
    FinishQuestion();
    return Step::Continue;
}

// The answer is queued here. Its nesting ends at the ">" that follows.
ScriptMachine::Step ScriptMachine::OnEndAnswer() {
    if (m_nesting.answerClosed) {
        return Reject(FindingKind::AnswerClosedAgain);
    }
    m_nesting.answerClosed = true;
    FinishAnswer();
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnCorrect() {
    // A Not earlier in the same answer blocks this keyword until FinishAnswer resets m_answer. A
    // Not that comes after a Correct does not undo it.
    if (!m_answer.negated) {
        m_answer.correct = true;
    }
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnNot() {
    m_answer.negated = true;
    return Step::Continue;
}

ScriptMachine::Step ScriptMachine::OnAnswer() {
    if (m_nesting.inAnswer) {
        return Reject(FindingKind::AnswerInAnswer);
    }
    m_nesting.inAnswer = true;
    return Step::Continue;
}

// A word in a tag that is no keyword at this place is either the value after "=" or is ignored.
ScriptMachine::Step ScriptMachine::OnTagWord() {
    if (m_tag.valuePending) {
        RouteValue();
    } else if (m_observer) {
        m_observer->OnIgnored(m_token, PositionOf(m_token), IgnoredBecause::NotAKeyword);
    }
    return Step::Continue;
}

// Takes free text that the fast path in Feed left to the rules: a word holding a stop byte that
// turned out to be no keyword.
ScriptMachine::Step ScriptMachine::OnFreeText() {
    if (m_observer) {
        m_observer->OnText(m_token, PositionOf(m_token), CurrentTextPlace(), !m_text.Empty());
    }
    CollectText(m_token);
    return Step::Continue;
}

void ScriptMachine::OpeningStep() {
    // An answer's text is what was collected up to the tag that closes it; a question's, what
    // was collected up to the first tag after its code, time limit and points are all known.
    if (m_nesting.inQuestion && m_nesting.inAnswer) {
        // emplace replaces any object made at an earlier "<" of the same answer, so each one holds
        // only the text collected since the previous tag.
        m_answer.object.emplace(TakeTextForObject());
        if (m_observer) {
            m_observer->OnObjectMade(ScriptObject::Answer, PositionOf(m_token));
        }
    } else if (m_nesting.inQuestion && m_question.code != 0 && m_question.timeLimit != 0 && m_question.points != 0 &&
               !m_question.made) {
        MakeQuestion();
        if (m_observer) {
            m_observer->OnObjectMade(ScriptObject::Question, PositionOf(m_token));
        }
    }
}

// Runs at each ">". Only the first matching branch acts: the question's end, then the answer's,
// then acceptance once the test has been both opened and closed.
ScriptMachine::Step ScriptMachine::ClosingStep() {
    if (m_nesting.inQuestion && m_nesting.questionClosed) {
        m_nesting.inQuestion = false;
        m_nesting.questionClosed = false;
        return Step::Continue;
    }
    if (m_nesting.inAnswer && m_nesting.answerClosed) {
        m_nesting.inAnswer = false;
        m_nesting.answerClosed = false;
        return Step::Continue;
    }
    // A test closed but never opened is not accepted, and Finish then reports EndsWithoutTest.
    if (m_nesting.testOpened && m_nesting.testClosed) {
        if (m_observer) {
            if (!m_text.Empty()) {
                // Text collected after the last object and never taken into one is warned about at
                // acceptance.
                Warn(DiagnosticKind::Warning, m_text.start, FindingKind::LeftoverText, {}, m_text.Bytes());
            }
            m_observer->OnAccepted(*m_test, PositionOf(m_token));
        }
        return Step::Accepted;
    }
    return Step::Continue;
}

void ScriptMachine::RouteValue() {
    // The value belongs to the first keyword that awaits one; with none it is dropped.
    m_tag.valuePending = false;
    // With several keywords awaiting values, the value goes to the one TakeFirst gives, which is
    // lowest in enum order, whatever order the keywords stood in within the tag.
    const auto keyword = m_tag.awaited.TakeFirst();
    if (m_observer) {
        if (keyword) {
            m_observer->OnValue(*keyword, m_token, PositionOf(m_token));
        } else {
            m_observer->OnIgnored(m_token, PositionOf(m_token), IgnoredBecause::NothingAwaits);
        }
    }
    if (!keyword) {
        return;
    }
    switch (*keyword) {
    case Awaited::Code:
        m_question.code = ParseDecimal(m_token);
        break;
    case Awaited::Time:
        // A time or report mode that fails to parse keeps the earlier value. The code and points
        // are always overwritten by ParseDecimal's result.
        m_question.timeLimit = ParseTimeLimit(m_token).value_or(m_question.timeLimit);
        break;
    case Awaited::Points:
        m_question.points = ParseDecimal(m_token);
        break;
    case Awaited::Type:
        m_question.type = ParseQuestionType(m_token);
        break;
    case Awaited::Report:
        m_settings.reportMode = ParseReportMode(m_token).value_or(m_settings.reportMode);
        break;
    case Awaited::File:
        m_settings.reportFileName.emplace(m_token);
        break;
    }
}

// The correct flag is queued at every detail, but the answer text only at Full. So
// m_question.correct.size() counts the answers in either case.
void ScriptMachine::FinishAnswer() {
    // An answer closed in the tag that opened it has had no "<" to make its object: it is made
    // here. Outside a question there is no answer to queue, and the flags are dropped with it.
    if (!m_answer.object && m_nesting.inQuestion && m_nesting.inAnswer) {
        m_answer.object.emplace(TakeTextForObject());
        if (m_observer) {
            m_observer->OnObjectMade(ScriptObject::Answer, PositionOf(m_token));
        }
    }
    if (m_answer.object) {
        if (m_detail == LoadDetail::Full) {
            m_question.answers.push_back(std::move(*m_answer.object));
        }
        m_question.correct.push_back(m_answer.correct);
    } else if (m_observer && !m_nesting.testClosed) {
        Warn(DiagnosticKind::Warning, PositionOf(m_token), FindingKind::EndsNoAnswer, {std::string(m_token)},
             std::string(m_token));
    }
    if (m_observer) {
        m_observer->OnAnswerFinished(FinishedAnswer{PositionOf(m_token), m_answer.object.has_value(), m_answer.correct,
                                                    m_question.correct.size()});
    }
    m_answer = {};
}

// Sets every value on the object and hands it to the observer, and only then moves it to the
// queue. At Settings detail there is no object, and nothing is queued.
void ScriptMachine::FinishQuestion() {
    // A question closed in the tag that completed its code, time limit and points has had no
    // "<" to make its object: it is made here.
    if (!m_question.made) {
        MakeQuestion();
        if (m_observer) {
            m_observer->OnObjectMade(ScriptObject::Question, PositionOf(m_token));
        }
    }
    if (m_question.object) {
        // The model's fold (it keeps the bits of a longer question's last 32 answers) takes the
        // flags as plain bools side by side, which a vector<bool> does not store.
        const std::size_t answerCount = m_question.correct.size();
        // make_unique_for_overwrite leaves the array uninitialised, but the copy on the next line
        // fills all answerCount entries.
        const auto correctFlags = std::make_unique_for_overwrite<bool[]>(answerCount);
        std::copy(m_question.correct.begin(), m_question.correct.end(), correctFlags.get());
        const std::uint32_t correctMask = FoldAnswerMask({correctFlags.get(), answerCount});
        m_question.object->SetTimeLimit(m_question.timeLimit)
            .SetPoints(m_question.points)
            .SetCode(m_question.code)
            .SetType(m_question.type)
            .SetAnswers(std::move(m_question.answers))
            .SetCorrectMask(correctMask);
    }
    if (m_observer) {
        WarnAboutQuestion();
        FinishedQuestion finished = QuestionAsFinished();
        finished.question = m_question.object.get();
        m_observer->OnQuestionFinished(finished);
    }
    if (m_question.object) {
        m_questionQueue.push_back(std::move(m_question.object));
    }
    // The values start again; where the question began stays until the next "вопрос".
    const ScriptPosition start = m_question.start;
    m_question = {};
    m_question.start = start;
}

// The collected text is taken even at Settings detail, where no object is built, so it does not
// carry over into the next answer's text.
void ScriptMachine::MakeQuestion() {
    m_question.made = true;
    const std::string_view text = TakeTextForObject();
    if (m_detail != LoadDetail::Settings) {
        m_question.object = std::make_unique<CQuestion>(text);
    }
}

// Takes every queued question in order. The file name is moved out and left as nullopt, and the
// queue is emptied of its moved-from pointers.
void ScriptMachine::BuildTest() {
    m_test = std::make_unique<CTest>(static_cast<int>(m_questionQueue.size()), m_settings.reportMode,
                                     std::exchange(m_settings.reportFileName, std::nullopt), m_settings.scrambleReport);
    for (auto& question : m_questionQueue) {
        m_test->AddQuestion(std::move(question));
    }
    m_questionQueue.clear();
}

void ScriptMachine::CollectText(std::string_view tokens) {
    // A run of nothing but spaces, line feeds and tabs before the text begins adds nothing. The
    // start position is recorded only for the observer's warnings.
    if (m_text.Empty()) {
        // Line feeds and TABs never reach a text; a space does once the text has begun. A plain
        // loop: find_first_not_of looks each byte up in the set with a call of its own.
        const auto first = std::find_if(tokens.begin(), tokens.end(),
                                        [](char byte) { return byte != ' ' && byte != '\n' && byte != '\t'; });
        if (first == tokens.end()) {
            return;
        }
        tokens.remove_prefix(static_cast<std::size_t>(first - tokens.begin()));
        if (m_observer) {
            m_text.start = PositionOf(tokens);
        }
    }
    m_text.Append(tokens);
}

void ScriptMachine::CollectedText::Append(std::string_view tokens) {
    // Views into two chunks are never side by side: every chunk is followed by its own NUL.
    if (!pieces.empty() && pieces.back().data() + pieces.back().size() == tokens.data()) {
        pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + tokens.size());
    } else {
        pieces.push_back(tokens);
    }
}

// Copies every piece while dropping each line feed and tab. For example, "a\tb\nc" becomes "abc":
// each cut appends the bytes before it and skips one byte.
void ScriptMachine::CollectedText::AppendTo(std::string& bytes) const {
    for (const std::string_view piece : pieces) {
        for (const char* at = piece.data(); at != piece.data() + piece.size();) {
            const char* const cut = FindNeverInText(std::string_view(at, piece.data() + piece.size()));
            bytes.append(at, cut);
            at = cut == piece.data() + piece.size() ? cut : cut + 1;
        }
    }
}

// The whole collected text as one string, used for the leftover-text warning.
std::string ScriptMachine::CollectedText::Bytes() const {
    std::string bytes;
    AppendTo(bytes);
    return bytes;
}

// Returns an empty view unless detail is Full. The result points into the chunk or into
// m_joinedText, so it holds only until the next call or the next chunk.
std::string_view ScriptMachine::TakeTextForObject() {
    std::string_view text;
    if (m_detail == LoadDetail::Full) {
        // A single piece with no line feed or tab is already the text, so it is used without a
        // copy.
        if (m_text.pieces.size() == 1 && FindNeverInText(m_text.pieces.front()) == m_text.pieces.front().end()) {
            text = m_text.pieces.front();
        } else {
            m_joinedText.clear();
            m_text.AppendTo(m_joinedText);
            text = m_joinedText;
        }
    }
    // The collected text is cleared at every detail, so the next object starts afresh.
    m_text.pieces.clear();
    return text;
}

// The same keyword twice in one set of awaited values rejects. Because TakeFirst removes a keyword
// once its value is taken, a keyword may await again after its value.
ScriptMachine::Step ScriptMachine::Await(Awaited keyword) {
    if (m_tag.awaited.Contains(keyword)) {
        return Reject(FindingKind::AwaitsValueAgain);
    }
    m_tag.awaited.Insert(keyword);
    return Step::Continue;
}

// Test settings are refused before "тест", inside a question and inside an answer. The first
// failing check, in that order, gives the finding.
ScriptMachine::Step ScriptMachine::AwaitTestSetting(Awaited keyword) {
    if (const auto misplaced = MisplacedTestSetting()) {
        return Reject(*misplaced);
    }
    return Await(keyword);
}

// A question's code, time and points are refused outside a question.
ScriptMachine::Step ScriptMachine::AwaitQuestionValue(Awaited keyword) {
    if (!m_nesting.inQuestion) {
        return Reject(FindingKind::OutsideQuestion);
    }
    return Await(keyword);
}

std::optional<FindingKind> ScriptMachine::MisplacedTestSetting() const {
    if (!m_nesting.testOpened) {
        return FindingKind::SettingBeforeTest;
    }
    if (m_nesting.inQuestion) {
        return FindingKind::SettingInQuestion;
    }
    if (m_nesting.inAnswer) {
        return FindingKind::SettingInAnswer;
    }
    return std::nullopt;
}

// "1" marks each missing value, in the order time limit, points, code.
std::vector<std::string> ScriptMachine::IncompleteQuestion() const {
    const auto lacks = [](auto value) { return std::string(value == 0 ? "1" : "0"); };
    return {lacks(m_question.timeLimit), lacks(m_question.points), lacks(m_question.code)};
}

// With an observer, the error is reported with the token as its first argument. An observer that
// recovers turns the rejection into a stop: Finish then gives no test, and the walk resynchronises
// to gather more findings.
ScriptMachine::Step ScriptMachine::Reject(FindingKind rule, std::vector<std::string> arguments) {
    if (m_observer) {
        arguments.insert(arguments.begin(), std::string(m_token));
        Warn(DiagnosticKind::Error, PositionOf(m_token), rule, std::move(arguments), std::string(m_token));
        if (m_observer->Recovers()) {
            m_stopped = true;
            m_recovering = true;
            return Step::Continue;
        }
    }
    return Step::Rejected;
}

// The position is the end of the last chunk fed. With no chunks at all, it is an empty chunk's
// end.
void ScriptMachine::RejectAtEnd(FindingKind reason) {
    m_step = Step::Rejected;
    if (m_observer) {
        Warn(DiagnosticKind::Error, ScriptPosition{ChunkIndex(), m_chunk.size()}, reason, {}, {});
    }
}

void ScriptMachine::Warn(DiagnosticKind kind, ScriptPosition position, FindingKind what,
                         std::vector<std::string> arguments, std::string token) {
    m_observer->OnDiagnostic(
        kind, ScriptDiagnostic{
                  .position = position, .kind = what, .arguments = std::move(arguments), .token = std::move(token)});
}

// A question with no answers gets a plain warning. A single-answer question whose correct count is
// not 1 is misscored. For example, three answers with two marked correct give the argument "2".
void ScriptMachine::WarnAboutQuestion() {
    // Questions finished after "/тест" never enter the test, so nothing about them matters.
    if (m_nesting.testClosed) {
        return;
    }
    if (m_question.correct.empty()) {
        Warn(DiagnosticKind::Warning, m_question.start, FindingKind::QuestionWithoutAnswers, {},
             std::string(kQuestion));
        return;
    }
    const auto correctCount = std::count(m_question.correct.begin(), m_question.correct.end(), true);
    if (m_question.type == AnswerType::SingleAnswer && correctCount != 1) {
        // Only a participant who ticks against the hint of one answer could score.
        Warn(DiagnosticKind::Misscored, m_question.start, FindingKind::OneTypeCorrectCount,
             {std::to_string(correctCount)}, std::string(kQuestion));
    }
}

// Only the first non-blank token after acceptance is reported. Setting m_trailingNoted ends the
// trailing look, and Feed then stops reading.
void ScriptMachine::WarnAfterAcceptance(std::string_view token) {
    if (m_trailingNoted || IsBlank(token)) {
        return;
    }
    m_trailingNoted = true;
    m_observer->OnIgnored(token, PositionOf(token), IgnoredBecause::AfterAcceptance);
    Warn(DiagnosticKind::Warning, PositionOf(token), FindingKind::AfterAcceptance, {std::string(token)},
         std::string(token));
}

// The last field tells whether the question counts, which holds only if it finished before
// "/тест".
FinishedQuestion ScriptMachine::QuestionAsFinished() const {
    return FinishedQuestion{
        m_question.start,
        m_question.code,
        m_question.timeLimit,
        m_question.points,
        m_question.type,
        m_question.correct.size(),
        static_cast<std::size_t>(std::count(m_question.correct.begin(), m_question.correct.end(), true)),
        !m_nesting.testClosed};
}

// Once a question's object is made, text outside its answers stands after an answer rather than in
// the question's own text.
TextPlace ScriptMachine::CurrentTextPlace() const {
    if (!m_nesting.inQuestion) {
        return m_nesting.testClosed ? TextPlace::AfterTest : TextPlace::OutsideQuestion;
    }
    if (m_nesting.inAnswer) {
        return TextPlace::AnswerText;
    }
    return m_question.made ? TextPlace::AfterAnswer : TextPlace::QuestionText;
}

// Valid only for views into the current chunk, since the offset is measured from m_chunk's start.
ScriptPosition ScriptMachine::PositionOf(std::string_view token) const {
    return ScriptPosition{ChunkIndex(), static_cast<std::size_t>(token.data() - m_chunk.data())};
}

// Feeds every chunk even after Feed returns false, since Feed then returns at once. The test
// Finish gives is dropped, so only the observer's calls carry anything out.
void WalkScript(const PackedStrings& chunks, ScriptObserver& observer, LoadDetail detail) {
    ScriptMachine machine(&observer, detail);
    for (const std::string_view chunk : chunks) {
        machine.Feed(chunk);
    }
    machine.Finish();
}

} // namespace tirvald
