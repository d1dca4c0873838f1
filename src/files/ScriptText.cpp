#include "files/ScriptText.h"

namespace tirvald {

std::vector<std::string_view> TokenizeScript(std::string_view chunk) {
    std::vector<std::string_view> tokens;
    ForEachToken(chunk, [&](std::string_view token) { tokens.push_back(token); });
    return tokens;
}

std::string NormalizeSpaces(std::string_view text) {
    std::string normalized;
    normalized.reserve(text.size());
    for (const char byte : text) {
        if (byte != ' ' || normalized.empty() || normalized.back() != ' ') {
            normalized.push_back(byte);
        }
    }
    while (!normalized.empty() && (normalized.back() == ' ' || normalized.back() == '\n')) {
        normalized.pop_back();
    }
    return normalized;
}

} // namespace tirvald
