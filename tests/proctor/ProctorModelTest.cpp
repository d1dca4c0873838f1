// SPDX-License-Identifier: GPL-3.0-or-later
#include "proctor/ProctorWindow.h"
#include "proctor/ResultsCollection.h"
#include "proctor/SittingDetails.h"
#include "proctor/SittingsFilter.h"
#include "proctor/SittingsTableModel.h"

#include "Commands.h"
#include "JournalText.h"
#include "TestBuilder.h"
#include "TestFiles.h"
#include "model/Random.h"
#include "results/ReportFile.h"
#include "session/Sittings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace tirvald::proctor {

namespace {

using test::JournalLine;

// A sittings folder to fill with journals and kept reports.
class Folder {
public:
    // Creates a sitting folder with the given name, writes the journal text into it under the
    // journal file name and returns the folder.
    std::filesystem::path Add(const std::string& name, const std::string& journal) {
        const std::filesystem::path folder = m_dir / name;
        std::filesystem::create_directories(folder);
        test::WriteFileText(folder / kJournalFileName, journal);
        return folder;
    }

    // A finished sitting that keeps the report of the report example (3 of 5 points, 60%) in `layout`.
    std::filesystem::path AddFinished(const std::string& name, const std::string& group,
                                      ReportMode layout = ReportMode::Full) {
        // The report file's name depends on the layout, and the journal's closing finished line
        // names that same file, so the journal and the kept report agree.
        const std::string report = layout == ReportMode::Brief ? "brief.txt" : "full.txt";
        const std::filesystem::path folder =
            Add(name, test::StartedJournal("Petrov", group) + JournalLine("finished " + report));
        // A fixed seed makes the written report the same on every run.
        RandomEngine random(7);
        const test::Participant who = test::ExampleParticipant();
        // Writes the example test's report for the example participant at the path the journal's
        // finished line names.
        WriteReportFile(*test::MakeExampleTest(layout, std::nullopt, false), who.name, who.group, who.code,
                        {layout, false}, random, folder / report, report);
        return folder;
    }

    const std::filesystem::path& Path() const { return m_dir.Path(); }

private:
    // Every sitting folder is created under this directory.
    test::TempDir m_dir;
};

// What `run` writes to stdout, the descriptor itself redirected to a file meanwhile.
template <typename Run> QByteArray StdoutOf(const Run& run) {
    const test::TempDir dir;
    const std::filesystem::path captured = dir / "stdout";
    // Flushing before the switch sends anything already buffered to the real stdout instead of
    // into the capture.
    std::fflush(stdout);
    // Keeps a duplicate of the original descriptor so it can be put back afterwards.
    const int saved = ::dup(STDOUT_FILENO);
    // The capture file is created empty, readable and writable only by its owner, then put in
    // stdout's place.
    const int into = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(into, STDOUT_FILENO);
    run();
    // A second flush while stdout still points at the file makes sure that what run printed
    // through stdio reaches the capture.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(into);
    // The capture is read after stdout is restored and both extra descriptors are closed.
    return QByteArray::fromStdString(test::ReadFileBytes(captured));
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a cell's display text.
QString Cell(const QAbstractItemModel& model, int row, int column) {
    return model.index(row, column).data().toString();
}

} // namespace

// Each slot with a _data partner runs once per row that partner adds, and reads the row through
// QFETCH.
class ProctorModelTest : public QObject {
    Q_OBJECT

private slots:
    void RowsShowEachSittingAndItsState_data();
    void RowsShowEachSittingAndItsState();
    void OnlyTheChangedRowIsToldAndNewSittingsResetTheList();
    void FiltersNarrowByGroupTestAndState_data();
    void FiltersNarrowByGroupTestAndState();
    void DetailsGiveTheAnswersAsRecordedAndTheReport();
    void CollectingWritesTheTableAndStatsOfOneTest();
    void CollectingTellsTheToolsNotesAndPrintsNothing_data();
    void CollectingTellsTheToolsNotesAndPrintsNothing();
    void TheWindowCountsAttentionInItsTitleAndNamesEveryControl();
};

void ProctorModelTest::RowsShowEachSittingAndItsState_data() {
    // The columns are a tail appended to the journal, the seconds of silence to pretend at
    // refresh, the expected state text, and whether the row asks for attention.
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("silence");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("attention");
    QTest::newRow("running") << QString() << 0 << QStringLiteral("running") << false;
    // In these rows, 16 seconds without a journal change reads as silent and 31 as interrupted,
    // and both are flagged; an abandoned line ends the sitting without a flag.
    QTest::newRow("silent") << QString() << 16 << QStringLiteral("silent") << true;
    QTest::newRow("interrupted") << QString() << 31 << QStringLiteral("interrupted") << true;
    QTest::newRow("abandoned") << QString::fromStdString(JournalLine("abandoned")) << 31 << QStringLiteral("abandoned")
                               << false;
    // A hand-written line not made by JournalLine, followed by a proper one, makes the journal
    // count as damaged.
    QTest::newRow("damaged") << QStringLiteral("00000000 shown 2\n") + QString::fromStdString(JournalLine("shown 2"))
                             << 0 << QStringLiteral("journal damaged") << true;
}

void ProctorModelTest::RowsShowEachSittingAndItsState() {
    QFETCH(QString, tail);
    QFETCH(int, silence);
    QFETCH(QString, state);
    QFETCH(bool, attention);
    Folder folder;
    // The sitting starts at st-01 and then moves, so the station column must show the later st-07;
    // the question, answered and time cells come from what StartedJournal writes.
    folder.Add("20261217T100000Z-st-01-42",
               test::StartedJournal("Ivanova", "9A", "st-01") + JournalLine("moved st-07") + tail.toStdString());
    SittingsTableModel model(folder.Path());
    QSignalSpy counted(&model, &SittingsTableModel::attentionCountChanged);
    // Refreshing at a moment silence seconds ahead makes the journal look that long unchanged
    // without waiting.
    model.Refresh(WallClock::now() + std::chrono::seconds(silence));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(Cell(model, 0, SittingsTableModel::Participant), QStringLiteral("Ivanova"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::Group), QStringLiteral("9A"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::Station), QStringLiteral("st-07"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::Test), QStringLiteral("quiz.tst#89abcdef"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::Question), QStringLiteral("2 of 3"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::Answered), QStringLiteral("1"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::TimeUsed), QStringLiteral("0:06"));
    QCOMPARE(Cell(model, 0, SittingsTableModel::State), state);
    QCOMPARE(model.AttentionCount(), attention ? 1 : 0);
    // The signal fires only when the count changes, so it never fires for rows that need no
    // attention.
    QCOMPARE(counted.size(), attention ? 1 : 0);
    // Only rows that need attention get a background colour on their state cell.
    QCOMPARE(model.index(0, SittingsTableModel::State).data(Qt::BackgroundRole).isValid(), attention);
}

void ProctorModelTest::OnlyTheChangedRowIsToldAndNewSittingsResetTheList() {
    Folder folder;
    folder.Add("20261217T100000Z-st-01-42", test::StartedJournal("A"));
    const std::filesystem::path second = folder.Add("20261217T100100Z-st-02-43", test::StartedJournal("B"));
    // Petrov's finished sitting, with its kept report, becomes the third row.
    folder.AddFinished("20261217T100200Z-st-03-44", "9B");
    SittingsTableModel model(folder.Path());
    const auto start = WallClock::now();
    model.Refresh(start);
    QCOMPARE(model.rowCount(), 3);
    // A finished row shows the score read from its report: 3 of 5 points is 60%.
    QCOMPARE(Cell(model, 2, SittingsTableModel::State), QStringLiteral("finished, 3 of 5 points (60%)"));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Appending one answer line changes only the second sitting's journal.
    std::ofstream(second / kJournalFileName, std::ios::binary | std::ios::app) << JournalLine("answer 1 00000001");
    model.Refresh(start + 1s);
    QCOMPARE(reset.size(), 0);
    // One dataChanged whose top-left and bottom-right are both row 1, and no reset, since the set
    // of sittings is unchanged.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.front().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.front().at(1).toModelIndex().row(), 1);
    QCOMPARE(Cell(model, 1, SittingsTableModel::Answered), QStringLiteral("2"));

    QSignalSpy listed(&model, &SittingsTableModel::sittingsListChanged);
    // A new sitting folder changes the list itself, which resets the model once and announces the
    // new list.
    folder.Add("20261217T100300Z-st-04-45", test::StartedJournal("C"));
    model.Refresh(start + 2s);
    QCOMPARE(reset.size(), 1);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(model.rowCount(), 4);
    // What was read before stays: the finished sitting's score is not read again.
    QCOMPARE(Cell(model, 2, SittingsTableModel::State), QStringLiteral("finished, 3 of 5 points (60%)"));
}

void ProctorModelTest::FiltersNarrowByGroupTestAndState_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("test");
    QTest::addColumn<int>("state"); // -1 for any
    QTest::addColumn<QStringList>("shown");
    const QString quiz = QStringLiteral("quiz.tst#89abcdef");
    // B and Petrov are in 9B and A is in 9A; only Petrov has finished, and all three run
    // quiz.tst#89abcdef, so no row matches the other test.
    QTest::newRow("all") << QString() << QString() << -1
                         << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Petrov")};
    QTest::newRow("group") << QStringLiteral("9B") << QString() << -1
                           << QStringList{QStringLiteral("B"), QStringLiteral("Petrov")};
    QTest::newRow("state") << QString() << QString() << static_cast<int>(FollowedState::Finished)
                           << QStringList{QStringLiteral("Petrov")};
    QTest::newRow("group and state") << QStringLiteral("9A") << QString() << static_cast<int>(FollowedState::Finished)
                                     << QStringList{};
    QTest::newRow("test") << QString() << quiz << -1
                          << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Petrov")};
    QTest::newRow("another test") << QString() << QStringLiteral("other.tst#00000000") << -1 << QStringList{};
}

void ProctorModelTest::FiltersNarrowByGroupTestAndState() {
    QFETCH(QString, group);
    QFETCH(QString, test);
    QFETCH(int, state);
    QFETCH(QStringList, shown);
    Folder folder;
    folder.Add("20261217T100000Z-st-01-42", test::StartedJournal("B", "9B"));
    folder.Add("20261217T100100Z-st-02-43", test::StartedJournal("A", "9A"));
    folder.AddFinished("20261217T100200Z-st-03-44", "9B");
    SittingsTableModel model(folder.Path());
    model.Refresh();
    SittingsFilter filter;
    filter.setSourceModel(&model);
    // Sorting by participant fixes the row order (A, then B, then Petrov) so the lists compare
    // exactly.
    filter.sort(SittingsTableModel::Participant);
    // A null string or a negative state becomes nullopt, which leaves that field unfiltered.
    filter.SetGroup(group.isNull() ? std::nullopt : std::optional(group));
    filter.SetTest(test.isNull() ? std::nullopt : std::optional(test));
    filter.SetState(state < 0 ? std::nullopt : std::optional(static_cast<FollowedState>(state)));
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row) {
        names.append(Cell(filter, row, SittingsTableModel::Participant));
    }
    QCOMPARE(names, shown);
}

void ProctorModelTest::DetailsGiveTheAnswersAsRecordedAndTheReport() {
    Folder folder;
    folder.Add("20261217T100000Z-st-01-42", test::StartedJournal("Ivanova") + JournalLine("moved st-07"));
    folder.AddFinished("20261217T100100Z-st-02-43", "9B");
    SittingsTableModel model(folder.Path());
    model.Refresh();
    // Rows follow the folders: row 0 is Ivanova's running sitting and row 1 is the finished one.
    const QString running = SittingDetailsText(model, 0);
    QVERIFY2(running.contains(QStringLiteral("Moved to station: st-07")), qPrintable(running));
    // The script is not at hand: the answer as the journal holds it.
    QVERIFY2(running.contains(QStringLiteral("1. question code 10: answer mask 00000002, 5 s")), qPrintable(running));
    QVERIFY2(running.contains(QStringLiteral("2. question code 11: not answered, 1 s")), qPrintable(running));
    // A running sitting has no kept report, so its details carry no report section.
    QVERIFY(!running.contains(QStringLiteral("Report:")));
    const QString finished = SittingDetailsText(model, 1);
    QVERIFY2(finished.contains(QStringLiteral("Report:")), qPrintable(finished));
    // The finished details include the kept report's own text, in which the score appears.
    QVERIFY2(finished.contains(QStringLiteral("3 из 5")), qPrintable(finished));
}

void ProctorModelTest::CollectingWritesTheTableAndStatsOfOneTest() {
    Folder folder;
    // Two finished sittings and one still running; only the finished ones are collected.
    folder.AddFinished("20261217T100000Z-st-01-42", "9A");
    folder.AddFinished("20261217T100100Z-st-02-43", "9B");
    folder.Add("20261217T100200Z-st-03-44", test::StartedJournal("Running"));
    SittingsTableModel model(folder.Path());
    model.Refresh();
    const test::TempDir out;
    const QString into = QString::fromStdString(out.Path().string());
    const CollectedResults collected = CollectResults(model.Follower(), QStringLiteral("quiz.tst#89abcdef"), into);
    // Problems are joined into the failure message so a failing run shows them.
    QVERIFY2(collected.problems.isEmpty(), qPrintable(collected.problems.join(QLatin1Char('\n'))));
    QCOMPARE(collected.sittings, 2);
    QFile table(collected.tablePath);
    QVERIFY(table.open(QIODevice::ReadOnly));
    // A header and one row per finished sitting.
    QCOMPARE(table.readAll().count('\n'), 3);
    // The statistics file must have been written with some content.
    QVERIFY(QFile(collected.statsPath).size() > 0);

    // A test that no sitting ran collects nothing: no table is written and one problem is
    // reported.
    const CollectedResults none = CollectResults(model.Follower(), QStringLiteral("other.tst#00000000"), into);
    QCOMPARE(none.sittings, 0);
    QVERIFY(none.tablePath.isEmpty());
    QCOMPARE(none.problems.size(), 1);
}

void ProctorModelTest::CollectingTellsTheToolsNotesAndPrintsNothing_data() {
    QTest::addColumn<bool>("withBrief");
    QTest::addColumn<QStringList>("notes"); // what each note holds, in order
    QTest::newRow("full reports only") << false << QStringList{};
    // A brief report holds no answers, so it is left out and reported as a note rather than as a
    // problem.
    QTest::newRow("a brief report among full ones")
        << true << QStringList{QStringLiteral("brief.txt: left out: a brief report holds no answers")};
}

// The tool's notes reach the proctor's message instead of a terminal no one watches, and its table is
// not printed; what is written is what the tool's own commands write.
void ProctorModelTest::CollectingTellsTheToolsNotesAndPrintsNothing() {
    QFETCH(bool, withBrief);
    QFETCH(QStringList, notes);
    Folder folder;
    folder.AddFinished("20261217T100000Z-st-01-42", "9A");
    folder.AddFinished("20261217T100100Z-st-02-43", "9B");
    if (withBrief) {
        // A third sitting, in 9C, keeps its report in the brief layout.
        folder.AddFinished("20261217T100200Z-st-03-44", "9C", ReportMode::Brief);
    }
    SittingsTableModel model(folder.Path());
    model.Refresh();
    const test::TempDir out;
    const QString into = QString::fromStdString(out.Path().string());
    CollectedResults collected;
    // Collecting runs with stdout captured, and the capture must be empty.
    const QByteArray printed =
        StdoutOf([&] { collected = CollectResults(model.Follower(), QStringLiteral("quiz.tst#89abcdef"), into); });
    QCOMPARE(printed, QByteArray());
    QVERIFY2(collected.problems.isEmpty(), qPrintable(collected.problems.join(QLatin1Char('\n'))));
    QCOMPARE(collected.notes.size(), notes.size());
    for (qsizetype index = 0; index < notes.size(); ++index) {
        // Only each note's ending is compared, so whatever text comes before the file name is not
        // fixed here.
        QVERIFY2(collected.notes[index].endsWith(notes[index]), qPrintable(collected.notes[index]));
    }

    const QString root = QString::fromStdString(folder.Path().string());
    const QString table = into + QStringLiteral("/tool-results.csv");
    const QString page = into + QStringLiteral("/tool-stats.html");
    // The command-line tools, run on the same sittings folder, write the reference table and
    // statistics page.
    tool::RunResults({QStringLiteral("-o"), table, root});
    // Whatever RunStats prints is captured so it stays out of the test log.
    StdoutOf([&] { tool::RunStats({QStringLiteral("--html"), page, root}); });
    // The files written by collecting must match the tools' own output byte for byte.
    QCOMPARE(FileBytes(collected.tablePath), FileBytes(table));
    QCOMPARE(FileBytes(collected.statsPath), FileBytes(page));
    QVERIFY(!FileBytes(page).isEmpty());
}

void ProctorModelTest::TheWindowCountsAttentionInItsTitleAndNamesEveryControl() {
    Folder folder;
    const std::filesystem::path silent = folder.Add("20261217T100000Z-st-01-42", test::StartedJournal("A"));
    // Its journal last changed long ago: the first look takes the file's own time.
    std::filesystem::last_write_time(silent / kJournalFileName, std::filesystem::file_time_type::clock::now() - 1h);
    folder.Add("20261217T100100Z-st-02-43", test::StartedJournal("B"));
    ProctorWindow window(folder.Path());
    // Only the sitting whose journal is an hour old needs attention, and the window title carries
    // that count.
    QCOMPARE(window.Model().AttentionCount(), 1);
    QVERIFY2(window.windowTitle().contains(QLatin1Char('1')), qPrintable(window.windowTitle()));
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Every visible control reachable by Tab must carry an accessible name; the class name in
        // the message shows which one lacks it.
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisibleTo(&window)) {
            QVERIFY2(!widget->accessibleName().isEmpty(), widget->metaObject()->className());
        }
    }
    const auto boxes = window.findChildren<QComboBox*>();
    QCOMPARE(boxes.size(), 3);

    // The row the proctor is on stays current when a new sitting reads the list anew.
    QTableView& table = window.Table();
    // The row is found by the participant's name through the table's own model, whatever order
    // that model shows.
    const QModelIndex b =
        table.model()
            ->match(table.model()->index(0, SittingsTableModel::Participant), Qt::DisplayRole, QStringLiteral("B"))
            .value(0);
    QVERIFY(b.isValid());
    table.setCurrentIndex(b);
    folder.Add("20261217T100200Z-st-03-44", test::StartedJournal("C"));
    // Refreshing reads the third sitting, which resets the list; afterwards the current row must
    // still be B's.
    window.Refresh();
    QCOMPARE(window.Model().rowCount(), 3);
    QCOMPARE(table.currentIndex().data().toString(), QStringLiteral("B"));
}

} // namespace tirvald::proctor

// QTEST_MAIN supplies main and runs every private slot; the moc output is included because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(tirvald::proctor::ProctorModelTest)
#include "ProctorModelTest.moc"
