/*
 * Tests MemorySystem's file store. Paths compare ignoring case and accept either separator,
 * doubled separators, "." and "..". The tests cover creating folders, writing and replacing files,
 * deleting, injected failures, and UNC share roots.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/memory/memory_system.h"

namespace tavrel {
namespace {

TEST(MemoryFiles, PathsCompareIgnoringCaseWithEitherSeparator) {
  MemorySystem sys;
  ASSERT_TRUE(sys.CreateDirectories(L"C:\\Users\\user\\Documents\\Tavrel"));
  ASSERT_TRUE(sys.WriteFile(L"C:\\Users\\user\\Documents\\Tavrel\\tmp.reg", {1, 2}));
  EXPECT_TRUE(sys.FileExists(L"c:/users/USER/documents//tavrel/TMP.REG"));
  EXPECT_TRUE(sys.FileExists(L"C:\\Users\\user\\Documents\\x\\..\\Tavrel\\.\\tmp.reg"));
  EXPECT_TRUE(sys.DirectoryExists(L"c:\\USERS\\user\\documents\\tavrel\\"));
  EXPECT_FALSE(sys.DirectoryExists(L"C:\\Users\\user\\Documents\\Tavrel\\tmp.reg"));
  EXPECT_FALSE(sys.FileExists(L"C:\\Users\\user\\Documents\\Tavrel"));
  EXPECT_EQ(sys.ReadFile(L"C:/USERS/user/Documents/Tavrel/tmp.reg"), (std::vector<std::uint8_t>{1, 2}));
  // Only the three FileExists calls are counted; DirectoryExists and ReadFile are not.
  EXPECT_EQ(sys.FileExistsCalls(), 3);
}

TEST(MemoryFiles, CreateDirectoriesMakesEveryMissingParent) {
  MemorySystem sys;
  EXPECT_TRUE(sys.DirectoryExists(L"C:\\"));
  EXPECT_FALSE(sys.DirectoryExists(L"D:\\a"));
  ASSERT_TRUE(sys.CreateDirectories(L"D:\\a\\b\\c"));
  EXPECT_TRUE(sys.DirectoryExists(L"D:\\a"));
  EXPECT_TRUE(sys.DirectoryExists(L"D:\\a\\b"));
  // Creating folders that already exist still returns true.
  EXPECT_TRUE(sys.CreateDirectories(L"d:\\A\\b\\c"));  // existing: fine
}

TEST(MemoryFiles, WritingNeedsTheFolderAndReplacesTheFile) {
  MemorySystem sys;
  // WriteFile does not create missing parent folders.
  EXPECT_FALSE(sys.WriteFile(L"C:\\missing\\f.txt", {1}));
  sys.AddDirectory(L"C:\\data");
  ASSERT_TRUE(sys.WriteFile(L"C:\\data\\f.txt", {1, 2, 3}));
  ASSERT_TRUE(sys.WriteFile(L"C:\\DATA\\F.TXT", {4}));
  EXPECT_EQ(sys.ReadFile(L"C:\\data\\f.txt"), (std::vector<std::uint8_t>{4}));
  // A write under different case replaces the contents but keeps the first stored spelling of the
  // path.
  const auto paths = sys.Files().FilePaths();  // the name keeps its first spelling
  EXPECT_NE(std::find(paths.begin(), paths.end(), L"C:\\data\\f.txt"), paths.end());
  EXPECT_FALSE(sys.WriteFile(L"C:\\data", {1}));                   // a folder
  EXPECT_FALSE(sys.ReadFile(L"C:\\data\\other.txt").has_value());
}

TEST(MemoryFiles, DeleteRemovesOnlyExistingFiles) {
  MemorySystem sys;
  sys.AddFile(L"C:\\d\\f.txt");
  // DeleteFile refuses folders, and it returns false for a file that is already gone.
  EXPECT_FALSE(sys.DeleteFile(L"C:\\d"));
  EXPECT_TRUE(sys.DeleteFile(L"c:\\D\\F.txt"));
  EXPECT_FALSE(sys.FileExists(L"C:\\d\\f.txt"));
  EXPECT_FALSE(sys.DeleteFile(L"C:\\d\\f.txt"));
}

TEST(MemoryFiles, InjectedFaults) {
  MemorySystem sys;
  sys.FailCreateDirectory(L"C:\\locked");
  // A blocked folder stops everything below it. Matching is by whole path component, so
  // "lockedness" is unaffected.
  EXPECT_FALSE(sys.CreateDirectories(L"C:\\locked\\sub\\deeper"));
  EXPECT_FALSE(sys.DirectoryExists(L"C:\\locked"));
  EXPECT_TRUE(sys.CreateDirectories(L"C:\\lockedness"));  // a sibling with a longer name is fine

  sys.FailCreateDirectory(L"C:\\a\\b");
  EXPECT_FALSE(sys.CreateDirectories(L"C:\\a\\b\\c"));
  // Parents made before the blocked folder stay in place.
  EXPECT_TRUE(sys.DirectoryExists(L"C:\\a"));  // made before the failure, as on Windows

  sys.AddFile(L"C:\\ro\\f.txt", {7});
  // Fault paths match regardless of case. The failed write leaves the old byte 7 in place.
  sys.FailWrite(L"C:\\RO\\F.TXT");
  sys.FailDelete(L"C:\\ro\\f.txt");
  EXPECT_FALSE(sys.WriteFile(L"C:\\ro\\f.txt", {8}));
  EXPECT_FALSE(sys.DeleteFile(L"C:\\ro\\f.txt"));
  EXPECT_EQ(sys.ReadFile(L"C:\\ro\\f.txt"), (std::vector<std::uint8_t>{7}));

  sys.AddFile(L"C:\\plain");
  EXPECT_FALSE(sys.CreateDirectories(L"C:\\plain\\sub"));  // a part is a file
}

TEST(MemoryFiles, ShareRootsAlwaysExist) {
  MemorySystem sys;
  // A \\server\share root exists without being created.
  EXPECT_TRUE(sys.DirectoryExists(L"\\\\server\\share"));
  ASSERT_TRUE(sys.CreateDirectories(L"\\\\server\\share\\backup"));
  EXPECT_TRUE(sys.WriteFile(L"\\\\SERVER\\share\\backup\\x.reg", {1}));
  EXPECT_TRUE(sys.FileExists(L"//server/share/backup/x.reg"));
}

}  // namespace
}  // namespace tavrel
