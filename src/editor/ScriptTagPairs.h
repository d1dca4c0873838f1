// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"
#include "files/ScriptObserver.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// The tags that the walker pairs as it reads a script: a question's opening tag with the one that
// holds its "/вопрос", an answer's with the one that holds its "/ответ", the test's with its
// "/тест". What the walker refuses pairs nothing.

namespace tirvald::editor {

// A place in the text: a line and a column, both from 0, the column in characters.
struct LineColumn {
    int line = 0;
    int column = 0;
    auto operator<=>(const LineColumn&) const = default;
};

// From the "<" of a tag to after its ">" (to after its last token when it has none); a "/тест"
// standing outside a tag is a span of its own.
struct TagSpan {
    LineColumn start;
    LineColumn end;
    bool operator==(const TagSpan&) const = default;
};

struct TagPair {
    TagSpan opening;
    TagSpan closing;
};

// Follows the keywords as the walker's rules take them: an opening keyword opens its kind, the
// closing one pairs with what is open. A keyword that the walker refuses undoes what it did here.
// TagPairsOf walks with one alone.
class TagPairCollector : public ScriptObserver {
public:
    bool Recovers() const override { return true; }
    void OnToken(std::string_view token, ScriptPosition at, Keyword rule, ScriptPlace place) override;
    void OnDiagnostic(DiagnosticKind kind, const ScriptDiagnostic& diagnostic) override;

    std::vector<TagPair> Pairs() const;

private:
    enum class Kind { Test, Question, Answer, None };
    struct Role {
        Kind kind = Kind::None;
        bool opens = false;
    };
    static Role RoleOf(Keyword rule);

    // The keyword last taken, to be undone when the walker refuses it.
    struct LastKeyword {
        ScriptPosition at;
        Kind kind = Kind::None;
        std::optional<std::size_t> openBefore;
        bool paired = false;
    };

    std::vector<TagSpan> m_spans;                     // every tag read, and every "/тест" outside a tag
    std::size_t m_tag = 0;                            // the tag last opened
    std::array<std::optional<std::size_t>, 3> m_open; // by Kind, the span that opened it
    std::vector<std::pair<std::size_t, std::size_t>> m_pairs;
    LastKeyword m_last;
};

/// The pairs of `lines` (one chunk per line, as the tool splits a readable script), also those after
/// an error where the walk goes on.
std::vector<TagPair> TagPairsOf(const PackedStrings& lines);

/// The pair one of whose tags holds `caret` (its ends included); none when no tag does.
const TagPair* PairAt(const std::vector<TagPair>& pairs, LineColumn caret);

} // namespace tirvald::editor
