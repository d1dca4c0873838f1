// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProctorWindow.h"

#include "ResultsCollection.h"
#include "SittingDetails.h"
#include "SittingsFilter.h"
#include "SittingsTableModel.h"

#include "qtcodec/FileSystemPath.h"
#include "session/Sittings.h"
#include "session/SittingsFolder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tirvald::proctor {

namespace {

// The state filter lists these states in this order after its "all" item. Each item carries the
// enum's integer value, which ApplyFilters() turns back into the state.
constexpr FollowedState kStates[] = {FollowedState::Running,  FollowedState::Silent,    FollowedState::Interrupted,
                                     FollowedState::Finished, FollowedState::Abandoned, FollowedState::Damaged};

// A filter's choice: the first item, with no data, shows every one.
QComboBox* FilterBox(const QString& accessibleName, QWidget* parent) {
    // The box is sized to its longest item, so a long group or test name is shown in full.
    auto* box = new QComboBox(parent);
    box->setAccessibleName(accessibleName);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Keeps the items of `box` to "all" and `values`, the current one where it was.
void SetChoices(QComboBox* box, const QString& all, QStringList values) {
    // The blocker keeps clear() and addItem() from firing currentIndexChanged, and with it
    // ApplyFilters(), at every step of the rebuild. An empty value is shown as "(none)" but keeps
    // an empty string as its data, which is distinct from the invalid data of the "all" item. When
    // the previous choice has gone, findData() gives -1 and the box falls back to the "all" item.
    values.sort();
    const QVariant current = box->currentData();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(all);
    for (const QString& value : values) {
        box->addItem(value.isEmpty() ? ProctorWindow::tr("(none)") : value, value);
    }
    box->setCurrentIndex(std::max(0, box->findData(current)));
}

// Invalid data marks the "all" item and gives no filter; an empty string is a real choice, the
// sittings with no group or no test.
std::optional<QString> Chosen(const QComboBox* box) {
    const QVariant data = box->currentData();
    return data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
}

// What the folder's file system lacks that the states depend on: where locks do not reach the
// stations, a running sitting is told from an interrupted one by its records alone.
QString FileSystemNote(const std::filesystem::path& root) {
    // The folder is probed once, when the window is built; the note in the status bar does not
    // change afterwards.
    const std::optional<SittingsFolderAbilities> abilities = ProbeSittingsFolder(root);
    if (!abilities) {
        return ProctorWindow::tr("File system: cannot be tried out here (no file can be made)");
    }
    switch (abilities->locks) {
    case LockReach::Honoured:
        return ProctorWindow::tr("File system: locks reach every station");
    case LockReach::ThisComputerOnly:
        return ProctorWindow::tr("File system: locks reach this computer only; states come from the journals' records");
    case LockReach::None:
        break;
    }
    return ProctorWindow::tr("File system: no locks; states come from the journals' records");
}

} // namespace

// The filter gets its source before the table is given the filter. Two timers call Refresh(): a
// poll every kPollMilliseconds, and the single-shot m_soon, which each watcher signal restarts, so
// several changes within 100 ms lead to one read. A model that reports a changed list refills the
// group and test choices and renews the watched paths.
ProctorWindow::ProctorWindow(const std::filesystem::path& root, QWidget* parent)
    : QMainWindow(parent)
    , m_model(new SittingsTableModel(root, this))
    , m_filter(new SittingsFilter(this))
    , m_watcher(new QFileSystemWatcher(this))
    , m_soon(new QTimer(this)) {
    m_filter->setSourceModel(m_model);

    auto* central = new QWidget(this);
    auto* filters = new QHBoxLayout;
    m_group = FilterBox(tr("Group filter"), central);
    m_test = FilterBox(tr("Test filter"), central);
    m_state = FilterBox(tr("State filter"), central);
    const std::pair<QComboBox*, QString> labelled[] = {
        {m_group, tr("&Group:")}, {m_test, tr("&Test:")}, {m_state, tr("&State:")}};
    for (const auto& [box, text] : labelled) {
        auto* label = new QLabel(text, central);
        label->setBuddy(box);
        filters->addWidget(label);
        filters->addWidget(box);
        // Any filter box that changes its choice reapplies all three filters.
        connect(box, &QComboBox::currentIndexChanged, this, &ProctorWindow::ApplyFilters);
    }
    filters->addStretch();
    // The state choices are fixed; the group and test choices come from the sittings in
    // FillFilters().
    m_state->addItem(tr("all states"));
    for (const FollowedState state : kStates) {
        m_state->addItem(SittingsTableModel::StateName(state), static_cast<int>(state));
    }

    m_table = new QTableView(central);
    m_table->setModel(m_filter);
    m_table->setAccessibleName(tr("Sittings"));
    m_table->setSortingEnabled(true);
    // Sorting goes through the filter, which is the model the table shows.
    m_table->sortByColumn(SittingsTableModel::Participant, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Enter on a row opens it, as a double click does.
    connect(m_table, &QTableView::activated, this, &ProctorWindow::ShowDetails);

    auto* buttons = new QHBoxLayout;
    m_details = new QPushButton(tr("Sitting &details"), central);
    m_details->setAccessibleName(tr("Sitting details"));
    m_collect = new QPushButton(tr("&Collect results"), central);
    m_collect->setAccessibleName(tr("Collect results"));
    connect(m_details, &QPushButton::clicked, this, &ProctorWindow::ShowDetails);
    connect(m_collect, &QPushButton::clicked, this, &ProctorWindow::CollectResults);
    buttons->addWidget(m_details);
    buttons->addWidget(m_collect);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(filters);
    layout->addWidget(m_table);
    layout->addLayout(buttons);
    setCentralWidget(central);

    m_folder = new QLabel(tr("Sittings folder: %1").arg(PathToQString(root)), this);
    m_folder->setAccessibleName(tr("Sittings folder"));
    auto* fileSystem = new QLabel(FileSystemNote(root), this);
    fileSystem->setAccessibleName(tr("What the folder's file system honours"));
    for (QLabel* label : {m_folder, fileSystem}) {
        // The name says what the label tells; a screen reader reads what it tells from the description.
        label->setAccessibleDescription(label->text());
        statusBar()->addWidget(label);
    }

    connect(m_model, &SittingsTableModel::attentionCountChanged, this, &ProctorWindow::UpdateTitle);
    connect(m_model, &SittingsTableModel::sittingsListChanged, this, [this] {
        FillFilters();
        WatchJournals();
    });
    // A change the system reports is read at once, a burst of them in one round.
    m_soon->setSingleShot(true);
    m_soon->setInterval(100);
    connect(m_soon, &QTimer::timeout, this, &ProctorWindow::Refresh);
    // Calling start() on a running timer starts its interval again, which is what folds a burst of
    // changes into one refresh.
    connect(m_watcher, &QFileSystemWatcher::fileChanged, m_soon, qOverload<>(&QTimer::start));
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_soon, qOverload<>(&QTimer::start));
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, &ProctorWindow::Refresh);
    poll->start(kPollMilliseconds);

    UpdateTitle();
    Refresh();
    resize(1100, 600);
}

// The sitting's name is kept from the filtered row, mapped to the model's row, because a re-read
// list can put the same sitting in another row. When the table still has a current index after the
// model's Refresh(), nothing more is done. Otherwise the sitting is found by name and made current
// again in the column it was in, or in column 0.
void ProctorWindow::Refresh() {
    // A sitting that comes or goes reads the list anew: the row the proctor is on stays current.
    const QModelIndex current = m_table->currentIndex();
    const std::string name = current.isValid() ? m_model->SittingAt(m_filter->mapToSource(current).row()).name : "";
    m_model->Refresh();
    if (name.empty() || m_table->currentIndex().isValid()) {
        return;
    }
    const auto& sittings = m_model->Follower().Sittings();
    const auto found = std::find_if(sittings.begin(), sittings.end(),
                                    [&name](const FollowedSitting& sitting) { return sitting.name == name; });
    if (found != sittings.end()) {
        const QModelIndex again = m_filter->mapFromSource(
            m_model->index(static_cast<int>(found - sittings.begin()), std::max(current.column(), 0)));
        m_table->selectionModel()->setCurrentIndex(again,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// The choices come from the model, not the filter, so every group and test stays selectable
// whatever is filtered out. The sets drop duplicates before SetChoices() sorts them.
void ProctorWindow::FillFilters() {
    QSet<QString> groups;
    QSet<QString> tests;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        groups.insert(m_model->index(row, SittingsTableModel::Group).data().toString());
        tests.insert(m_model->index(row, SittingsTableModel::Test).data().toString());
    }
    SetChoices(m_group, tr("all groups"), groups.values());
    SetChoices(m_test, tr("all tests"), tests.values());
}

void ProctorWindow::ApplyFilters() {
    m_filter->SetGroup(Chosen(m_group));
    m_filter->SetTest(Chosen(m_test));
    const QVariant state = m_state->currentData();
    // A valid value is the integer stored from kStates in the constructor.
    m_filter->SetState(state.isValid() ? std::optional(static_cast<FollowedState>(state.toInt())) : std::nullopt);
}

// Every earlier path is dropped first, so a sitting that has ended is no longer watched. The root
// folder is watched so that a sitting that appears is noticed; of the journals, only those of
// sittings neither finished nor abandoned are added. The check avoids calling removePaths() with
// an empty list, for which Qt prints a warning.
void ProctorWindow::WatchJournals() {
    // Where the system reports changes (a local folder) they come at once; elsewhere the poll finds them.
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    if (!watched.isEmpty()) {
        m_watcher->removePaths(watched);
    }
    QStringList paths{PathToQString(m_model->Follower().GetRoot())};
    for (const FollowedSitting& sitting : m_model->Follower().Sittings()) {
        if (sitting.state != FollowedState::Finished && sitting.state != FollowedState::Abandoned) {
            paths.append(PathToQString(sitting.journal.GetPath()));
        }
    }
    m_watcher->addPaths(paths);
}

void ProctorWindow::UpdateTitle() {
    const int attention = m_model->AttentionCount();
    // With %n and the count, Qt's translation picks the singular or the plural form of
    // "sitting(s)".
    setWindowTitle(attention == 0 ? tr("Tirvald proctor")
                                  : tr("Tirvald proctor: %n sitting(s) silent or interrupted", nullptr, attention));
}

// The dialog is given the model's row, not the filter's, because it reads the model. exec() blocks
// until the dialog is closed.
void ProctorWindow::ShowDetails() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid()) {
        return;
    }
    SittingDetailsDialog details(*m_model, m_filter->mapToSource(current).row(), this);
    details.exec();
}

// The current index belongs to the filter, so the Test cell is read from the filter at that row.
QString ProctorWindow::ChosenTest() const {
    if (const std::optional<QString> test = Chosen(m_test)) {
        return *test;
    }
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_filter->index(current.row(), SittingsTableModel::Test).data().toString() : QString();
}

// An empty test means that neither the filter nor the selected row names one, and an empty folder
// means the dialog was cancelled. The box shows the warning icon when the tool left any note or
// problem, even if both files were written.
void ProctorWindow::CollectResults() {
    const QString test = ChosenTest();
    if (test.isEmpty()) {
        QMessageBox::information(this, windowTitle(), tr("Choose a test in the filter or a sitting of it first."));
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Folder for the results of %1").arg(test));
    if (folder.isEmpty()) {
        return;
    }
    const CollectedResults collected = proctor::CollectResults(m_model->Follower(), test, folder);
    QStringList lines{tr("Finished sittings of %1: %2").arg(test).arg(collected.sittings)};
    if (!collected.tablePath.isEmpty()) {
        lines.append(tr("Results table: %1").arg(collected.tablePath));
    }
    if (!collected.statsPath.isEmpty()) {
        lines.append(tr("Stats page: %1").arg(collected.statsPath));
    }
    lines += collected.notes;
    lines += collected.problems;
    const bool whole = collected.problems.isEmpty() && collected.notes.isEmpty();
    QMessageBox box(whole ? QMessageBox::Information : QMessageBox::Warning, windowTitle(),
                    lines.join(QLatin1Char('\n')), QMessageBox::Ok, this);
    box.setAccessibleName(tr("Collected results"));
    box.exec();
}

} // namespace tirvald::proctor
