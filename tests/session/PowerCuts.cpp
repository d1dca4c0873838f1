// SPDX-License-Identifier: GPL-3.0-or-later
// Power cuts during a journalled sitting, simulated. A scripted sitting runs with its journal's
// output recorded operation by operation (appends and syncs, as the journal hands them to the file).
// Then, for every prefix of those operations, each state of the file that a power cut there could
// leave is built: what was synced is kept; of what was not, every whole record may be lost, the last
// one kept may be cut short, or the file may have grown without its bytes reaching the disk (zeros).
// Each state must read as a journal that is not refused, holding every answer that was synced before
// the next question came on screen, with no clock more than 5 seconds behind; a
// sample of them is also resumed from a real file, and must read whole after the resumption.
//   power_cuts [RESUME_EVERY] [SEED]     exit code 1 when a state broke one of those rules
#include "TestBuilder.h"
#include "TestFiles.h"
#include "session/ExamSession.h"
#include "session/SittingJournal.h"
#include "session/Sittings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace tirvald;

namespace {

constexpr int kQuestions = 12;
// A power cut may cost one question's clock this much, and no more.
constexpr int kMostSecondsLost = 5;

std::unique_ptr<CTest> Script() {
    std::vector<test::QuestionSetup> questions(kQuestions);
    for (int i = 0; i < kQuestions; ++i) {
        auto& question = questions[static_cast<std::size_t>(i)];
        question.text = "q" + std::to_string(i);
        question.answers = {"a", "b", "c", "d"};
        question.code = i + 1;
        question.timeLimit = 1000;
    }
    return test::MakeTest(questions, std::nullopt);
}

struct Operation {
    bool sync = false;
    std::string bytes; // appended, when not a sync
};

class RecordingOutput final : public JournalOutput {
public:
    explicit RecordingOutput(std::vector<Operation>& operations)
        : m_operations(operations) {}
    void Append(std::string_view record) override { m_operations.push_back({false, std::string(record)}); }
    void Sync() override { m_operations.push_back({true, {}}); }

private:
    std::vector<Operation>& m_operations;
};

// What the sitting had promised once `operations` operations were done: an answer recorded and the
// next question on screen, or a clock standing at a second.
struct Promise {
    std::size_t operations;
    int question;
    bool answer;
    std::uint32_t value; // the mask, or the elapsed seconds
};

struct RecordedSitting {
    std::vector<Operation> operations;
    std::vector<Promise> promises;
};

RecordedSitting RunSitting(unsigned seed) {
    RecordedSitting recorded;
    ExamSession session(Script(), test::PacedClock());
    RandomEngine random(seed);
    SittingJournal journal(
        session.GetTest(), [&recorded] { return std::make_unique<RecordingOutput>(recorded.operations); },
        MakeJournalHeader(session.GetTest(), "test", 1, "cuts.tst", "host"));
    session.SetSink(&journal);
    session.SetEntries({"name", "group", "1"});
    session.Start();
    while (const CQuestion* question = session.GetCurrentQuestion()) {
        const int index = session.GetTest().GetCurrentIndex();
        for (unsigned tick = random() % 13; tick > 0; --tick) {
            session.Tick();
            recorded.promises.push_back(
                {recorded.operations.size(), index, false, static_cast<std::uint32_t>(question->GetElapsed())});
        }
        if (random() % 4 == 0) {
            session.Next();
            continue;
        }
        std::array<bool, 4> ticks{};
        ticks[random() % 4] = true;
        session.Answer(ticks);
        recorded.promises.push_back({recorded.operations.size(), index, true, FoldAnswerMask(ticks)});
    }
    return recorded;
}

// A file a power cut could leave after the first `prefix` operations.
struct CutState {
    std::size_t prefix;
    std::string bytes;
};

std::vector<CutState> StatesAfter(const RecordedSitting& recorded, std::size_t prefix) {
    std::string written;
    std::size_t synced = 0;
    std::vector<std::size_t> recordEnds;
    for (std::size_t i = 0; i < prefix; ++i) {
        const Operation& operation = recorded.operations[i];
        if (operation.sync) {
            synced = written.size();
            recordEnds.clear();
        } else {
            recordEnds.push_back(written.size() + 1); // cut short just after it starts
            recordEnds.push_back(written.size() + operation.bytes.size() / 2);
            written += operation.bytes;
            recordEnds.push_back(written.size());
        }
    }
    std::set<std::size_t> lengths{synced};
    lengths.insert(recordEnds.begin(), recordEnds.end());
    std::vector<CutState> states;
    for (const std::size_t length : lengths) {
        states.push_back({prefix, written.substr(0, length)});
    }
    if (written.size() > synced) {
        states.push_back({prefix, written.substr(0, synced) + std::string(written.size() - synced, '\0')});
    }
    return states;
}

struct Findings {
    int states = 0;
    int withoutHeader = 0; // cut before the entries reached the disk: nothing to resume
    int refused = 0;
    int answersLost = 0;
    int mostSecondsLost = 0;
    int resumed = 0;
    int resumeFailed = 0;
};

void Check(const RecordedSitting& recorded, const CutState& state, Findings& findings) {
    ++findings.states;
    const JournalReading reading = ReadJournal(state.bytes);
    if (!reading.sitting) {
        ++findings.withoutHeader;
        return;
    }
    if (reading.IsDamaged()) {
        ++findings.refused;
        std::printf("refused after %zu operations, %zu bytes: problem %d at record %d\n", state.prefix,
                    state.bytes.size(), static_cast<int>(reading.damage), reading.damagedRecord);
        return;
    }
    std::vector<int> elapsed(kQuestions, 0);
    for (const Promise& promise : recorded.promises) {
        if (promise.operations > state.prefix) {
            break;
        }
        const QuestionProgress& progress = reading.sitting->questions[static_cast<std::size_t>(promise.question)];
        if (promise.answer && (!progress.answered || progress.givenMask != promise.value)) {
            ++findings.answersLost;
            std::printf("answer to question %d lost after %zu operations\n", promise.question, state.prefix);
        }
        if (!promise.answer) {
            elapsed[static_cast<std::size_t>(promise.question)] = static_cast<int>(promise.value);
        }
    }
    for (int i = 0; i < kQuestions; ++i) {
        findings.mostSecondsLost =
            std::max(findings.mostSecondsLost, elapsed[static_cast<std::size_t>(i)] -
                                                   reading.sitting->questions[static_cast<std::size_t>(i)].elapsed);
    }
}

// Goes on with the sitting from the state in a real file, as the program would, and reads it back.
void Resume(const CutState& state, const std::filesystem::path& folder, Findings& findings) {
    std::filesystem::create_directories(folder);
    test::WriteFileText(folder / kJournalFileName, state.bytes);
    const SittingInfo sitting = ReadSitting(folder);
    if (!sitting.reading.sitting || !sitting.reading.sitting->entries) {
        return;
    }
    ++findings.resumed;
    std::unique_ptr<CTest> test = Script();
    bool whole = RestoreSitting(*sitting.reading.sitting, *test);
    if (whole) {
        SittingJournal journal(*test, ContinueJournal(sitting.JournalPath(), *sitting.reading.sitting));
        whole = !journal.HasFailed();
    }
    const std::string after = test::ReadFileBytes(folder / kJournalFileName);
    const JournalReading reading = ReadJournal(after);
    if (!whole || reading.IsDamaged() || reading.sitting->wholeLength != after.size()) {
        ++findings.resumeFailed;
        std::printf("going on after %zu operations, %zu bytes, left a journal that does not read whole\n", state.prefix,
                    state.bytes.size());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const int resumeEvery = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const auto seed = static_cast<unsigned>(argc > 2 ? std::atoi(argv[2]) : 1);
    const RecordedSitting recorded = RunSitting(seed);
    test::TempDir folder;
    Findings findings;
    for (std::size_t prefix = 0; prefix <= recorded.operations.size(); ++prefix) {
        for (const CutState& state : StatesAfter(recorded, prefix)) {
            Check(recorded, state, findings);
            if (findings.states % resumeEvery == 0) {
                Resume(state, folder / std::to_string(findings.states), findings);
            }
        }
    }
    std::printf("power cuts: %zu operations, %d states checked (%d with nothing synced yet), %d resumed from a "
                "file; journals refused: %d, answers lost: %d, most seconds of one clock lost: %d, resumptions "
                "that did not read whole: %d\n",
                recorded.operations.size(), findings.states, findings.withoutHeader, findings.resumed, findings.refused,
                findings.answersLost, findings.mostSecondsLost, findings.resumeFailed);
    const bool kept = findings.refused == 0 && findings.answersLost == 0 &&
                      findings.mostSecondsLost <= kMostSecondsLost && findings.resumeFailed == 0;
    return kept ? 0 : 1;
}
