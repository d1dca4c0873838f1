// SPDX-License-Identifier: GPL-3.0-or-later
#include "COutlineModel.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <utility>

namespace tirvald::editor {

COutlineModel::COutlineModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void COutlineModel::Show(SharedOutline questions, QStringList marks) {
    const auto count = static_cast<int>(questions->size());
    // The rows past the new end go, or the new rows come, at the end; the rest are compared.
    if (count < rowCount()) {
        beginRemoveRows({}, count, rowCount() - 1);
        m_shownRows = count;
        endRemoveRows();
    }
    const int kept = rowCount();
    std::vector<std::pair<int, int>> changed; // runs of rows, first and last
    for (int row = 0; row < kept; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if ((*questions)[at].SameRow((*m_questions)[at]) && marks[row] == m_marks[row]) {
            continue;
        }
        if (!changed.empty() && changed.back().second == row - 1) {
            changed.back().second = row;
        } else {
            changed.emplace_back(row, row);
        }
    }
    const bool growing = count > kept;
    if (growing) {
        beginInsertRows({}, kept, count - 1);
    }
    // Taken whole, also where the rows show the same: the preview draws from the newest questions.
    m_questions = std::move(questions);
    m_marks = std::move(marks);
    m_shownRows = count;
    if (growing) {
        endInsertRows();
    }
    for (const auto& [first, last] : changed) {
        emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    }
}

int COutlineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shownRows;
}

int COutlineModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant COutlineModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const OutlineQuestion& question = (*m_questions)[static_cast<std::size_t>(index.row())];
    const QString& mark = m_marks[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        // As texts: a number would be grouped by the locale, and a code of 1234 is no "1 234".
        case CodeColumn:
            return QString::number(question.code);
        case TimeColumn:
            return QString::number(question.timeLimit);
        case PointsColumn:
            return QString::number(question.points);
        case TypeColumn:
            return question.type == AnswerType::SingleAnswer     ? tr("one")
                   : question.type == AnswerType::SeveralAnswers ? tr("several")
                                                                 : tr("none");
        case AnswersColumn:
            return QString::number(question.answers);
        case CorrectColumn:
            return QString::number(question.correctAnswers);
        default:
            return {};
        }
    case Qt::DecorationRole:
        if (index.column() == CodeColumn && !mark.isEmpty()) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        return {};
    // The findings of a question, said and shown on its first cell.
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return index.column() == CodeColumn && !mark.isEmpty() ? QVariant(mark) : QVariant();
    default:
        return {};
    }
}

QVariant COutlineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    const QString titles[] = {tr("Code"), tr("Time"), tr("Points"), tr("Type"), tr("Answers"), tr("Correct")};
    return section >= 0 && section < ColumnCount ? QVariant(titles[section]) : QVariant();
}

} // namespace tirvald::editor
