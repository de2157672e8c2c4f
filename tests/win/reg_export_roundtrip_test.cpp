// The .reg reader and writer against what the system's regedit.exe exports: a whole
// machine classes hive read, written back and read again gives the same tree.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/regfile/reg_file.h"
#include "win/support/win_process.h"

namespace tavrel {
namespace {

using test::RunAndWait;

std::wstring TempFilePath(const wchar_t* name) {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH) return name;
  return std::wstring(folder) + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L".reg";
}

std::vector<std::uint8_t> ReadAll(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(RegExportRoundTrip, MachineClassesExportReadsWritesAndReadsBackTheSame) {
  const std::wstring file = TempFilePath(L"tavrel-classes-export");
  DeleteFileW(file.c_str());
  ASSERT_EQ(RunAndWait(L"regedit.exe /e \"" + file + L"\" \"HKEY_LOCAL_MACHINE\\Software\\Classes\""), 0);
  const std::vector<std::uint8_t> exported = ReadAll(file);
  DeleteFileW(file.c_str());
  ASSERT_GT(exported.size(), 1000u);

  RegFile first;
  const RegFileStatus read = ParseRegFile(exported, first);
  ASSERT_TRUE(read.ok()) << "line " << read.line << ": " << ToUtf8(read.reason);
  ASSERT_GT(first.keys.size(), 100u);
  EXPECT_EQ(first.keys.front().hive, Hive::LocalMachine);
  EXPECT_TRUE(EqualsIgnoreCase(first.keys.front().path, L"Software\\Classes"));

  const std::vector<std::uint8_t> written = WriteRegFile(first);
  RegFile second;
  const RegFileStatus reread = ParseRegFile(written, second);
  ASSERT_TRUE(reread.ok()) << "line " << reread.line << ": " << ToUtf8(reread.reason);
  ASSERT_EQ(second.keys.size(), first.keys.size());
  for (std::size_t i = 0; i < first.keys.size(); ++i) {
    ASSERT_EQ(second.keys[i], first.keys[i]) << ToUtf8(first.keys[i].FullPath());
  }
  // The writer uses regedit's own form, so the export comes back byte for byte (a
  // malformed REG_SZ, which regedit writes as text and we as hex(1):, would differ).
  EXPECT_TRUE(written == exported);
}

}  // namespace
}  // namespace tavrel
