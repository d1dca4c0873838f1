// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/PackedStrings.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Packing a readable script, as the pack command does it, for whoever packs without a process.

namespace tirvald::tool {

/// Pack's word on the strings of the readable script `input` before `output` is written: the
/// lines of its findings. Throws ToolFailure with those lines and "nothing written" when pack
/// refuses the script (rejected, or scoring participants wrongly) unless `force`.
QStringList ReviewForPacking(const QString& input, const PackedStrings& packed, const QString& output, bool force);

/// Writes the scrambled script file of `chunks` to `output` (see WriteOutput).
void WritePackedScript(const QString& output, const std::vector<std::string>& chunks, const QString& input);

} // namespace tirvald::tool
