// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingJournal.h"

#include "files/FileHash.h"
#include "files/FileInput.h"
#include "files/ScrambledStringFile.h"
#include "files/TestLoader.h"
#include "session/Sittings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <limits>
#include <new>
#include <span>
#include <system_error>
#include <utility>

namespace tirvald {

namespace {

constexpr std::string_view kHeaderKind = "tirvald-journal";

// CRC-32 as in zlib and PNG (reflected, polynomial 0xEDB88320), eight bytes a step: a proctor's
// first look checks every record of every journal in the folder. Table k holds the remainder of a
// byte followed by k zero bytes, so eight lookups stand for eight steps of the byte-wise loop.
constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrcTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1U) != 0 ? 0xEDB88320U ^ (value >> 1) : value >> 1;
        }
        tables[0][i] = value;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t previous = tables[k - 1][i];
            tables[k][i] = tables[0][previous & 0xFFU] ^ (previous >> 8);
        }
    }
    return tables;
}();

// Four bytes as a little-endian number, whatever the processor's order.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8U |
           static_cast<std::uint32_t>(bytes[2]) << 16U | static_cast<std::uint32_t>(bytes[3]) << 24U;
}

std::uint32_t Crc32(std::string_view text) {
    const auto& t = kCrcTables;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t left = text.size();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (; left >= 8; bytes += 8, left -= 8) {
        const std::uint32_t low = crc ^ LittleEndian32(bytes);
        const std::uint32_t high = LittleEndian32(bytes + 4);
        crc = t[7][low & 0xFFU] ^ t[6][(low >> 8) & 0xFFU] ^ t[5][(low >> 16) & 0xFFU] ^ t[4][low >> 24] ^
              t[3][high & 0xFFU] ^ t[2][(high >> 8) & 0xFFU] ^ t[1][(high >> 16) & 0xFFU] ^ t[0][high >> 24];
    }
    for (; left > 0; ++bytes, --left) {
        crc = t[0][(crc ^ *bytes) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Each byte's two lower-case hex digits: a checksum is spelled for every record read.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte) {
        pairs[byte] = {kHexDigits[byte >> 4U], kHexDigits[byte & 0xFU]};
    }
    return pairs;
}();

// `value` as lower-case hex digits filling `digits`, whole bytes of them, leading zeros included.
void SpellHex(std::uint64_t value, std::span<char> digits) {
    for (std::size_t end = digits.size(); end >= 2; end -= 2, value >>= 8U) {
        const std::array<char, 2>& pair = kHexPairs[value & 0xFFU];
        digits[end - 2] = pair[0];
        digits[end - 1] = pair[1];
    }
}

std::string Hex(std::uint64_t value, int digits) {
    std::string text(static_cast<std::size_t>(digits), '0');
    SpellHex(value, text);
    return text;
}

// A text field: blanks, controls and '%' as %XX, so that a field never holds a blank or a line end;
// the empty text as "-", and "-" itself escaped. Bytes from 0x80 (Windows-1251 letters) stay as they are.
std::string EncodeText(std::string_view text) {
    if (text.empty()) {
        return "-";
    }
    if (text == "-") {
        return "%2d";
    }
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '%') {
            encoded += '%';
            encoded += kHexDigits[byte >> 4];
            encoded += kHexDigits[byte & 0xFU];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

template <typename Number> std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
    // Plain decimal digits, too few to overflow, by a loop of their own: a journal is mostly question
    // indexes and seconds, and the library's parse, general in base and sign, was the largest cost of
    // reading one after the checksum. Anything else is the library's to take or refuse.
    if (base == 10 && !text.empty() && text.size() <= static_cast<std::size_t>(std::numeric_limits<Number>::digits10)) {
        Number digits{};
        std::size_t at = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            digits = static_cast<Number>(digits * 10 + (text[at] - '0'));
        }
        if (at == text.size()) {
            return digits;
        }
    }
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> DecodeText(std::string_view field) {
    if (field == "-") {
        return std::string();
    }
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        const auto byte = i + 2 < field.size() ? ParseNumber<unsigned>(field.substr(i + 1, 2), 16) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        text += static_cast<char>(*byte);
        i += 2;
    }
    return text;
}

std::string Record(std::string_view kind, std::initializer_list<std::string> fields) {
    std::string body(kind);
    for (const std::string& field : fields) {
        body += ' ';
        body += field;
    }
    return JournalRecordLine(body);
}

// A record's blank-separated fields, split in place: a journal gains a record a second, and a
// proctor's first look reads thousands of journals whole. All of them are counted; no record has more
// than the header's, so only that many are kept.
class RecordFields {
public:
    explicit RecordFields(std::string_view body) {
        std::size_t start = 0;
        while (true) {
            const std::size_t blank = body.find(' ', start);
            if (m_count < m_fields.size()) {
                m_fields[m_count] = body.substr(start, blank - start);
            }
            ++m_count;
            if (blank == std::string_view::npos) {
                return;
            }
            start = blank + 1;
        }
    }

    std::size_t size() const { return m_count; }
    std::string_view operator[](std::size_t index) const { return m_fields.at(index); }

private:
    std::array<std::string_view, 8> m_fields;
    std::size_t m_count = 0;
};

// The record of a line without its line end, or none when its checksum does not hold. The checksum
// is written as eight lower-case hex digits; another spelling of the same number is damage, so the
// line's must be the very spelling of the body's checksum.
std::optional<std::string_view> CheckedBody(std::string_view line) {
    if (line.size() < 10 || line[8] != ' ') {
        return std::nullopt;
    }
    const std::string_view body = line.substr(9);
    std::array<char, 8> spelled{};
    SpellHex(Crc32(body), spelled);
    if (line.substr(0, 8) != std::string_view(spelled.data(), spelled.size())) {
        return std::nullopt;
    }
    return body;
}

std::optional<std::vector<JournalQuestion>> ParseOrder(std::string_view field) {
    std::vector<JournalQuestion> order;
    if (field == "-") {
        return order;
    }
    std::size_t start = 0;
    while (start <= field.size()) {
        const std::size_t comma = std::min(field.find(',', start), field.size());
        const std::string_view item = field.substr(start, comma - start);
        const std::size_t colon = item.find(':');
        const auto position = ParseNumber<int>(item.substr(0, colon));
        const auto code = colon == std::string_view::npos ? std::nullopt : ParseNumber<int>(item.substr(colon + 1));
        if (!position || !code) {
            return std::nullopt;
        }
        order.push_back({*position, *code});
        start = comma + 1;
    }
    return order;
}

std::string EncodeOrder(const std::vector<JournalQuestion>& order) {
    if (order.empty()) {
        return "-";
    }
    std::string field;
    for (const JournalQuestion& question : order) {
        if (!field.empty()) {
            field += ',';
        }
        field += std::to_string(question.loadPosition) + ':' + std::to_string(question.code);
    }
    return field;
}

// Applies one record to the sitting read so far; false when it is not a valid record there.
bool ApplyRecord(std::string_view body, std::optional<SittingReplay>& sitting) {
    const RecordFields fields(body);
    const std::string_view kind = fields[0];
    if (!sitting) {
        if (kind != kHeaderKind || fields.size() != 8) {
            return false;
        }
        SittingReplay replay;
        const auto format = ParseNumber<int>(fields[1]);
        const auto version = DecodeText(fields[2]);
        const auto hash = fields[3].size() == 16 ? ParseNumber<std::uint64_t>(fields[3], 16) : std::nullopt;
        const auto path = DecodeText(fields[4]);
        const auto host = DecodeText(fields[5]);
        const auto extra = ParseNumber<int>(fields[6]);
        auto order = ParseOrder(fields[7]);
        if (!format || *format < 1 || *format > kJournalFormat || !version || !hash || !path || !host || !extra ||
            !order) {
            return false;
        }
        replay.header = {*format, *version, *hash, *path, *host, *extra, std::move(*order)};
        replay.extraTimePercent = *extra;
        replay.questions.resize(replay.header.order.size());
        sitting = std::move(replay);
        return true;
    }
    SittingReplay& replay = *sitting;
    const auto count = static_cast<int>(replay.questions.size());
    const int index = fields.size() > 1 ? ParseNumber<int>(fields[1]).value_or(-1) : -1;
    const bool indexValid = index >= 0 && index < count;
    QuestionProgress* question = indexValid ? &replay.questions[static_cast<std::size_t>(index)] : nullptr;
    // A record a second, so asked about first.
    if ((kind == "elapsed" || kind == "left") && fields.size() == 3 && indexValid) {
        const auto elapsed = ParseNumber<int>(fields[2]);
        if (!elapsed || *elapsed < question->elapsed) {
            return false;
        }
        question->elapsed = *elapsed;
        return true;
    }
    if (kind == "entries" && fields.size() == 4) {
        const auto name = DecodeText(fields[1]);
        const auto group = DecodeText(fields[2]);
        const auto code = DecodeText(fields[3]);
        if (!name || !group || !code) {
            return false;
        }
        replay.entries = ParticipantEntries{*name, *group, *code};
        return true;
    }
    if (kind == "shown" && fields.size() == 2 && indexValid) {
        replay.shown = index;
        return true;
    }
    if (kind == "answer" && fields.size() == 3 && indexValid) {
        const auto mask = ParseNumber<std::uint32_t>(fields[2], 16);
        if (!mask) {
            return false;
        }
        question->answered = true;
        question->givenMask = *mask;
        return true;
    }
    if (kind == "resumed" && fields.size() == 1) {
        return true;
    }
    if (kind == "moved" && fields.size() == 2) {
        auto host = DecodeText(fields[1]);
        if (!host) {
            return false;
        }
        replay.moves.push_back(std::move(*host));
        return true;
    }
    // Also in a journal of format 1 that a later program went on with.
    if (kind == "extra" && fields.size() == 2) {
        const auto percent = ParseNumber<int>(fields[1]);
        if (!percent || *percent < 0 || *percent > ExamSession::kMaxExtraTimePercent) {
            return false;
        }
        replay.extraTimePercent = *percent;
        return true;
    }
    if (kind == "finished" && fields.size() == 2) {
        const auto name = DecodeText(fields[1]);
        if (!name) {
            return false;
        }
        replay.end = SittingEnd::Finished;
        replay.reportName = *name;
        return true;
    }
    if (kind == "abandoned" && fields.size() == 1) {
        replay.end = SittingEnd::Abandoned;
        return true;
    }
    if (kind == "reopened" && fields.size() == 1 && replay.end == SittingEnd::Abandoned) {
        replay.end = SittingEnd::Open;
        return true;
    }
    return false;
}

} // namespace

std::string JournalRecordLine(std::string_view body) {
    return Hex(Crc32(body), 8) + ' ' + std::string(body) + '\n';
}

JournalHeader MakeJournalHeader(const CTest& test, std::string programVersion, std::uint64_t scriptHash,
                                std::string scriptPath, std::string host) {
    JournalHeader header;
    header.programVersion = std::move(programVersion);
    header.scriptHash = scriptHash;
    header.scriptPath = std::move(scriptPath);
    header.host = std::move(host);
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        header.order.push_back(
            {test.GetLoadOrder()[static_cast<std::size_t>(index)], test.GetQuestion(index)->GetCode()});
    }
    return header;
}

std::uint64_t HashScriptBytes(std::string_view bytes) {
    Fnv1aHash hash;
    hash.Add(bytes);
    return hash.Value();
}

int SittingReplay::AnsweredCount() const {
    return static_cast<int>(
        std::count_if(questions.begin(), questions.end(), [](const QuestionProgress& q) { return q.answered; }));
}

bool EndsOver(std::string_view tail) {
    if (tail.empty() || tail.back() != '\n') {
        return false;
    }
    tail.remove_suffix(1);
    const std::optional<std::string_view> body = CheckedBody(tail.substr(tail.rfind('\n') + 1));
    if (!body) {
        return false;
    }
    const std::string_view kind = body->substr(0, body->find(' '));
    return kind == "finished" || kind == "abandoned";
}

bool JournalReader::Read(std::string_view more) {
    if (IsDamaged()) {
        return false;
    }
    std::size_t start = 0;
    while (start < more.size()) {
        const std::size_t end = more.find('\n', start);
        if (end == std::string_view::npos) {
            // Not whole yet: being written, or cut short by a crash.
            return true;
        }
        const std::optional<std::string_view> body = CheckedBody(more.substr(start, end - start));
        if (!body && end + 1 == more.size()) {
            // A last line that does not check is a write a power cut interrupted, unless more follows.
            return true;
        }
        ++m_records;
        if (!body || !ApplyRecord(*body, m_sitting)) {
            m_damagedRecord = m_records;
            return false;
        }
        // Counted from the journal's start: the header's line makes the sitting, which begins at 0.
        m_sitting->wholeLength += end + 1 - start;
        start = end + 1;
    }
    return true;
}

JournalReading ReadJournal(std::string_view bytes) {
    JournalReader reader;
    reader.Read(bytes);
    return std::move(reader).Reading();
}

JournalReading JournalReader::Reading() && {
    if (IsDamaged()) {
        return {std::move(m_sitting), JournalProblem::DamagedRecord, m_damagedRecord};
    }
    if (!m_sitting) {
        return {std::nullopt, JournalProblem::NoHeader, 0};
    }
    return {std::move(m_sitting), JournalProblem::None, 0};
}

bool SittingFitsTest(const SittingReplay& sitting, const CTest& test) {
    const std::vector<JournalQuestion>& order = sitting.header.order;
    if (order.size() != static_cast<std::size_t>(test.GetQuestionCount())) {
        return false;
    }
    // The question each load position holds, in the test's current order.
    std::vector<const CQuestion*> loaded(order.size(), nullptr);
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        loaded[static_cast<std::size_t>(test.GetLoadOrder()[static_cast<std::size_t>(index)])] =
            test.GetQuestion(index);
    }
    std::vector<bool> named(order.size(), false);
    for (const JournalQuestion& question : order) {
        if (question.loadPosition < 0 || static_cast<std::size_t>(question.loadPosition) >= order.size()) {
            return false;
        }
        const auto position = static_cast<std::size_t>(question.loadPosition);
        if (named[position] || loaded[position]->GetCode() != question.code) {
            return false;
        }
        named[position] = true;
    }
    return true;
}

bool RestoreSitting(const SittingReplay& sitting, CTest& test) {
    if (!SittingFitsTest(sitting, test)) {
        return false;
    }
    const std::vector<JournalQuestion>& order = sitting.header.order;
    std::vector<int> positions;
    for (const JournalQuestion& question : order) {
        positions.push_back(question.loadPosition);
    }
    test.SetLoadOrder(positions);
    for (std::size_t index = 0; index < order.size(); ++index) {
        CQuestion& question = *test.GetQuestion(static_cast<int>(index));
        const QuestionProgress& progress = sitting.questions[index];
        question.AddElapsed(progress.elapsed);
        if (progress.answered) {
            question.SetGivenAnswer(progress.givenMask);
        }
    }
    // The start command brings back the question that was on display, if it is still open.
    test.SetCurrentIndex(std::max(sitting.shown, 0) - 1);
    return true;
}

SittingJournal::SittingJournal(const CTest& test, JournalOpener open, const JournalHeader& header)
    : m_test(test)
    , m_open(std::move(open))
    , m_header(Record(kHeaderKind, {std::to_string(header.format), EncodeText(header.programVersion),
                                    Hex(header.scriptHash, 16), EncodeText(header.scriptPath), EncodeText(header.host),
                                    std::to_string(header.extraTimePercent), EncodeOrder(header.order)}))
    , m_syncedElapsed(static_cast<std::size_t>(test.GetQuestionCount()), 0) {}

SittingJournal::SittingJournal(const CTest& test, std::unique_ptr<JournalOutput> output,
                               std::optional<int> changedExtraTimePercent, const std::optional<std::string>& movedTo)
    : m_test(test)
    , m_output(std::move(output)) {
    for (int index = 0; index < test.GetQuestionCount(); ++index) {
        m_syncedElapsed.push_back(test.GetQuestion(index)->GetElapsed());
    }
    Write(Record("resumed", {}), !changedExtraTimePercent && !movedTo);
    if (movedTo) {
        Write(Record("moved", {EncodeText(*movedTo)}), !changedExtraTimePercent);
    }
    if (changedExtraTimePercent) {
        Write(Record("extra", {std::to_string(*changedExtraTimePercent)}), true);
    }
}

void SittingJournal::OnEntriesSet(const ParticipantEntries& entries) {
    Write(Record("entries", {EncodeText(entries.name), EncodeText(entries.group), EncodeText(entries.code)}), true);
}

void SittingJournal::OnQuestionShown(int index) {
    Write(Record("shown", {std::to_string(index)}), true);
}

void SittingJournal::OnAnswerRecorded(int index, std::uint32_t givenMask) {
    Write(Record("answer", {std::to_string(index), Hex(givenMask, 8)}), true);
}

void SittingJournal::OnQuestionLeft(int index) {
    const int elapsed = m_test.GetQuestion(index)->GetElapsed();
    m_syncedElapsed[static_cast<std::size_t>(index)] = elapsed;
    Write(Record("left", {std::to_string(index), std::to_string(elapsed)}), true);
}

void SittingJournal::OnElapsed(int index, int elapsedSeconds) {
    int& synced = m_syncedElapsed[static_cast<std::size_t>(index)];
    const bool sync = elapsedSeconds - synced >= kSyncSeconds;
    if (sync) {
        synced = elapsedSeconds;
    }
    Write(Record("elapsed", {std::to_string(index), std::to_string(elapsedSeconds)}), sync);
}

void SittingJournal::OnIdleTick() {
    // Before the first record there is no journal to keep alive.
    if (m_output == nullptr || m_test.GetQuestionCount() == 0 || ++m_idleTicks % kSyncSeconds != 0) {
        return;
    }
    Write(Record("elapsed", {"0", std::to_string(m_test.GetQuestion(0)->GetElapsed())}), true);
}

void SittingJournal::OnReportWritten(const std::optional<std::filesystem::path>& keptReport) {
    Write(Record("finished", {EncodeText(keptReport ? keptReport->filename().string() : std::string())}), true);
}

SittingRecord SittingJournal::GetRecord() const {
    if (HasFailed()) {
        return SittingRecord::Broken;
    }
    return m_output != nullptr ? SittingRecord::Whole : SittingRecord::None;
}

void SittingJournal::MarkAbandoned() {
    if (m_output != nullptr) {
        Write(Record("abandoned", {}), true);
    }
}

void SittingJournal::Write(const std::string& record, bool sync) {
    if (HasFailed()) {
        return;
    }
    try {
        if (m_open) {
            // The first record: the journal begins, its header synced with the record.
            m_output = std::exchange(m_open, nullptr)();
            if (m_output != nullptr) {
                m_output->Append(m_header);
            }
            sync = true;
        }
        if (m_output == nullptr) {
            return;
        }
        m_output->Append(record);
        if (sync) {
            m_output->Sync();
        }
    } catch (const std::system_error& error) {
        m_failure = error.what();
        m_failureError = error.code().value();
    }
}

namespace {

// The claims on a journal of `length` bytes: `.claim-LENGTH` first, then `.claim-LENGTH.1` and on, each
// made by a station that found the one before it stale. Breaking a claim is making the next one, by
// the same exclusive create, rather than renaming the stale one away: a rename by a station that
// judged it stale a moment too late would carry off the claim just made in its place.
std::filesystem::path ClaimPath(const std::filesystem::path& folder, std::uint64_t length, int generation) {
    std::string name = ".claim-" + std::to_string(length);
    if (generation > 0) {
        name += '.' + std::to_string(generation);
    }
    return folder / name;
}

// Creates the claim, saying who made it and when for whoever looks into the folder; the name alone
// decides. False when it is there already.
bool CreateClaim(const std::filesystem::path& claim) {
    system_files::Handle file(system_files::CreateExclusively(claim));
    if (!file.IsOpen()) {
        if (errno == EEXIST) {
            return false;
        }
        throw std::system_error(errno, std::generic_category(), "cannot claim " + claim.string());
    }
    const std::string claimant = system_files::HostName() + ' ' + std::to_string(system_files::ProcessId()) + ' ' +
                                 UtcStamp(std::chrono::system_clock::now()) + '\n';
    system_files::WriteSome(file.Get(), claimant.data(), claimant.size());
    system_files::SyncToDisk(file.Get());
    system_files::SyncFolder(claim.parent_path());
    return true;
}

// Whether the program that made `claim` stopped before it wrote to the journal at `journal`: by the
// clock of the file system, neither has changed for `silence`, and the journal has the `journalSize`
// bytes it was read with. Whatever cannot be told counts as alive.
bool IsClaimStale(const std::filesystem::path& claim, const std::filesystem::path& journal, std::uint64_t journalSize,
                  std::chrono::seconds silence) {
    std::error_code error;
    const std::filesystem::file_time_type claimed = std::filesystem::last_write_time(claim, error);
    if (error) {
        return false;
    }
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(journal, error);
    if (error || std::filesystem::file_size(journal, error) != journalSize || error) {
        return false;
    }
    const std::optional<std::filesystem::file_time_type> now = FolderClockNow(claim.parent_path());
    return now && *now - claimed >= silence && *now - written >= silence;
}

} // namespace

bool ClaimJournal(const std::filesystem::path& folder, std::uint64_t length, std::uint64_t journalSize,
                  std::chrono::seconds silence) {
    for (int generation = 0;; ++generation) {
        const std::filesystem::path claim = ClaimPath(folder, length, generation);
        if (CreateClaim(claim)) {
            return true;
        }
        std::error_code error;
        if (!std::filesystem::exists(ClaimPath(folder, length, generation + 1), error) &&
            !IsClaimStale(claim, folder / kJournalFileName, journalSize, silence)) {
            return false;
        }
    }
}

std::unique_ptr<JournalFile> ContinueJournal(const std::filesystem::path& path, const SittingReplay& sitting,
                                             std::chrono::seconds silence) {
    // Held first, then read again: what no other program can change any more decides.
    std::unique_ptr<JournalFile> file = JournalFile::Open(path);
    const std::string bytes = file->ReadAll(kMaxJournalBytes);
    const JournalReading now = ReadJournal(bytes);
    // Grown, cut or closed since it was read: another program took the sitting up, and what it
    // wrote stays as it is.
    if (now.IsDamaged() || now.sitting->wholeLength != sitting.wholeLength || now.sitting->end != sitting.end) {
        throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                                path.string() + " was written to by another program since it was read");
    }
    // Held is not enough where the lock stays on one computer: of the stations that read the same
    // length, the one that claims it goes on.
    if (!ClaimJournal(path.parent_path(), sitting.wholeLength, bytes.size(), silence)) {
        throw std::system_error(std::make_error_code(std::errc::device_or_resource_busy),
                                path.string() + " was claimed by another program since it was read");
    }
    // What lies beyond the whole records is a record the crash cut short: it carries nothing that
    // can be read, and a record appended after it would turn it into damage.
    if (bytes.size() > sitting.wholeLength) {
        file->CutTo(sitting.wholeLength);
    }
    return file;
}

ReopenRefusal ReopenSitting(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kJournalFileName;
    // Held first, then read: a program that took the sitting up in between has its records counted.
    const std::unique_ptr<JournalFile> file = JournalFile::Open(path);
    const JournalReading reading = ReadSitting(folder).reading;
    if (reading.IsDamaged()) {
        return {reading.damage, reading.damagedRecord};
    }
    if (reading.sitting->end != SittingEnd::Abandoned) {
        return {reading.sitting->end == SittingEnd::Finished ? JournalProblem::SittingFinished
                                                             : JournalProblem::SittingNotAbandoned};
    }
    if (std::filesystem::file_size(path) > reading.sitting->wholeLength) {
        std::filesystem::resize_file(path, reading.sitting->wholeLength);
    }
    file->Append(Record("reopened", {}));
    file->Sync();
    return {};
}

ScriptTest ReadScriptTest(const std::filesystem::path& path) {
    Fnv1aHash hash;
    FileLoad load = LoadTestFromFile(path, &hash);
    return {std::move(load.test), hash.Value(), std::move(load.problem)};
}

RestoredTest RestoreTest(const SittingReplay& sitting, const std::filesystem::path& script) {
    ScriptTest read = ReadScriptTest(script);
    if (read.problem) {
        return {nullptr, RestoreProblem::ScriptUnreadable};
    }
    if (read.hash != sitting.header.scriptHash) {
        return {nullptr, RestoreProblem::ScriptDiffers};
    }
    if (read.test == nullptr) {
        return {nullptr, RestoreProblem::ScriptUnloadable};
    }
    if (!RestoreSitting(sitting, *read.test)) {
        return {nullptr, RestoreProblem::OrderDoesNotFit};
    }
    return {std::move(read.test), RestoreProblem::None};
}

void MarkJournalAbandoned(const std::filesystem::path& path, const SittingReplay& sitting,
                          std::chrono::seconds silence) {
    const std::unique_ptr<JournalFile> file = ContinueJournal(path, sitting, silence);
    file->Append(Record("abandoned", {}));
    file->Sync();
}

} // namespace tirvald
