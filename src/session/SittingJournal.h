// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileInput.h"
#include "session/ExamSession.h"
#include "session/JournalFile.h"
#include "session/SittingsFolder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvald {

// The journal of one sitting: one record per line, each line its CRC-32 in hex, a blank, then the
// record: a kind and its fields separated by blanks (docs/journal.md has the format). Written as the
// sitting goes, read back to resume it.

// Format 2 adds the `extra` record; a journal of format 1 reads as before.
inline constexpr int kJournalFormat = 2;

// A journal larger than this is refused rather than read: no sitting writes one.
inline constexpr std::uintmax_t kMaxJournalBytes = 64U * 1024U * 1024U;

// The line of the record `body`: its checksum, a blank, the record and a line end.
std::string JournalRecordLine(std::string_view body);

struct JournalQuestion {
    int loadPosition = 0; // in the script
    int code = 0;
};

// What a journal starts with: which script, where, and in what order.
struct JournalHeader {
    int format = kJournalFormat;
    std::string programVersion;
    std::uint64_t scriptHash = 0;
    std::string scriptPath;
    std::string host;
    // Extra time on each question's limit, in percent; 0 for none.
    int extraTimePercent = 0;
    std::vector<JournalQuestion> order;
};

// The header of a sitting of `test`, in its current order.
JournalHeader MakeJournalHeader(const CTest& test, std::string programVersion, std::uint64_t scriptHash,
                                std::string scriptPath, std::string host);

// The 64-bit FNV-1a hash of a script file's bytes, which names the script in a journal.
std::uint64_t HashScriptBytes(std::string_view bytes);

// The test a script file holds and the hash of its bytes that names it in a journal, both from one
// read of the file: the hash is that of the bytes the test came from, and the file's bytes are never
// held whole beside the test.
struct ScriptTest {
    std::unique_ptr<CTest> test;        // none when the file cannot be read or holds no test
    std::uint64_t hash = 0;             // HashScriptBytes of the whole file, when it could be read
    std::optional<ReadProblem> problem; // why the file could not be read; none when it was
};
ScriptTest ReadScriptTest(const std::filesystem::path& path);

enum class SittingEnd { Open, Finished, Abandoned };

struct QuestionProgress {
    bool answered = false;
    std::uint32_t givenMask = 0;
    int elapsed = 0;
};

// A sitting as its journal's whole records tell it.
struct SittingReplay {
    JournalHeader header;
    std::optional<ParticipantEntries> entries;
    // By position in the sitting's order.
    std::vector<QuestionProgress> questions;
    // The position on display when the journal ends; -1 for none.
    int shown = -1;
    SittingEnd end = SittingEnd::Open;
    // The extra time in force when the journal ends: the header's, or the last one given on a resumption.
    int extraTimePercent = 0;
    // The bytes of the whole records; a torn last record lies beyond.
    std::size_t wholeLength = 0;
    // The file name of the sitting's full report within its folder, once finished with one.
    std::string reportName;
    // The hosts the sitting moved to when it went on at another station, in order.
    std::vector<std::string> moves;

    int AnsweredCount() const;
    // Where the sitting goes on: the last station it moved to, else the one that started it.
    const std::string& Station() const { return moves.empty() ? header.host : moves.back(); }
};

// Why a sitting's journal cannot be resumed, reopened or followed; the programs put it into words.
enum class JournalProblem {
    None,
    DamagedRecord,      // the record on line `damagedRecord` is not whole, valid or consistent
    NoHeader,           // not even the first record is whole
    NoJournal,          // the sitting's folder holds no journal file
    TooLarge,           // larger than any sitting writes
    Unreadable,         // the system refused to read it
    DoesNotFitTest,     // whole, but its order of questions does not fit the test
    SittingFinished,    // reopening: the sitting ended with its report
    SittingNotAbandoned // reopening: the sitting was not given up
};

struct JournalReading {
    // What the records tell, up to the damage when there is one; none without a header.
    std::optional<SittingReplay> sitting;
    // Why the journal cannot be resumed; None when it can.
    JournalProblem damage = JournalProblem::None;
    // The damaged record's line number, from 1; 0 when the damage is of another kind.
    int damagedRecord = 0;

    bool IsDamaged() const { return damage != JournalProblem::None; }
};

// Whether the journal whose last bytes are `tail` ends in a whole record that closes its sitting
// (finished or abandoned): a sitting that is over, known without reading the rest.
bool EndsOver(std::string_view tail);

// Reads a journal's records as its bytes come: a journal that grows is read on from where the whole
// records read so far end, its new bytes alone. A last line that is not whole, or whose checksum
// does not hold, is left for the next bytes, which may complete it or show it damaged.
class JournalReader {
public:
    // Reads `more`: the journal's bytes from the end of the whole records read so far (WholeLength())
    // on. False once a record is damaged; nothing more is read after it.
    bool Read(std::string_view more);

    const std::optional<SittingReplay>& Sitting() const { return m_sitting; }
    // Where the whole records read so far end, which is where the next bytes to read begin.
    std::size_t WholeLength() const { return m_sitting ? m_sitting->wholeLength : 0; }
    bool IsDamaged() const { return m_damagedRecord != 0; }
    // The line of the damaged record, from 1; 0 while none is.
    int DamagedRecord() const { return m_damagedRecord; }
    // What was read, as ReadJournal tells it.
    JournalReading Reading() &&;

private:
    std::optional<SittingReplay> m_sitting;
    int m_records = 0;
    int m_damagedRecord = 0;
};

// Reads a journal. A last record cut short or with a wrong checksum is ignored (a write the power
// cut stopped); any other record that is not whole, valid and consistent with what came before
// refuses the journal, naming the line.
JournalReading ReadJournal(std::string_view bytes);

// Whether `test`, a fresh load of the script, matches the journal's order: it names each question
// once, with the code the question has. Changes nothing, so one load serves every look.
bool SittingFitsTest(const SittingReplay& sitting, const CTest& test);
// Puts a restored sitting's order, answers, elapsed seconds and position into `test`, a fresh load
// of the same script. False, and nothing changed, when the test does not match the journal's order.
bool RestoreSitting(const SittingReplay& sitting, CTest& test);

// Gives the output of a new sitting's journal when its first record is due: none when the sitting is to
// go without a journal (the opener says why). May throw std::system_error, which stops the journal.
using JournalOpener = std::function<std::unique_ptr<JournalOutput>()>;

// Writes the journal of a sitting as the session reports its steps. Every record that carries
// entries, an answer, a change of question or the end is synced at once; a question's elapsed seconds
// are written after every tick and synced at least every kSyncSeconds. A failure of the output stops
// the journal, never the sitting: HasFailed() tells.
class SittingJournal final : public ExamSessionSink {
public:
    static constexpr int kSyncSeconds = 5;

    // A new sitting of `test`. Nothing is written, nor opened, before there is something to record:
    // the first record (the participant's entries) opens the output, and the header and that record
    // are synced together.
    SittingJournal(const CTest& test, JournalOpener open, const JournalHeader& header);
    // A resumed sitting: marks the resumption, the host it moved to when that is not the station it ran
    // on, and the extra time when it was changed for the rest of the sitting, and goes on.
    SittingJournal(const CTest& test, std::unique_ptr<JournalOutput> output,
                   std::optional<int> changedExtraTimePercent = std::nullopt,
                   const std::optional<std::string>& movedTo = std::nullopt);

    void OnEntriesSet(const ParticipantEntries& entries) override;
    void OnQuestionShown(int index) override;
    void OnAnswerRecorded(int index, std::uint32_t givenMask) override;
    void OnQuestionLeft(int index) override;
    void OnElapsed(int index, int elapsedSeconds) override;
    // Every kSyncSeconds idle ticks, repeats the first question's elapsed seconds, synced: a sign of
    // life that changes nothing, so that other stations see the sitting is not stopped.
    void OnIdleTick() override;
    void OnReportWritten(const std::optional<std::filesystem::path>& keptReport) override;
    SittingRecord GetRecord() const override;

    // Marks a sitting that will not go on; a journal not begun has nothing to mark.
    void MarkAbandoned();

    bool HasFailed() const { return !m_failure.empty(); }
    // Why, in the system's words, and the system's error (an errno value) they word.
    const std::string& GetFailure() const { return m_failure; }
    int GetFailureError() const { return m_failureError; }

private:
    void Write(const std::string& record, bool sync);

    const CTest& m_test;
    JournalOpener m_open;
    // The header line, written when the output opens.
    std::string m_header;
    std::unique_ptr<JournalOutput> m_output;
    std::vector<int> m_syncedElapsed;
    int m_idleTicks = 0;
    std::string m_failure;
    int m_failureError = 0;
};

// Claims the journal in the sitting's `folder` as it stands with `length` bytes of whole records, for
// one program to change: creates the claim file named by that length, which fails for every program
// but one, on any computer, as the file server creates a name once. A journal that grows afterwards
// takes a new claim. A claim already made is broken when stale: neither it nor the journal has changed
// for `silence` by the file system's clock and the journal still has the `journalSize` bytes this
// program read, so its maker stopped before its first record. Breaking it makes the next claim by the
// same exclusive create, which again only one program wins. False when another program holds the
// claim; throws std::system_error when the claim cannot be made at all.
bool ClaimJournal(const std::filesystem::path& folder, std::uint64_t length, std::uint64_t journalSize,
                  std::chrono::seconds silence = kSilenceBeforeMove);

// Opens the journal at `path` to go on with `sitting`, read from it before. Once the journal is held it
// is read again, claimed (ClaimJournal, a claim silent for `silence` being stale), and a torn last
// record is cut off. Throws std::system_error, and then changes nothing, when another program holds
// it, has written to it since it was read or claimed it first (device_or_resource_busy): a sitting
// taken up or finished meanwhile is never cut back, taken twice or marked, even where the file
// system's locks do not reach other computers.
std::unique_ptr<JournalFile> ContinueJournal(const std::filesystem::path& path, const SittingReplay& sitting,
                                             std::chrono::seconds silence = kSilenceBeforeMove);
// Makes the abandoned sitting in `folder` interrupted again, so that a program offers it: appends the
// reopened mark, cutting a torn last record first. The journal is held, then read. Returns why it was
// not reopened (damaged, finished, not abandoned; None when it was), with the damaged record's line;
// throws std::system_error when the journal cannot be opened or another program holds it, and then
// changes nothing.
struct ReopenRefusal {
    JournalProblem problem = JournalProblem::None;
    int damagedRecord = 0;
};
ReopenRefusal ReopenSitting(const std::filesystem::path& folder);

// Why a journal's sitting cannot be made into a test again; the programs put it into words.
enum class RestoreProblem {
    None,
    ScriptUnreadable,
    ScriptDiffers, // its bytes are not those the sitting took
    ScriptUnloadable,
    OrderDoesNotFit, // the script does not fit the journal's order of questions
};

struct RestoredTest {
    std::unique_ptr<CTest> test; // none when it cannot be restored
    RestoreProblem problem = RestoreProblem::None;
};

// A fresh load of the script at `script` in the state `sitting`'s journal tells: what its report
// would say for those answers. Refused when the script's bytes are not those the sitting took.
RestoredTest RestoreTest(const SittingReplay& sitting, const std::filesystem::path& script);

// Appends the abandoned mark to the journal at `path` as ContinueJournal goes on with it.
void MarkJournalAbandoned(const std::filesystem::path& path, const SittingReplay& sitting,
                          std::chrono::seconds silence = kSilenceBeforeMove);

} // namespace tirvald
