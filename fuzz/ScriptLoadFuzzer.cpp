// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a test script, cut into chunks at every 0x00 byte as a scrambled file would hold
// them: the loader must stop on every input with a test or a diagnostic inside the script, and
// an accepted test must survive being taken and reported on. The load with the lint listening
// must build the same outcome, with every finding inside the script and in script order.
#include "FuzzInput.h"
#include "files/ScriptLint.h"
#include "files/TestLoader.h"
#include "results/ReportTexts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void RequireInside(const tirvald::ScriptPosition& position, const std::vector<std::string>& chunks) {
    if (position.chunk >= chunks.size() || position.offset > chunks[position.chunk].size()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto chunks = tirvald::fuzz::SplitAtNul(data, size);

    const auto outcome = tirvald::LoadTestWithDiagnostics(chunks);
    const tirvald::ScriptReview review = tirvald::ReviewScript(tirvald::PackedStrings(chunks));
    if (bool(review.outcome.test) != bool(outcome.test) || bool(review.outcome.error) != bool(outcome.error) ||
        review.outcome.warnings.size() != outcome.warnings.size()) {
        std::abort();
    }
    const tirvald::ScriptPosition* previous = nullptr;
    for (const auto& finding : review.findings) {
        const tirvald::ScriptPosition& at = finding.diagnostic.position;
        RequireInside(at, chunks);
        if (previous && (at.chunk < previous->chunk || (at.chunk == previous->chunk && at.offset < previous->offset))) {
            std::abort();
        }
        previous = &at;
    }
    if (!outcome.test) {
        if (!outcome.error) {
            std::abort();
        }
        RequireInside(outcome.error->position, chunks);
        return 0;
    }
    for (const auto& warning : outcome.warnings) {
        RequireInside(warning.position, chunks);
    }

    // Take the test: answer, skip and run out of time by turns, as far as it goes.
    auto& test = *outcome.test;
    tirvald::RandomEngine random(static_cast<tirvald::RandomEngine::result_type>(size));
    test.Shuffle(random);
    int step = 0;
    for (auto* question = test.NextOpenQuestion(); question && step < 10000; ++step) {
        switch (step % 3) {
        case 0:
            question->SetGivenAnswer(static_cast<std::uint32_t>(random()));
            question = test.NextOpenQuestion();
            break;
        case 1:
            question = test.PrevOpenQuestion();
            break;
        default:
            question->AddElapsed(question->GetRemainingTime());
            question = test.NextOpenQuestion();
            break;
        }
    }
    const auto entries = GetReportEntries(test, "name", "group", "code");
    if (entries.size() < 8) {
        std::abort();
    }
    return 0;
}
