// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptTagPairs.h"

#include "files/ScriptMachine.h"

#include <array>
#include <optional>

namespace tirvald::editor {

namespace {

enum class PairKind { Test, Question, Answer, None };

struct PairRole {
    PairKind kind = PairKind::None;
    bool opens = false;
};

PairRole RoleOf(Keyword rule) {
    switch (rule) {
    case Keyword::Test:
        return {PairKind::Test, true};
    case Keyword::EndTest:
        return {PairKind::Test, false};
    case Keyword::Question:
        return {PairKind::Question, true};
    case Keyword::EndQuestion:
        return {PairKind::Question, false};
    case Keyword::Answer:
        return {PairKind::Answer, true};
    case Keyword::EndAnswer:
        return {PairKind::Answer, false};
    default:
        return {};
    }
}

LineColumn PlaceOf(ScriptPosition at, std::size_t after = 0) {
    // One chunk per line, one byte per character in Windows-1251.
    return {static_cast<int>(at.chunk), static_cast<int>(at.offset + after)};
}

// Follows the keywords as the walker's rules take them: an opening keyword opens its kind, the
// closing one pairs with what is open. A keyword that the walker refuses undoes what it did here.
class TagPairCollector : public ScriptObserver {
public:
    bool Recovers() const override { return true; }

    void OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) override {
        const TagSpan word{PlaceOf(at), PlaceOf(at, token.size())};
        if (rule == Keyword::OpenTag) {
            m_spans.push_back(word);
            m_tag = m_spans.size() - 1;
        } else if (place != ScriptPlace::OutsideTag) {
            // A tag's end grows with its tokens up to its ">".
            m_spans[m_tag].end = word.end;
        }
        const PairRole role = RoleOf(rule);
        if (role.kind == PairKind::None) {
            return;
        }
        std::size_t span = m_tag;
        if (place == ScriptPlace::OutsideTag) {
            // "/тест" may stand outside a tag: then the word alone is its span.
            m_spans.push_back(word);
            span = m_spans.size() - 1;
        }
        std::optional<std::size_t>& open = m_open[static_cast<std::size_t>(role.kind)];
        m_last = {at, role.kind, open, false};
        if (role.opens) {
            open = span;
        } else if (open) {
            m_pairs.emplace_back(*open, span);
            m_last.paired = true;
            open.reset();
        }
    }

    void OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) override {
        if (kind != DiagnosticKind::Error) {
            return;
        }
        if (m_last.kind != PairKind::None && diagnostic.position == m_last.at) {
            if (m_last.paired) {
                m_pairs.pop_back();
            }
            m_open[static_cast<std::size_t>(m_last.kind)] = m_last.openBefore;
        }
        m_last = {};
        // The walk goes on from a tag where no answer is open.
        m_open[static_cast<std::size_t>(PairKind::Answer)].reset();
    }

    std::vector<TagPair> Pairs() const {
        std::vector<TagPair> pairs;
        pairs.reserve(m_pairs.size());
        for (const auto& [opening, closing] : m_pairs) {
            pairs.push_back({m_spans[opening], m_spans[closing]});
        }
        return pairs;
    }

private:
    // The keyword last taken, to be undone when the walker refuses it.
    struct LastKeyword {
        ScriptPosition at;
        PairKind kind = PairKind::None;
        std::optional<std::size_t> openBefore;
        bool paired = false;
    };

    std::vector<TagSpan> m_spans;                     // every tag read, and every "/тест" outside a tag
    std::size_t m_tag = 0;                            // the tag last opened
    std::array<std::optional<std::size_t>, 3> m_open; // by PairKind, the span that opened it
    std::vector<std::pair<std::size_t, std::size_t>> m_pairs;
    LastKeyword m_last;
};

} // namespace

std::vector<TagPair> TagPairsOf(const PackedStrings& lines) {
    TagPairCollector collector;
    ScriptMachine machine(&collector, LoadDetail::Summary);
    for (const std::string_view line : lines) {
        machine.Feed(line);
    }
    machine.Finish();
    return collector.Pairs();
}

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
