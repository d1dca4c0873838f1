// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/SittingsFollower.h"

#include <QString>
#include <QStringList>

namespace tirvald::proctor {

struct CollectedResults {
    int sittings = 0;     // the finished sittings of the test
    QString tablePath;    // the results table, once written
    QString statsPath;    // the stats page, once written
    QStringList problems; // why something was not written
    QStringList notes;    // what the tool says of what it wrote: a sitting left out, several tests
};

// Writes into `folder` the results table (CSV) and the stats page (HTML) of the finished sittings
// of `test` (as the tool names a sitting's test) through the tool's own results and stats.
CollectedResults CollectResults(const SittingsFollower& follower, const QString& test, const QString& folder);

} // namespace tirvald::proctor
