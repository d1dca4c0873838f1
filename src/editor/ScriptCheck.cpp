// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptCheck.h"

#include "Cp1251Codec.h"
#include "ScriptInput.h"

#include "files/ScriptLint.h"

namespace tirvald::editor {

namespace {

std::vector<tool::DescribedFinding> FindingsOf(const PackedStrings& chunks, const QString& path) {
    const ScriptReview review =
        ReviewScript(chunks, LoadDetail::Full, path.isEmpty() ? ReviewOptions{} : tool::ReviewOptionsFor(path));
    return tool::ListFindings(chunks, review, FindingLabel::Warning);
}

} // namespace

std::vector<tool::DescribedFinding> CheckScriptText(const QString& text, const QString& path) {
    const tool::Cp1251Encoding encoding = tool::EncodeCp1251(text);
    if (!encoding.complete) {
        return tool::CharactersWithoutForm(text);
    }
    return FindingsOf(PackedStrings(tool::SplitIntoChunks(encoding.bytes, false)), path);
}

ScriptCheckResult CheckScript(const QString& text, const QString& path) {
    const tool::Cp1251Encoding encoding = tool::EncodeCp1251(text);
    if (!encoding.complete) {
        return {tool::CharactersWithoutForm(text), {}};
    }
    const PackedStrings chunks(tool::SplitIntoChunks(encoding.bytes, false));
    return {FindingsOf(chunks, path), OutlineOf(chunks)};
}

} // namespace tirvald::editor
