// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingsFollower.h"

#include <QAbstractTableModel>
#include <QString>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tirvald::proctor {

// The figures of a finished sitting's kept report.
struct SittingScore {
    qint64 points = 0;
    qint64 possible = 0;
    QString percent; // as the report gives it
};

// The sittings of a folder, one row each, as a live table: Refresh() follows their journals and
// tells the views what changed.
class SittingsTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Participant, Group, Code, Station, Test, Question, Answered, TimeUsed, TimeLeft, LastRecord, State };
    static constexpr int kColumnCount = State + 1;

    // Every cell's value to sort by: numbers as numbers, texts as shown.
    static constexpr int SortRole = Qt::UserRole;
    // The row's FollowedState, as an int, in every column.
    static constexpr int StateRole = Qt::UserRole + 1;

    explicit SittingsTableModel(const std::filesystem::path& root, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // One round over the folder at `now`.
    void Refresh(WallClock::time_point now = WallClock::now());

    const SittingsFollower& Follower() const { return m_follower; }
    const FollowedSitting& SittingAt(int row) const;
    // Once finished with a kept report that reads as a report.
    std::optional<SittingScore> ScoreAt(int row) const;
    // Sittings that need the proctor: silent, interrupted, or with a damaged journal.
    int AttentionCount() const { return m_attention; }

    static bool NeedsAttention(FollowedState state);
    static QString StateName(FollowedState state);

signals:
    void attentionCountChanged(int count);
    // The sittings came or went: filters offer their groups and tests anew.
    void sittingsListChanged();

private:
    QString StateText(const FollowedSitting& sitting, int row) const;

    SittingsFollower m_follower;
    // Read once, when a sitting is first seen finished; none for a report that does not read.
    std::map<std::string, std::optional<SittingScore>> m_scores;
    int m_attention = 0;
};

} // namespace tirvald::proctor
