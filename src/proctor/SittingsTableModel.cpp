// SPDX-License-Identifier: GPL-3.0-or-later
#include "SittingsTableModel.h"

#include "ReportDocument.h"
#include "ReportInput.h"
#include "ToolFailure.h"
#include "i18n/SittingWords.h"
#include "i18n/TeacherLanguage.h"
#include "qtcodec/FileSystemPath.h"
#include "qtcodec/Windows1251Text.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>

#include <algorithm>

namespace tirvald::proctor {

namespace {

// Minutes are not wrapped into hours and seconds are padded to two digits: 125 gives "2:05" and
// 3725 gives "62:05".
QString Duration(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// No replay, no report name, or a report that ReadCheckedReport rejects with ToolFailure gives
// none. The caller stores that none too, so an unreadable report is not read again on every round.
std::optional<SittingScore> ReadScore(const FollowedSitting& sitting) {
    const SittingReplay* replay = sitting.Replay();
    if (replay == nullptr || replay->reportName.empty()) {
        return std::nullopt;
    }
    try {
        const tool::CheckedReport report = tool::ReadCheckedReport(PathToQString(sitting.folder / replay->reportName));
        return SittingScore{report.record.points, report.record.possible, FromWindows1251(report.record.percent)};
    } catch (const tool::ToolFailure&) {
        return std::nullopt;
    }
}

} // namespace

SittingsTableModel::SittingsTableModel(const std::filesystem::path& root, QObject* parent)
    : QAbstractTableModel(parent)
    , m_follower(root) {}

// The table is flat. Its rows are the follower's sittings in the follower's order, and a valid
// parent has no children.
int SittingsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_follower.Sittings().size());
}

int SittingsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// The row must index the follower's current list, not a filter proxy's row. at() throws
// std::out_of_range for a row outside that list.
const FollowedSitting& SittingsTableModel::SittingAt(int row) const {
    return m_follower.Sittings().at(static_cast<std::size_t>(row));
}

// The score is looked up by sitting name rather than by row, so it stays with its sitting when
// rows move. An unknown name and a stored unreadable report both give none.
std::optional<SittingScore> SittingsTableModel::ScoreAt(int row) const {
    const auto found = m_scores.find(SittingAt(row).name);
    return found == m_scores.end() ? std::nullopt : found->second;
}

bool SittingsTableModel::NeedsAttention(FollowedState state) {
    return state == FollowedState::Silent || state == FollowedState::Interrupted || state == FollowedState::Damaged;
}

QString SittingsTableModel::StateName(FollowedState state) {
    switch (state) {
    case FollowedState::Running:
        return tr("running");
    case FollowedState::Silent:
        return tr("silent");
    case FollowedState::Interrupted:
        return tr("interrupted");
    case FollowedState::Finished:
        return tr("finished");
    case FollowedState::Abandoned:
        return tr("abandoned");
    case FollowedState::Damaged:
        return tr("journal damaged");
    }
    // Reached only by a value outside the listed enumerators.
    return {};
}

// Only a finished sitting with a readable report shows its figures. For example, 7 of 10 with
// percent "70" gives "finished, 7 of 10 points (70%)". PluralCount of the possible points picks
// the translation's plural form.
QString SittingsTableModel::StateText(const FollowedSitting& sitting, int row) const {
    if (sitting.state == FollowedState::Finished) {
        if (const std::optional<SittingScore> score = ScoreAt(row)) {
            return tr("finished, %1 of %2 points (%3%)", nullptr, PluralCount(score->possible))
                .arg(score->points)
                .arg(score->possible)
                .arg(score->percent);
        }
    }
    return StateName(sitting.state);
}

QVariant SittingsTableModel::data(const QModelIndex& index, int role) const {
    // Rows past the follower's current list get no data, so SittingAt's at() is never reached with
    // them.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const FollowedSitting& sitting = SittingAt(index.row());
    // StateRole answers in every column before any column switch. SittingsFilter reads it from
    // column 0.
    if (role == StateRole) {
        return static_cast<int>(sitting.state);
    }
    // Interrupted and damaged share one highlight and silent has its own. Every other state keeps
    // the view's background.
    if (role == Qt::BackgroundRole) {
        if (sitting.state == FollowedState::Interrupted || sitting.state == FollowedState::Damaged) {
            return QBrush(QColor(0xF4, 0xB6, 0xB6));
        }
        return sitting.state == FollowedState::Silent ? QVariant(QBrush(QColor(0xF8, 0xE3, 0x9C))) : QVariant();
    }
    // The three NeedsAttention states are exactly the three that get a background above, so every
    // highlighted row gets black text.
    if (role == Qt::ForegroundRole) {
        // Dark text on the light highlights, whatever the palette.
        return NeedsAttention(sitting.state) ? QVariant(QBrush(Qt::black)) : QVariant();
    }
    // Roles other than display, sort and tooltip get nothing.
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole) {
        return {};
    }
    const bool sorting = role == SortRole;
    const SittingReplay* replay = sitting.Replay();
    // Without a replay or its entries, the participant, group and code cells are empty text.
    const std::optional<ParticipantEntries>& entries = replay != nullptr ? replay->entries : std::nullopt;
    switch (static_cast<Column>(index.column())) {
    case Participant:
        return entries ? FromWindows1251(entries->name) : QString();
    case Group:
        return entries ? FromWindows1251(entries->group) : QString();
    case Code:
        return entries ? FromWindows1251(entries->code) : QString();
    case Station:
        return FromWindows1251(sitting.Station());
    case Test:
        return replay != nullptr ? tool::TestOfSitting(replay->header) : QString();
    case Question: {
        // A negative shown index gives an empty cell that sorts as -1, below every shown question.
        if (replay == nullptr || replay->shown < 0) {
            return sorting ? QVariant(-1) : QVariant(QString());
        }
        const int count = static_cast<int>(replay->questions.size());
        // shown is zero-based. With shown 2 among 5 questions, the cell reads "3 of 5" and sorts
        // as 2.
        return sorting ? QVariant(replay->shown) : QVariant(tr("%1 of %2").arg(replay->shown + 1).arg(count));
    }
    case Answered:
        return replay != nullptr ? replay->AnsweredCount() : 0;
    case TimeUsed:
        return sorting ? QVariant(sitting.UsedSeconds()) : QVariant(Duration(sitting.UsedSeconds()));
    case TimeLeft:
        // An unknown time left gives an empty cell that sorts as -1, ahead of every real count.
        if (!sitting.secondsLeft) {
            return sorting ? QVariant(-1) : QVariant(QString());
        }
        return sorting ? QVariant(*sitting.secondsLeft) : QVariant(Duration(*sitting.secondsLeft));
    case LastRecord: {
        // The cell sorts by seconds since the epoch but shows only the local clock time. Records
        // from different days therefore sort apart even when they show the same time.
        const auto last = sitting.journal.GetLastRecord();
        if (!last) {
            return {};
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(last->time_since_epoch()).count();
        return sorting ? QVariant(qint64{seconds})
                       : QVariant(QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("HH:mm:ss")));
    }
    case State:
        // Only a damaged sitting's tooltip explains the journal problem and its damaged record.
        // Every other tooltip repeats the displayed state text.
        if (role == Qt::ToolTipRole && sitting.state == FollowedState::Damaged) {
            return JournalProblemText(sitting.journal.GetProblem(), sitting.journal.GetReader().DamagedRecord());
        }
        // Sorting by state follows the enum's order, not the translated names.
        return sorting ? QVariant(static_cast<int>(sitting.state)) : QVariant(StateText(sitting, index.row()));
    }
    return {};
}

// Only horizontal display text is given here. Vertical headers and other roles fall back to the
// base class.
QVariant SittingsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (static_cast<Column>(section)) {
    case Participant:
        return tr("Participant");
    case Group:
        return tr("Group");
    case Code:
        return tr("Code");
    case Station:
        return tr("Station");
    case Test:
        return tr("Test");
    case Question:
        return tr("Question");
    case Answered:
        return tr("Answered");
    case TimeUsed:
        return tr("Time used");
    case TimeLeft:
        return tr("Time left");
    case LastRecord:
        return tr("Last record");
    case State:
        return tr("State");
    }
    return {};
}

// changes.changed holds indices into the follower's list as it stands after this round.
void SittingsTableModel::Refresh(WallClock::time_point now) {
    const FollowedChanges changes = m_follower.Refresh(now);
    for (const std::size_t row : changes.changed) {
        const FollowedSitting& sitting = m_follower.Sittings()[row];
        // A score is read once per name, the first time a changed sitting is seen finished. Later
        // rounds reuse the stored result.
        if (sitting.state == FollowedState::Finished && !m_scores.contains(sitting.name)) {
            m_scores.emplace(sitting.name, ReadScore(sitting));
        }
    }
    // When the list itself changed, old row indices cannot be trusted, so the whole model is reset
    // rather than sending dataChanged. sittingsListChanged comes after the reset, so its listeners
    // see the new rows.
    if (changes.listChanged) {
        // The list is read anew; the scores of sittings gone go with them.
        std::erase_if(m_scores, [this](const auto& score) {
            return std::none_of(m_follower.Sittings().begin(), m_follower.Sittings().end(),
                                [&score](const FollowedSitting& sitting) { return sitting.name == score.first; });
        });
        beginResetModel();
        endResetModel();
        emit sittingsListChanged();
    } else {
        // Neighbouring rows in one signal each.
        for (std::size_t first = 0; first < changes.changed.size();) {
            std::size_t last = first;
            while (last + 1 < changes.changed.size() && changes.changed[last + 1] == changes.changed[last] + 1) {
                ++last;
            }
            emit dataChanged(index(static_cast<int>(changes.changed[first]), 0),
                             index(static_cast<int>(changes.changed[last]), kColumnCount - 1));
            first = last + 1;
        }
    }
    // The count is taken over the whole list every round, whichever rows changed. It is signalled
    // only when it differs from the last count.
    const int attention =
        static_cast<int>(std::count_if(m_follower.Sittings().begin(), m_follower.Sittings().end(),
                                       [](const FollowedSitting& sitting) { return NeedsAttention(sitting.state); }));
    if (attention != m_attention) {
        m_attention = attention;
        emit attentionCountChanged(attention);
    }
}

} // namespace tirvald::proctor
