// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <filesystem>

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace tirvald::proctor {

class SittingsFilter;
class SittingsTableModel;

// The live table of a sittings folder with its filters, a sitting's details and the collection of a
// test's results. It looks again every second, which a network file system needs, and sooner when
// the system reports a change.
class ProctorWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit ProctorWindow(const std::filesystem::path& root, QWidget* parent = nullptr);

    SittingsTableModel& Model() { return *m_model; }
    QTableView& Table() { return *m_table; }

    // How often the folder is looked at without being told of a change.
    static constexpr int kPollMilliseconds = 1000;

public slots:
    void Refresh();
    void ShowDetails();
    void CollectResults();

private:
    void FillFilters();
    void ApplyFilters();
    void WatchJournals();
    void UpdateTitle();
    // The test to collect: the one the filter shows, else the selected sitting's.
    QString ChosenTest() const;

    SittingsTableModel* m_model = nullptr;
    SittingsFilter* m_filter = nullptr;
    QTableView* m_table = nullptr;
    QComboBox* m_group = nullptr;
    QComboBox* m_test = nullptr;
    QComboBox* m_state = nullptr;
    QPushButton* m_details = nullptr;
    QPushButton* m_collect = nullptr;
    QLabel* m_folder = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_soon = nullptr;
};

} // namespace tirvald::proctor
