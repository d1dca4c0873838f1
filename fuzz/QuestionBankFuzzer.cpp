// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a GIFT and as an Aiken question bank: the readers must end on every input, place
// every question and message inside it, and what GIFT writes of the questions must read back.
#include "QuestionBank.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void RequireInside(const tirvald::bank::QuestionBank& bank, std::string_view text) {
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& question : bank.questions) {
        if (question.line == 0 || question.line > lines || question.offset > text.size()) {
            std::abort();
        }
    }
    for (const auto& message : bank.messages) {
        if (message.line > lines) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto gift = tirvald::bank::ReadGift(text);
    RequireInside(gift, text);
    RequireInside(tirvald::bank::ReadAiken(text), text);
    // Writing escapes every character GIFT gives a meaning, so the answers and their marks survive.
    const auto again = tirvald::bank::ReadGift(tirvald::bank::WriteGift({}, gift.questions));
    for (std::size_t index = 0; index < again.questions.size() && index < gift.questions.size(); ++index) {
        if (again.questions[index].answers.size() != gift.questions[index].answers.size()) {
            std::abort();
        }
    }
    return 0;
}
