// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SittingsFolder.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>

namespace tirvald {
namespace {

using test::TempDir;
using test::WriteFileText;

// Every source of the folder in the order it counts: the command line's, the environment's, the
// system's configuration, the user's own.
TEST(SittingsFolderChoiceTest, TheFirstSourceThatNamesAFolderCounts) {
    TempDir dir;
    const auto config = dir.Path() / "tirvald.conf";
    WriteFileText(config, "# the lab's share\nsittings = /srv/lab/sittings \n");
    const auto noConfig = dir.Path() / "missing.conf";
    struct Case {
        const char* name;
        const char* option;
        const char* environment;
        bool configured;
        const char* chosen;
    };
    const std::array cases{
        Case{"option over all", "/opt/dir", "/env/dir", true, "/opt/dir"},
        Case{"environment over the config", "", "/env/dir", true, "/env/dir"},
        Case{"an empty variable counts as unset", "", "", true, "/srv/lab/sittings"},
        Case{"config over the user's folder", "", nullptr, true, "/srv/lab/sittings"},
        Case{"the user's folder last", "", nullptr, false, "/home/u/sittings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseSittingsFolder(c.option, c.environment, c.configured ? config : noConfig, "/home/u/sittings"),
                  std::filesystem::path(c.chosen));
    }
}

TEST(SittingsFolderChoiceTest, ReadsTheSittingsLineOfAConfiguration) {
    struct Case {
        const char* text;
        const char* folder; // "" for none
    };
    const std::array cases{
        Case{"sittings=/a", "/a"},
        Case{"  sittings\t=  /a b  \r\n", "/a b"},
        Case{"# sittings = /a\n; sittings = /b\n", ""},
        Case{"sittings =\n", ""},
        Case{"sittingsfolder = /a\nsitting = /b\n", ""},
        Case{"sittings = /a\nsittings = /b", "/b"},
        Case{"other = 1\nsittings = /a=b\n", "/a=b"},
        Case{"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SittingsFolderInConfig(c.text).value_or(""), std::filesystem::path(c.folder));
    }
}

// A configuration that is not a regular file, or too large for one, names nothing.
TEST(SittingsFolderChoiceTest, AConfigurationThatIsNoFileIsPassedOver) {
    TempDir dir;
    const auto folderInstead = dir.Path() / "tirvald.conf";
    std::filesystem::create_directory(folderInstead);
    EXPECT_EQ(ChooseSittingsFolder("", nullptr, folderInstead, "/home/u"), std::filesystem::path("/home/u"));
    const auto huge = dir.Path() / "huge.conf";
    WriteFileText(huge, "sittings = /a\n" + std::string(100 * 1024, '#'));
    EXPECT_EQ(ChooseSittingsFolder("", nullptr, huge, "/home/u"), std::filesystem::path("/home/u"));
}

// A local disk honours locks and folder syncs, and the probe leaves nothing behind; a folder where no
// file can be made tells nothing rather than a lack.
TEST(FileSystemProbeTest, ALocalFolderHonoursLocksAndSyncsAndKeepsNoProbe) {
    TempDir dir;
    const std::optional<SittingsFolderAbilities> abilities = ProbeSittingsFolder(dir.Path());
    ASSERT_TRUE(abilities.has_value());
    EXPECT_EQ(abilities->locks, LockReach::Honoured);
    EXPECT_TRUE(abilities->folderSync);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_FALSE(ProbeSittingsFolder(dir.Path() / "missing").has_value());
}

// The folder's clock is the one a journal written now is stamped with.
TEST(FileSystemProbeTest, TheFolderClockIsTheStampOfAFileWrittenNow) {
    TempDir dir;
    const auto before = std::filesystem::file_time_type::clock::now();
    const auto now = FolderClockNow(dir.Path());
    ASSERT_TRUE(now.has_value());
    WriteFileText(dir.Path() / "journal", "x");
    const auto written = std::filesystem::last_write_time(dir.Path() / "journal");
    EXPECT_LE(*now, written);
    // A file system stamps in steps of its own (up to 2 s on FAT): the clock is that close to ours.
    EXPECT_LT(std::chrono::abs(*now - before), std::chrono::seconds(3));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    EXPECT_FALSE(FolderClockNow(dir.Path() / "missing").has_value());
}

} // namespace
} // namespace tirvald
