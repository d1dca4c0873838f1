// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScriptOutline.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace tirvald::editor {

// The outline's rows, one a question, drawn from the check's own list of questions: a view asks
// for the rows it shows, so a script of a hundred thousand questions costs no more to show than
// one of a hundred.
class COutlineModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { CodeColumn, TimeColumn, PointsColumn, TypeColumn, AnswersColumn, CorrectColumn, ColumnCount };

    explicit COutlineModel(QObject* parent = nullptr);

    // Takes the questions of a check and the findings marked on each (one entry a question, empty
    // for none). Only the rows that differ are announced as changed, so that the view keeps its
    // place and its current row while the author types.
    void Show(SharedOutline questions, QStringList marks);
    const std::vector<OutlineQuestion>& GetQuestions() const { return *m_questions; }
    const SharedOutline& ShareQuestions() const { return m_questions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SharedOutline m_questions = std::make_shared<const std::vector<OutlineQuestion>>();
    QStringList m_marks;
    // The rows the view knows of: while rows go, fewer than the questions held.
    int m_shownRows = 0;
};

} // namespace tirvald::editor
