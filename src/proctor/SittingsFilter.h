// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingsFollower.h"

#include <QSortFilterProxyModel>
#include <QString>

#include <optional>

namespace tirvald::proctor {

// The sittings table sorted by any column and narrowed to one group, one test and one state.
class SittingsFilter final : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit SittingsFilter(QObject* parent = nullptr);

    // None shows every one.
    void SetGroup(const std::optional<QString>& group);
    void SetTest(const std::optional<QString>& test);
    void SetState(const std::optional<FollowedState>& state);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::optional<QString> m_group;
    std::optional<QString> m_test;
    std::optional<FollowedState> m_state;
};

} // namespace tirvald::proctor
