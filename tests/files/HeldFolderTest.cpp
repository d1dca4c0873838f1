// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemFiles.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace tirvald {
namespace {

using system_files::HeldFolder;
using test::TempDir;
using test::WriteFileText;

// A file opened through a held folder is the one its whole path names, however the folder is spelled;
// a path that merely begins with the folder's name, or lies elsewhere, is not taken for one below it.
TEST(HeldFolderTest, OpensTheFileTheWholePathNames) {
    const TempDir root;
    // Cut after "a", the path of abc/file would name a/c/file.
    std::filesystem::create_directories(root / "a" / "c");
    std::filesystem::create_directory(root / "abc");
    WriteFileText(root / "a" / "file", "below");
    WriteFileText(root / "a" / "c" / "file", "deeper");
    WriteFileText(root / "abc" / "file", "beside");
    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::filesystem::path path;
        const char* bytes; // none when it is not to open
    };
    const std::array cases{
        Case{"below", root / "a", root / "a" / "file", "below"},
        Case{"two folders below", root.Path(), root / "a" / "file", "below"},
        Case{"the folder spelled with a separator at its end", root / "a" / "", root / "a" / "file", "below"},
        Case{"beside, its folder's name beginning as the held one's", root / "a", root / "abc" / "file", "beside"},
        Case{"elsewhere", root / "abc", root / "a" / "file", "below"},
        Case{"the held folder missing", root / "missing", root / "a" / "file", "below"},
        Case{"no such file", root / "a", root / "a" / "none", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HeldFolder folder(c.folder);
        const system_files::Handle file(folder.OpenForReading(c.path, system_files::ReadSharing::AllowWriters));
        ASSERT_EQ(file.IsOpen(), c.bytes != nullptr);
        if (c.bytes != nullptr) {
            std::string bytes(16, '\0');
            bytes.resize(static_cast<std::size_t>(system_files::ReadAt(file.Get(), bytes.data(), bytes.size(), 0)));
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

} // namespace
} // namespace tirvald
