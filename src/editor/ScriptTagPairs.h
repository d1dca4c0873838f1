// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"

#include <QString>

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

/// The pairs of `lines` (one chunk per line, as the tool splits a readable script), also those after
/// an error where the walk goes on.
std::vector<TagPair> TagPairsOf(const PackedStrings& lines);

/// The pair one of whose tags holds `caret` (its ends included); none when no tag does.
const TagPair* PairAt(const std::vector<TagPair>& pairs, LineColumn caret);

} // namespace tirvald::editor
