// SPDX-License-Identifier: GPL-3.0-or-later
#include "SittingsFilter.h"

#include "SittingsTableModel.h"

namespace tirvald::proctor {

SittingsFilter::SittingsFilter(QObject* parent)
    : QSortFilterProxyModel(parent) {
    // Sorting reads SortRole, so number columns sort as numbers rather than as their shown text.
    // Texts compare by the user's locale.
    setSortRole(SittingsTableModel::SortRole);
    setSortLocaleAware(true);
    // Rows move to their place as their sittings change, and leave when they no longer pass.
    setDynamicSortFilter(true);
}

void SittingsFilter::SetGroup(const std::optional<QString>& group) {
    m_group = group;
    // Each setter re-runs filterAcceptsRow over every source row. Without that call the proxy
    // would keep its old selection until the source model next changed.
    invalidateRowsFilter();
}

void SittingsFilter::SetTest(const std::optional<QString>& test) {
    m_test = test;
    invalidateRowsFilter();
}

void SittingsFilter::SetState(const std::optional<FollowedState>& state) {
    m_state = state;
    invalidateRowsFilter();
}

// A row passes only when it matches every criterion that is set. Group and test compare the
// displayed text exactly, while state compares column 0's StateRole with the enum as an int.
bool SittingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QAbstractItemModel& model = *sourceModel();
    const auto text = [&](int column) { return model.index(sourceRow, column, sourceParent).data().toString(); };
    if (m_group && text(SittingsTableModel::Group) != *m_group) {
        return false;
    }
    if (m_test && text(SittingsTableModel::Test) != *m_test) {
        return false;
    }
    return !m_state || model.index(sourceRow, 0, sourceParent).data(SittingsTableModel::StateRole).toInt() ==
                           static_cast<int>(*m_state);
}

} // namespace tirvald::proctor
