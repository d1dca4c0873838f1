// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptTagPairs.h"

#include "files/ScriptMachine.h"

namespace tirvald::editor {

namespace {

LineColumn PlaceOf(ScriptPosition at, std::size_t after = 0) {
    // One chunk per line, one byte per character in Windows-1251.
    return {static_cast<int>(at.chunk), static_cast<int>(at.offset + after)};
}

} // namespace

// Maps only the six pairing keywords to a kind and whether they open; any other keyword gets
// Kind::None, which OnToken takes as pairing nothing.
TagPairCollector::Role TagPairCollector::RoleOf(Keyword rule) {
    switch (rule) {
    case Keyword::Test:
        return {Kind::Test, true};
    case Keyword::EndTest:
        return {Kind::Test, false};
    case Keyword::Question:
        return {Kind::Question, true};
    case Keyword::EndQuestion:
        return {Kind::Question, false};
    case Keyword::Answer:
        return {Kind::Answer, true};
    case Keyword::EndAnswer:
        return {Kind::Answer, false};
    default:
        return {};
    }
}

// Every token first updates the tag spans; only a pairing keyword then touches m_open and m_pairs,
// and m_last keeps what it changed so that OnDiagnostic can undo it when an error follows at the
// same position.
void TagPairCollector::OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) {
    const TagSpan word{PlaceOf(at), PlaceOf(at, token.size())};
    // An opening tag starts a new span and becomes the tag that the following tokens inside it
    // widen.
    if (rule == Keyword::OpenTag) {
        m_spans.push_back(word);
        m_tag = m_spans.size() - 1;
    } else if (place != ScriptPlace::OutsideTag) {
        // A tag's end grows with its tokens up to its ">".
        m_spans[m_tag].end = word.end;
    }
    const Role role = RoleOf(rule);
    if (role.kind == Kind::None) {
        return;
    }
    // A keyword inside a tag is paired by the whole tag's span, the one at index m_tag.
    std::size_t span = m_tag;
    if (place == ScriptPlace::OutsideTag) {
        // "/тест" may stand outside a tag: then the word alone is its span.
        m_spans.push_back(word);
        span = m_spans.size() - 1;
    }
    // A reference to the slot of this kind, so that the changes below land in m_open itself.
    std::optional<std::size_t>& open = m_open[static_cast<std::size_t>(role.kind)];
    // Taken before the change: the span open before this keyword, to be put back if the walker
    // refuses it.
    m_last = {at, role.kind, open, false};
    if (role.opens) {
        open = span;
    } else if (open) {
        m_pairs.emplace_back(*open, span);
        m_last.paired = true;
        open.reset();
    }
}

// Warnings and other kinds change nothing. An error undoes the last keyword only when it stands at
// that keyword's own position: a refused "/вопрос" loses its pair, and its kind gets back the span
// that was open before it.
void TagPairCollector::OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) {
    if (kind != DiagnosticKind::Error) {
        return;
    }
    if (m_last.kind != Kind::None && diagnostic.position == m_last.at) {
        if (m_last.paired) {
            // The pair made for that keyword is the last in m_pairs, since m_last is set again for
            // each later pairing keyword.
            m_pairs.pop_back();
        }
        m_open[static_cast<std::size_t>(m_last.kind)] = m_last.openBefore;
    }
    // Cleared so that a second error at the same position does not undo the keyword twice.
    m_last = {};
    // The walk goes on from a tag where no answer is open.
    m_open[static_cast<std::size_t>(Kind::Answer)].reset();
}

// Turns the stored index pairs into spans; the indices stay valid because m_spans only grows.
std::vector<TagPair> TagPairCollector::Pairs() const {
    std::vector<TagPair> pairs;
    pairs.reserve(m_pairs.size());
    for (const auto& [opening, closing] : m_pairs) {
        pairs.push_back({m_spans[opening], m_spans[closing]});
    }
    return pairs;
}

std::vector<TagPair> TagPairsOf(const PackedStrings& lines) {
    TagPairCollector collector;
    WalkScript(lines, collector, LoadDetail::Summary);
    return collector.Pairs();
}

// A linear scan in the order of `pairs`: when more than one pair holds the caret, the first wins.
// The ends count, so a caret just after ">" still finds its tag.
const TagPair* PairAt(const std::vector<TagPair>& pairs, LineColumn caret) {
    const auto holds = [caret](const TagSpan& span) { return span.start <= caret && caret <= span.end; };
    for (const TagPair& pair : pairs) {
        if (holds(pair.opening) || holds(pair.closing)) {
            return &pair;
        }
    }
    return nullptr;
}

} // namespace tirvald::editor
