// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The tool's commands. Each takes the arguments after its name and returns the exit code;
// failures leave as ToolFailure.

namespace tirvald::tool {

int RunPack(const QStringList& arguments);
int RunUnpack(const QStringList& arguments);
int RunCheck(const QStringList& arguments);
int RunDump(const QStringList& arguments);
int RunReport(const QStringList& arguments);
int RunResults(const QStringList& arguments);
int RunSittings(const QStringList& arguments);
int RunImport(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunStats(const QStringList& arguments);

} // namespace tirvald::tool
