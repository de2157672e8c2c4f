// The backup batch files for real: what tvback.bat and tvappbk.bat write, imported again with
// regedit after the keys were deleted, gives back every key and value they saved.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "backup/backup_batch.h"
#include "backup/backup_names.h"
#include "backup/backup_run.h"
#include "base/text.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/memory/memory_text_compare.h"
#include "platform/regfile/reg_file.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "support/recording_main_view.h"
#include "support/scripted_prompter.h"
#include "win/support/win_process.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

using test::RunAndWait;

// Runs the system's regedit silently on the file and waits for it. The tests expect exit code 0.
long ImportWithRegedit(const std::wstring& file) { return RunAndWait(L"regedit.exe /s \"" + file + L"\""); }

// Every key below and including path, with its values in order, by path relative to it.
using Tree = std::map<std::wstring, std::vector<std::pair<std::wstring, RegValue>>>;

// Depth-first walk. A key that cannot be opened adds nothing; otherwise its values are stored
// under its relative path, so the root is "" and a child is "\shell".
void ReadTree(Registry& registry, Hive hive, const std::wstring& path, const std::wstring& relative, Tree& tree) {
  RegKey key = registry.OpenRead(hive, path);
  if (!key) return;
  tree[relative] = key.Values();
  for (const std::wstring& name : key.SubkeyNames()) {
    ReadTree(registry, hive, path + L"\\" + name, relative + L"\\" + name, tree);
  }
}

Tree ReadTree(Registry& registry, Hive hive, const std::wstring& path) {
  Tree tree;
  ReadTree(registry, hive, path, L"", tree);
  return tree;
}

// Entries of %TEMP% whose names begin with prefix: the batch files' working folders.
std::vector<std::wstring> TempEntries(const std::wstring& prefix) {
  // The buffer size given to GetTempPathW is MAX_PATH + 1. The returned path ends with a
  // backslash, so the prefix is appended directly.
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((std::wstring(temp) + prefix + L"*").c_str(), &found);
  // No match gives INVALID_HANDLE_VALUE, and an empty list is returned.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// UTF-16LE behind the FF FE byte-order mark, the layout the seed files are written in.
std::vector<std::uint8_t> Utf16File(std::wstring_view text) {
  std::vector<std::uint8_t> bytes{0xFF, 0xFE};
  const std::vector<std::uint8_t> body = ToUtf16Le(text);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Keys created for one test and deleted again at its end, whatever happens.
class KeyCleanup {
 public:
  explicit KeyCleanup(Registry& registry) : registry_(registry) {}
  ~KeyCleanup() {
    // Results are ignored, so every registered key is tried even if one deletion fails.
    for (const auto& [hive, path] : keys_) (void)registry_.DeleteTree(hive, path);
  }
  KeyCleanup(const KeyCleanup&) = delete;
  KeyCleanup& operator=(const KeyCleanup&) = delete;
  void Add(Hive hive, std::wstring path) { keys_.emplace_back(hive, std::move(path)); }

 private:
  Registry& registry_;
  std::vector<std::pair<Hive, std::wstring>> keys_;
};

class BackupBatchTest : public ::testing::Test {
 protected:
  // The folder name mixes Japanese text with &, ^, !, spaces and parentheses, which cmd.exe treats
  // specially, so the batch files are run against such paths.
  BackupBatchTest() { settings.backupFolder = folder / L"バックアップ & (先) ^ !x!"; }

  // Writes .reg text with the system's regedit, as an installer would have.
  void Seed(std::wstring_view text) {
    // Seeding goes through the system's regedit instead of the Registry port, and the seed file is
    // removed afterwards.
    const std::wstring file = folder / L"seed.reg";
    ASSERT_TRUE(system.WriteFile(file, Utf16File(text)));
    ASSERT_EQ(ImportWithRegedit(file), 0);
    ASSERT_TRUE(system.DeleteFile(file));
  }

  Win32Registry registry;
  Win32System system;
  ScriptedPrompter prompter;
  MemoryTextCompare text;
  RecordingMainView view;
  MemoryIconList icons;
  AssociationList rows;
  Settings settings;
  // A real Win32 registry and system, with fakes for the rest. Members are built in declaration
  // order, so ctx comes after what it refers to. cleanup is destroyed first, deleting the test
  // keys while registry still exists.
  AppContext ctx{registry, system, prompter, text, view, icons, rows, settings};
  test::ScratchFolder folder;
  KeyCleanup cleanup{registry};
};

TEST_F(BackupBatchTest, RowBackupRestoresEveryKeyOfBothHives) {
  const std::wstring ext = L"." + test::UniqueName(L"tvbk");
  // A file type whose name holds what cmd.exe treats specially outside double quotes.
  const std::wstring type = test::UniqueName(L"tvbk") + L" & ^ !x! (type)";
  const std::wstring fileExts = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + ext;
  // Each root is handed to cleanup before seeding, so the keys are deleted even when an assertion
  // ends the test early.
  const std::vector<std::pair<Hive, std::wstring>> keys = {
      {Hive::CurrentUser, fileExts},
      {Hive::CurrentUser, L"Software\\Classes\\" + ext},
      {Hive::LocalMachine, L"Software\\Classes\\" + ext},
      {Hive::CurrentUser, L"Software\\Classes\\" + type},
      {Hive::LocalMachine, L"Software\\Classes\\" + type},
  };
  for (const auto& [hive, path] : keys) cleanup.Add(hive, path);
  // The seed covers non-ASCII key names and data, a quoted command line and value types from
  // string and dword to hex, hex(2) and hex(7).
  Seed(L"Windows Registry Editor Version 5.00\r\n\r\n"
       L"[HKEY_CURRENT_USER\\" + fileExts + L"\\OpenWithList]\r\n"
       L"\"a\"=\"メモ帳.exe\"\r\n\"MRUList\"=\"a\"\r\n\r\n"
       L"[HKEY_CURRENT_USER\\Software\\Classes\\" + ext + L"]\r\n"
       L"@=\"" + type + L"\"\r\n\"説明\"=\"日本語の値 ①\"\r\n\r\n"
       L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + ext + L"]\r\n"
       L"@=\"" + type + L"\"\r\n\"Content Type\"=\"text/plain\"\r\n\r\n"
       L"[HKEY_CURRENT_USER\\Software\\Classes\\" + type + L"\\shell\\開く\\command]\r\n"
       L"@=\"\\\"C:\\\\Program Files\\\\App\\\\app.exe\\\" \\\"%1\\\"\"\r\n\r\n"
       L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"]\r\n"
       L"@=\"機械の種類\"\r\n"
       L"\"Flags\"=dword:00010000\r\n"
       L"\"Bytes\"=hex:00,01,fe,ff\r\n"
       L"\"Icon\"=hex(2):25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,25,00,00,00\r\n"
       L"\"List\"=hex(7):61,00,00,00,42,30,00,00,00,00\r\n\r\n"
       L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"\\DefaultIcon]\r\n"
       L"@=\"app.exe,0\"\r\n\r\n");
  // Snapshots each tree before the backup; an empty tree means seeding did not create it.
  std::vector<Tree> before;
  for (const auto& [hive, path] : keys) {
    before.push_back(ReadTree(registry, hive, path));
    ASSERT_FALSE(before.back().empty()) << ToUtf8(path);
  }
  // The tvback. entries already in %TEMP% are listed first, so only entries made by this run count
  // as left behind.
  const std::vector<std::wstring> tempBefore = TempEntries(L"tvback.");

  BackupDialogState dialog;
  // No box is expected: the row is backed up without asking or reporting anything.
  ASSERT_TRUE(BackupRow(ctx, dialog, ext, type));
  EXPECT_TRUE(prompter.Boxes().empty());

  const std::wstring file = settings.backupFolder + L"\\" + BackupFileName(ext, type);
  const auto bytes = system.ReadFile(file);
  ASSERT_TRUE(bytes.has_value()) << ToUtf8(file);
  ASSERT_GE(bytes->size(), 2u);
  EXPECT_EQ((*bytes)[0], 0xFF);
  EXPECT_EQ((*bytes)[1], 0xFE);
  const std::wstring content = FromUtf16Le(bytes->data() + 2, bytes->size() - 2);
  EXPECT_EQ(content.find(L"Windows Registry Editor Version 5.00\r\n\r\n["), 0u);
  // A search starting at position 1 must find no second header anywhere in the file.
  EXPECT_EQ(content.find(L"Windows Registry Editor", 1), std::wstring::npos) << "a second header";
  RegFile parsed;
  // The whole file must also parse with the program's own parser.
  const RegFileStatus status = ParseRegFile(*bytes, parsed);
  ASSERT_TRUE(status.ok()) << "line " << status.line << ": " << ToUtf8(status.reason);
  EXPECT_EQ(TempEntries(L"tvback."), tempBefore) << "a working folder was left behind";

  // Every key is deleted and only the one backup file is imported, so every key of both hives must
  // come back from it.
  for (const auto& [hive, path] : keys) ASSERT_TRUE(registry.DeleteTree(hive, path).ok()) << ToUtf8(path);
  ASSERT_EQ(ImportWithRegedit(file), 0);

  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(ToUtf8(keys[i].second));
    // Each tree must equal its snapshot, value order included.
    EXPECT_EQ(ReadTree(registry, keys[i].first, keys[i].second), before[i]);
  }
}

TEST_F(BackupBatchTest, RowWithoutKeysGivesAFileThatChangesNothing) {
  BackupDialogState dialog;
  const std::wstring ext = L"." + test::UniqueName(L"tvnone");
  ASSERT_TRUE(BackupRow(ctx, dialog, ext, L""));
  const auto bytes = system.ReadFile(settings.backupFolder + L"\\" + BackupFileName(ext, L""));
  ASSERT_TRUE(bytes.has_value());
  RegFile parsed;
  ASSERT_TRUE(ParseRegFile(*bytes, parsed).ok());
  // A row whose keys do not exist still gives a file that parses, with no key blocks, so importing
  // it changes nothing.
  EXPECT_TRUE(parsed.keys.empty());
}

TEST_F(BackupBatchTest, ApplicationListBackupRestoresBothHives) {
  const std::wstring exe = test::UniqueName(L"tvapp") + L" & ^ !x!.exe";
  const std::wstring user = L"Software\\Classes\\Applications\\" + exe;
  const std::wstring machine = L"Software\\Classes\\Applications\\機械" + exe;
  cleanup.Add(Hive::CurrentUser, user);
  cleanup.Add(Hive::LocalMachine, machine);
  Seed(L"Windows Registry Editor Version 5.00\r\n\r\n"
       L"[HKEY_CURRENT_USER\\" + user + L"\\shell\\open\\command]\r\n"
       L"@=\"\\\"C:\\\\ツール\\\\app.exe\\\" \\\"%1\\\"\"\r\n\r\n"
       L"[HKEY_CURRENT_USER\\" + user + L"\\SupportedTypes]\r\n\".txt\"=\"\"\r\n\r\n"
       L"[HKEY_LOCAL_MACHINE\\" + machine + L"]\r\n\"FriendlyAppName\"=\"日本語のアプリ\"\r\n"
       L"\"NoOpenWith\"=hex:\r\n\r\n");
  const Tree userBefore = ReadTree(registry, Hive::CurrentUser, user);
  const Tree machineBefore = ReadTree(registry, Hive::LocalMachine, machine);
  // The user tree has five keys: the root, shell, shell\open, shell\open\command and
  // SupportedTypes. The machine tree has only its root.
  ASSERT_EQ(userBefore.size(), 5u);
  ASSERT_EQ(machineBefore.size(), 1u);
  const std::vector<std::wstring> tempBefore = TempEntries(L"tvappbk.");

  // The backup folder does not exist yet, so it is created before the batch runs.
  ASSERT_TRUE(system.CreateDirectories(settings.backupFolder));
  // The application list batch takes only the target folder and writes one file per hive into it.
  ASSERT_TRUE(RunBackupBatch(ctx, BackupBatch::ApplicationList, QuoteArguments({settings.backupFolder}), 0));
  const std::wstring userFile = settings.backupFolder + L"\\Applications+HKCU.reg";
  const std::wstring machineFile = settings.backupFolder + L"\\Applications+HKLM.reg";
  ASSERT_TRUE(system.FileExists(userFile));
  ASSERT_TRUE(system.FileExists(machineFile));
  EXPECT_EQ(TempEntries(L"tvappbk."), tempBefore) << "a working folder was left behind";

  ASSERT_TRUE(registry.DeleteTree(Hive::CurrentUser, user).ok());
  ASSERT_TRUE(registry.DeleteTree(Hive::LocalMachine, machine).ok());
  ASSERT_EQ(ImportWithRegedit(userFile), 0);
  ASSERT_EQ(ImportWithRegedit(machineFile), 0);
  EXPECT_EQ(ReadTree(registry, Hive::CurrentUser, user), userBefore);
  EXPECT_EQ(ReadTree(registry, Hive::LocalMachine, machine), machineBefore);
}

TEST_F(BackupBatchTest, FailuresGiveANonZeroStatusAndWriteNothing) {
  // Runs the rows batch directly with each argument list. Bad or missing arguments give status 1
  // and a missing key gives 2; in both cases the named file must not appear.
  const std::wstring batch = BackupCommandLine(system, BackupBatch::Rows, L"");
  const std::wstring target = folder.path();
  const std::wstring missingKey = L"HKCU\\Software\\Classes\\" + test::UniqueName(L"tvmissing");
  const std::vector<std::wstring> tempBefore = TempEntries(L"tvback.");
  struct Case {
    const char* name;
    std::vector<std::wstring> arguments;
    long status;
    const wchar_t* file;  // must not appear
  };
  // In the key case HKCU\Software exists but the second key does not, and no missing.reg may be
  // left. In the stream case a.reg itself must not be created.
  const Case cases[] = {
      {"no arguments", {}, 1, nullptr},
      {"no such folder", {folder / L"missing", L"a.reg"}, 1, nullptr},
      {"a key that does not exist", {target, L"missing.reg", L"HKCU\\Software", missingKey}, 2, L"missing.reg"},
      {"a name with a path", {target, L"..\\escape.reg"}, 1, nullptr},
      {"a name with a stream", {target, L"a.reg:stream"}, 1, L"a.reg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunAndWait(batch + QuoteArguments(c.arguments)), c.status);
    if (c.file) {
      EXPECT_FALSE(system.FileExists(folder / c.file));
    }
  }
  // The path-name case must not have written escape.reg into the parent of the scratch folder.
  EXPECT_FALSE(system.FileExists(folder / L"..\\escape.reg"));
  EXPECT_EQ(TempEntries(L"tvback."), tempBefore) << "a working folder was left behind";

  const std::wstring appBatch = BackupCommandLine(system, BackupBatch::ApplicationList, L"");
  // The application list batch also gives 1, both for a missing folder and for no arguments at
  // all.
  EXPECT_EQ(RunAndWait(appBatch + QuoteArguments({folder / L"missing"})), 1);
  EXPECT_EQ(RunAndWait(appBatch), 1);
}

}  // namespace
}  // namespace tavrel
