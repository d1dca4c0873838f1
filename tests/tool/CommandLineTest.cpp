// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolProcess.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tirvald::tool::test;

namespace {

// Runs the tool as a separate process through ToolFixture and checks its command line surface:
// each command's help, the version text, and the replies to bad arguments and missing files. Each
// case struct feeds a parameterized gtest fixture, and its PrintTo overload lets gtest name a
// failing case by its argument list. Help must go to stdout with exit 0 and an empty stderr.
// Failures must exit 2, leave stdout empty, name the problem on stderr and never create out.tst.
struct HelpCase {
    QStringList arguments;
    QString usageLine;
};

// gtest finds this overload by argument-dependent lookup; it prints only the argument list, not
// the expected usage line.
void PrintTo(const HelpCase& c, std::ostream* stream) {
    PrintTo(c.arguments, stream);
}

class ToolHelp : public testing::TestWithParam<HelpCase> {};

TEST_P(ToolHelp, PrintsUsageOnStdoutAndSucceeds) {
    const ToolFixture tool;
    const ToolRun run = tool.Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0);
    // Only the start is compared, so help text after the usage line can change freely; on failure
    // the whole stdout is printed.
    EXPECT_TRUE(QString::fromUtf8(run.out).startsWith(GetParam().usageLine)) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
}

// Each command appears once, and unpack uses -h, so the short flag is covered too; the operand
// forms differ per command, e.g. results and stats take one or more REPORT_OR_FOLDER.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ToolHelp,
    testing::Values(HelpCase{{u"--help"_s}, u"Usage: tirvald-tool COMMAND"_s},
                    HelpCase{{u"pack"_s, u"--help"_s}, u"Usage: tirvald-tool pack [options] INPUT OUTPUT"_s},
                    HelpCase{{u"unpack"_s, u"-h"_s}, u"Usage: tirvald-tool unpack [options] INPUT [OUTPUT]"_s},
                    HelpCase{{u"check"_s, u"--help"_s}, u"Usage: tirvald-tool check [options] INPUT"_s},
                    HelpCase{{u"dump"_s, u"--help"_s}, u"Usage: tirvald-tool dump [options] INPUT"_s},
                    HelpCase{{u"report"_s, u"--help"_s}, u"Usage: tirvald-tool report [options] INPUT [OUTPUT]"_s},
                    HelpCase{{u"results"_s, u"--help"_s},
                             u"Usage: tirvald-tool results [options] REPORT_OR_FOLDER..."_s},
                    HelpCase{{u"stats"_s, u"--help"_s}, u"Usage: tirvald-tool stats [options] REPORT_OR_FOLDER..."_s}));

TEST(ToolVersion, IsTheProjectVersionAndNamesTheLicence) {
    const ToolFixture tool;
    const ToolRun run = tool.Run({u"--version"_s});
    EXPECT_EQ(run.exitCode, 0);
    // ASSERT_GE stops the test before lines[1] is indexed when the output has fewer than two
    // lines.
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 2);
    // TIRVALD_VERSION is joined to "tirvald-tool " by string literal pasting, so it must expand to
    // a string literal.
    EXPECT_EQ(lines[0], QByteArray("tirvald-tool " TIRVALD_VERSION));
    EXPECT_TRUE(lines[1].startsWith("License GPL-3.0-or-later")) << lines[1].toStdString();
}

// Usage errors point to the help, file errors name the file; both exit with 2 and write nothing.
struct FailureCase {
    QStringList arguments;
    QByteArray explanation;
};

void PrintTo(const FailureCase& c, std::ostream* stream) {
    PrintTo(c.arguments, stream);
}

class ToolFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ToolFailure, ExitsWithTwoExplainsOnStderrAndWritesNothing) {
    const ToolFixture tool;
    // in.txt exists, so the usage-error rows that name it fail on their arguments, not on a
    // missing file.
    tool.WriteFile(u"in.txt"_s, QByteArray("<тест></тест>"));
    const ToolRun run = tool.Run(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(GetParam().explanation)) << run.err.toStdString();
    // Rows that name out.tst as the output must not leave even a partial file behind.
    EXPECT_FALSE(tool.Exists(u"out.tst"_s));
}

// In order: no command, an unknown command, a missing operand, an unknown option, an unsupported
// encoding value, an extra operand, an option check does not take, and results or stats with no
// inputs.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, ToolFailure,
    testing::Values(FailureCase{{}, "--help"}, FailureCase{{u"frobnicate"_s}, "--help"},
                    FailureCase{{u"pack"_s, u"in.txt"_s}, "--help"},
                    FailureCase{{u"pack"_s, u"--bogus"_s, u"in.txt"_s, u"out.tst"_s}, "--help"},
                    FailureCase{{u"pack"_s, u"--encoding"_s, u"latin1"_s, u"in.txt"_s, u"out.tst"_s}, "--help"},
                    FailureCase{{u"check"_s, u"in.txt"_s, u"extra"_s}, "--help"},
                    FailureCase{{u"check"_s, u"--raw"_s, u"in.txt"_s}, "--help"}, FailureCase{{u"results"_s}, "--help"},
                    FailureCase{{u"stats"_s}, "--help"}));

// Each message must contain the offending path, including an output whose folder does not exist.
INSTANTIATE_TEST_SUITE_P(MissingFiles, ToolFailure,
                         testing::Values(FailureCase{{u"pack"_s, u"missing.txt"_s, u"out.tst"_s}, "missing.txt"},
                                         FailureCase{{u"pack"_s, u"in.txt"_s, u"missing/out.tst"_s}, "missing/out.tst"},
                                         FailureCase{{u"unpack"_s, u"missing.tst"_s}, "missing.tst"},
                                         FailureCase{{u"check"_s, u"missing.tst"_s}, "missing.tst"},
                                         FailureCase{{u"check"_s, u"--plain"_s, u"missing.txt"_s}, "missing.txt"},
                                         FailureCase{{u"dump"_s, u"missing.tst"_s}, "missing.tst"},
                                         FailureCase{{u"report"_s, u"missing.txt"_s}, "missing.txt"}));

} // namespace
