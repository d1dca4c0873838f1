// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

namespace tirvald::proctor {

class SittingsTableModel;

// A sitting in full, as plain text: who, where it ran and moved, its answers as the journal recorded
// them and, once finished, its kept report.
QString SittingDetailsText(const SittingsTableModel& model, int row);

// Shows SittingDetailsText in a window of its own, read only; Escape closes it.
class SittingDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    SittingDetailsDialog(const SittingsTableModel& model, int row, QWidget* parent = nullptr);
};

} // namespace tirvald::proctor
