// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tirvald::tool {

/// Appends to `files` the regular files under `folder`, at any depth, in the order the file
/// system lists them. Links are followed, but each folder is walked once (by device and file
/// number), so a link back up cannot loop; FIFOs, devices and sockets are skipped, and so are the
/// journals of a sittings folder; of a sitting's folder only its full report is taken when it has
/// one, so that each sitting counts once. An entry that cannot be looked at is appended as it is,
/// for its reader to name, never dropped without a word.
void CollectReportFiles(const QString& folder, QStringList& files);

} // namespace tirvald::tool
