// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ItemAnalysis.h"

#include <QByteArray>

namespace tirvald::tool {

/// One self-contained HTML page (no scripts, nothing fetched) with the figures of `analysis`
/// and charts drawn as inline SVG: the questions that need attention first, then the test's
/// figures with a histogram of the total scores, facility against discrimination, the
/// questions' table, and each question's answers as chosen by the top and the bottom group.
QByteArray StatsHtml(const ItemAnalysis& analysis);

} // namespace tirvald::tool
