#include "files/ScrambledStringFile.h"

#include "files/FileOutput.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace tirvald {

namespace {

constexpr std::size_t kHeaderSize = 8;

void AppendInt32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

std::int32_t ReadInt32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::string ScrambleStrings(const std::vector<std::string>& strings, RandomEngine& random) {
    std::size_t textLength = 0;
    for (const auto& text : strings) {
        textLength += text.size();
    }
    // One key byte per three bytes of text; at least one, so that short lists read back too.
    const std::size_t keyLength = std::max<std::size_t>(textLength / 3, 1);
    if (keyLength > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("too much text for a scrambled string file");
    }
    std::string key(keyLength, '\0');
    for (auto& byte : key) {
        byte = static_cast<char>(random() % 256);
    }
    const std::size_t headLength = random() % keyLength;

    const std::size_t payloadLength = textLength + strings.size();
    std::string out;
    out.reserve(kHeaderSize + keyLength + payloadLength);
    AppendInt32(out, static_cast<std::uint32_t>(headLength));
    AppendInt32(out, static_cast<std::uint32_t>(keyLength - headLength));
    out.append(key, 0, headLength);

    std::size_t k = 0;
    const auto scramble = [&](char plain) {
        out.push_back(static_cast<char>(plain ^ key[k]));
        if (++k == keyLength) {
            k = 0;
        }
    };
    for (const auto& text : strings) {
        for (const char byte : text) {
            scramble(byte);
        }
        scramble('\0');
    }
    out.append(key, headLength);
    return out;
}

std::vector<std::string> UnscrambleStrings(std::string_view fileBytes) {
    if (fileBytes.size() < kHeaderSize) {
        return {};
    }
    const std::int32_t headLength = ReadInt32(fileBytes, 0);
    const std::int32_t tailLength = ReadInt32(fileBytes, 4);
    if (headLength < 0 || tailLength < 0) {
        return {};
    }
    const auto keyLength = static_cast<std::size_t>(headLength) + static_cast<std::size_t>(tailLength);
    if (keyLength == 0 || kHeaderSize + keyLength > fileBytes.size()) {
        return {};
    }
    const std::size_t payloadLength = fileBytes.size() - kHeaderSize - keyLength;
    std::string key;
    key.reserve(keyLength);
    key.append(fileBytes.substr(kHeaderSize, static_cast<std::size_t>(headLength)));
    key.append(fileBytes.substr(fileBytes.size() - static_cast<std::size_t>(tailLength)));

    std::string plain(fileBytes.substr(kHeaderSize + static_cast<std::size_t>(headLength), payloadLength));
    std::size_t k = 0;
    for (auto& byte : plain) {
        byte = static_cast<char>(byte ^ key[k]);
        if (++k == keyLength) {
            k = 0;
        }
    }

    // Every terminator ends one string; bytes after the last one form none.
    std::vector<std::string> strings;
    std::size_t start = 0;
    for (std::size_t end = plain.find('\0'); end != std::string::npos; end = plain.find('\0', start)) {
        strings.emplace_back(plain, start, end - start);
        start = end + 1;
    }
    return strings;
}

void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path,
                           RandomEngine& random) {
    WriteWholeFile(path, ScrambleStrings(strings, random), path.string());
}

void WriteScrambledStrings(const std::vector<std::string>& strings, const std::filesystem::path& path) {
    RandomEngine random = ClockSeededEngine();
    WriteScrambledStrings(strings, path, random);
}

std::vector<std::string> ReadScrambledStrings(const std::filesystem::path& path) {
    // An input stream never creates the file it is asked to read.
    std::ifstream file(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!file || error) {
        return {};
    }
    std::string bytes(size, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return UnscrambleStrings(bytes);
}

} // namespace tirvald
