/*
 * Checks the DataFiles helpers on real files in a temporary folder: whole-file replacement through
 * a ".tmp" neighbour, a failed write, line appending and path lookup.
 */
#include "services/DataFiles.h"

#include "platform/base/Context.h"
#include "platform/base/Log.h"

#include "services/TempFolder.h"

#include <gtest/gtest.h>

TEST(DataFiles, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind)
{
    TempFolder folder("bp_datafiles");
    const std::string path = folder.File("sub/record.json");
    ASSERT_TRUE(DataFiles::WriteAtomically(path, "a long first version of the record"));
    // Shorter than the first text, so any remainder of the old contents would show up in the
    // comparison.
    ASSERT_TRUE(DataFiles::WriteAtomically(path, "second"));
    EXPECT_EQ(DataFiles::ReadAll(path), "second");
    EXPECT_FALSE(folder.Exists("sub/record.json.tmp"));
}

TEST(DataFiles, AWriteThatCannotHappenLeavesTheOldContentsAndSaysWhy)
{
    TempFolder folder("bp_datafiles");
    const std::string path = folder.File("record.json");
    ASSERT_TRUE(DataFiles::WriteAtomically(path, "old"));
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directories(folder.File("record.json.tmp"));
    // The failure must come before the target is touched, which is why "old" can still be read
    // afterwards.
    EXPECT_FALSE(DataFiles::WriteAtomically(path, "new"));
    EXPECT_EQ(DataFiles::ReadAll(path), "old");
    EXPECT_TRUE(Log::Contains("DataFiles: cannot"));
}

TEST(DataFiles, LinesAreAppendedAndPathsAreInTheDataFolderOrNowhere)
{
    // No data folder is set yet, so the path is empty; this check has to stay above SetDataFolder.
    EXPECT_EQ(DataFiles::PathOf("x.txt"), "");
    TempFolder folder("bp_datafiles");
    Context::Current().SetDataFolder(folder.Path().string());
    const std::string path = DataFiles::PathOf("x.txt");
    EXPECT_EQ(path, folder.File("x.txt"));
    ASSERT_TRUE(DataFiles::AppendLine(path, "one"));
    ASSERT_TRUE(DataFiles::AppendLine(path, "two"));
    EXPECT_EQ(folder.Read("x.txt"), "one\ntwo\n");
}
