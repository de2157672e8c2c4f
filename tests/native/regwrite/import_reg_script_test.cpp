/*
 * Tests ImportRegScript and ReportUpdateFailure on TestPlatform, which simulates the file system,
 * elevation, regedit runs, message boxes and a clock over a MemoryRegistry. A successful import
 * writes the script as tmp.reg in the backup folder and asks for regedit /s with the runas verb,
 * owned by the dialog. It waits while processing messages, then deletes the script and closes the
 * process handle. Each failure shows one box owned by the dialog and stops the later steps. Text
 * with line breaks or NUL is refused before any folder or file is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "regwrite/import_reg_script.h"
#include "regwrite/update_failure.h"
#include "support/test_platform.h"

namespace tavrel {
namespace {

// The owner handle that every request and box must carry.
constexpr WindowHandle kDialog = 0x20020;
const std::wstring kFolder = L"C:\\Users\\user\\Documents\\Tavrel";
// The script path expected when a test leaves the backup folder setting as TestPlatform sets it.
const std::wstring kScriptPath = kFolder + L"\\tmp.reg";

RegScript SmallScript() {
  RegScript script;
  script.AddKey(L".tvr").AddDefaultValue(L"tvrfile");
  return script;
}

// Checks the classic error box that import failures use: error icon, empty caption, OK and Help
// with help context 74, owned by the dialog.
void ExpectImportErrorBox(const MessageBoxSpec& box, const std::wstring& text) {
  EXPECT_EQ(box.style, BoxStyle::Classic);
  EXPECT_EQ(box.icon, BoxIcon::Error);
  EXPECT_EQ(box.caption, L"");
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.buttons, (std::vector<BoxButton>{BoxButton::Ok, BoxButton::Help}));
  EXPECT_EQ(box.helpContext, 74);
  EXPECT_EQ(box.owner, kDialog);
}

TEST(ImportRegScript, RegeditImportsEveryLineKindAndTheScriptIsRemoved) {
  TestPlatform t;
  // The machine classes that the script changes, deletes from, or leaves alone.
  t.LoadReg(LR"([HKEY_LOCAL_MACHINE\Software\Classes\tvrfile]
@="old"
"FriendlyTypeName"="@shell32.dll,-1"
[HKEY_LOCAL_MACHINE\Software\Classes\tvrfile\shell\edit\command]
@="edit.exe"
[HKEY_LOCAL_MACHINE\Software\Classes\Applications\app.exe\shell\open\command]
@="app.exe"
)");
  RegScript script;
  // One of each script line kind. The key paths are relative to the classes root, and the checks
  // below find the results under LocalMachine Software\\Classes.
  script.AddDeleteKey(L"tvrfile\\shell\\edit")
      .AddKey(L"tvrfile")
      .AddDefaultValue(L"Tavrel \"test\" file")
      .AddDeleteValue(L"FriendlyTypeName")
      .AddKey(L"tvrfile\\shell\\open\\command")
      .AddDefaultValue(LR"("C:\Program Files\App\app.exe" "%1")")
      .AddKey(L".tvr")
      .AddDefaultValue(L"")
      .AddDeleteClassesRootKey(L"Applications\\app.exe");

  EXPECT_TRUE(ImportRegScript(t.ctx, script, kDialog));

  ASSERT_EQ(t.system.ShellExecuteRequests().size(), 1u);
  const ShellExecuteRequest& request = t.system.ShellExecuteRequests()[0];
  // The launch request is compared field by field: the mask as a whole number, the dialog as
  // owner, runas, regedit.exe, /s with the quoted script path, and a show value of 1.
  EXPECT_EQ(request.mask, 0x4540u);
  EXPECT_EQ(request.owner, kDialog);
  EXPECT_EQ(request.verb, L"runas");
  EXPECT_EQ(request.file, L"regedit.exe");
  EXPECT_EQ(request.parameters, L"/s \"" + kScriptPath + L"\"");
  EXPECT_EQ(request.show, 1);
  ASSERT_EQ(t.system.RegeditRuns().size(), 1u);
  ASSERT_EQ(t.system.RegeditRuns()[0].imports.size(), 1u);
  // The simulated regedit run must have applied the script; if it did not, its error text is
  // printed.
  EXPECT_TRUE(t.system.RegeditRuns()[0].imports[0].applied) << ToUtf8(t.system.RegeditRuns()[0].imports[0].error);

  auto machine = [&](std::wstring_view path) { return t.registry.OpenRead(Hive::LocalMachine, JoinKeyPath(L"Software\\Classes", path)); };
  EXPECT_FALSE(t.registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\tvrfile\\shell\\edit"));
  EXPECT_EQ(machine(L"tvrfile").DefaultText(), L"Tavrel \"test\" file");
  EXPECT_FALSE(machine(L"tvrfile").GetValue(L"FriendlyTypeName"));
  EXPECT_EQ(machine(L"tvrfile\\shell\\open\\command").DefaultText(), LR"("C:\Program Files\App\app.exe" "%1")");
  ASSERT_TRUE(machine(L".tvr"));
  // The empty default must exist as a value, not just read as empty because it is missing.
  ASSERT_TRUE(machine(L".tvr").GetValue(L""));
  EXPECT_EQ(machine(L".tvr").DefaultText(), L"");
  EXPECT_FALSE(t.registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\Applications\\app.exe"));

  // On success the script file is deleted, the process handle is closed and no box is shown.
  EXPECT_FALSE(t.system.FileExists(kScriptPath));
  EXPECT_EQ(t.system.OpenProcessHandles(), 0);
  EXPECT_TRUE(t.prompter.Boxes().empty());
}

TEST(ImportRegScript, CreatesAMissingBackupFolderWithItsParents) {
  struct Case {
    std::wstring folder, scriptPath;
  };
  // A missing folder several levels deep is made together with all its parents. At a drive root
  // the script path has a single backslash: D:\\tmp.reg.
  const Case cases[] = {
      {L"D:\\backup\\tavrel\\registry\\scripts", L"D:\\backup\\tavrel\\registry\\scripts\\tmp.reg"},
      {L"D:\\", L"D:\\tmp.reg"},
  };
  for (const auto& c : cases) {
    TestPlatform t;
    t.settings.backupFolder = c.folder;
    EXPECT_TRUE(ImportRegScript(t.ctx, SmallScript(), kDialog));
    EXPECT_TRUE(t.system.DirectoryExists(c.folder));
    ASSERT_EQ(t.system.ShellExecuteRequests().size(), 1u);
    EXPECT_EQ(t.system.ShellExecuteRequests()[0].parameters, L"/s \"" + c.scriptPath + L"\"");
    EXPECT_EQ(t.registry.OpenRead(Hive::LocalMachine, L"Software\\Classes\\.tvr").DefaultText(), L"tvrfile");
  }
}

TEST(ImportRegScript, FolderThatCannotBeMadeShowsTheFolderBoxAndWritesNothing) {
  TestPlatform t;
  t.settings.backupFolder = L"D:\\locked\\Tavrel";
  // Making the parent D:\\locked fails, so the backup folder cannot be made, and the import stops
  // before it writes the script or launches regedit.
  t.system.FailCreateDirectory(L"D:\\locked");
  t.prompter.ExpectBox();

  EXPECT_FALSE(ImportRegScript(t.ctx, SmallScript(), kDialog));

  ASSERT_EQ(t.prompter.Boxes().size(), 1u);
  ExpectImportErrorBox(t.prompter.LastBox(), L"D:\\locked\\Tavrel フォルダが作れません.");
  EXPECT_FALSE(t.system.DirectoryExists(L"D:\\locked\\Tavrel"));
  EXPECT_FALSE(t.system.FileExists(L"D:\\locked\\Tavrel\\tmp.reg"));
  EXPECT_TRUE(t.system.ShellExecuteRequests().empty());
}

TEST(ImportRegScript, ScriptThatCannotBeWrittenIsNotImported) {
  TestPlatform t;
  // A script left by an earlier import whose elevation was declined must not run now.
  t.system.AddFile(kScriptPath, {0xFF, 0xFE});
  // Writing over the old file fails, so the box names the file and regedit is never asked for.
  t.system.FailWrite(kScriptPath);
  t.prompter.ExpectBox();

  EXPECT_FALSE(ImportRegScript(t.ctx, SmallScript(), kDialog));

  ExpectImportErrorBox(t.prompter.LastBox(), kScriptPath + L" ファイルが作れません.");
  EXPECT_TRUE(t.system.ShellExecuteRequests().empty());
}

TEST(ImportRegScript, DeclinedElevationShowsTheCodeAndKeepsTheScript) {
  TestPlatform t;
  // Elevation is declined with code 5, and code 5 is given a system message. The box shows that
  // message first, then the code in parentheses.
  t.system.DeclineElevation(5);
  t.system.SetErrorMessage(5, L"アクセスが拒否されました。");
  t.prompter.ExpectBox();
  const RegScript script = SmallScript();

  EXPECT_FALSE(ImportRegScript(t.ctx, script, kDialog));

  ASSERT_EQ(t.prompter.Boxes().size(), 1u);
  ExpectImportErrorBox(t.prompter.LastBox(), L"アクセスが拒否されました。\r\nregedit実行失敗または中断(5)");
  // The script stays in place with exactly the bytes of FileBytes. No regedit run is recorded and
  // no messages are processed, since there is nothing to wait for.
  EXPECT_EQ(t.system.ReadFile(kScriptPath), script.FileBytes());
  EXPECT_TRUE(t.system.RegeditRuns().empty());
  EXPECT_EQ(t.system.ProcessMessagesCalls(), 0);
}

TEST(ImportRegScript, WaitsForRegeditAtMostAboutTenSecondsOfSimulatedTime) {
  struct Case {
    std::uint32_t regeditMs;
    std::uint64_t returnedAtMs;
    bool imported;
  };
  const Case cases[] = {
      {2'550, 2'550, true},      // ends during the wait: the import is done on return
      {60'000, 10'100, false},   // 101 timed-out waits of 100 ms, then the program goes on
  };
  for (const auto& c : cases) {
    TestPlatform t;
    // The simulated run time of regedit decides whether it ends within the wait.
    t.system.SetRegeditDuration(c.regeditMs);

    // The import reports success in both cases. After a timed-out wait, the registry change has
    // not happened yet when the import returns.
    EXPECT_TRUE(ImportRegScript(t.ctx, SmallScript(), kDialog));

    EXPECT_EQ(t.system.NowMs(), c.returnedAtMs) << c.regeditMs;
    EXPECT_EQ(t.registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\.tvr"), c.imported) << c.regeditMs;
    // Messages are processed about once per 100 ms wait, so at 2,550 ms that is at least 24 calls.
    EXPECT_GE(t.system.ProcessMessagesCalls(), static_cast<int>(c.returnedAtMs / 100) - 1) << "windows stay responsive";
    // The script is deleted and the handle closed even when the wait times out.
    EXPECT_FALSE(t.system.FileExists(kScriptPath));
    EXPECT_EQ(t.system.OpenProcessHandles(), 0);
  }
}

TEST(ImportRegScript, LineBreakInAKeyPathOrValueIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    RegScript script;
    std::wstring shown;
  };
  Case cases[] = {
      {"key path", RegScript(), L"x]↵[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft"},
      {"value", RegScript(), L"line 1↵line 2↵"},
      {"deleted key path", RegScript(), L"a↵b"},
  };
  cases[0].script.AddKey(L"x]\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft").AddDefaultValue(L"v");
  // The first key is fine, yet nothing is written, because the whole script is checked before the
  // folder is made.
  cases[1].script.AddKey(L".tvr").AddDefaultValue(L"safe").AddKey(L"tvrfile").AddDefaultValue(L"line 1\nline 2\r");
  cases[2].script.AddDeleteKey(L"a\rb");

  for (const auto& c : cases) {
    TestPlatform t;
    t.settings.backupFolder = L"D:\\new\\Tavrel";
    t.prompter.ExpectBox();

    EXPECT_FALSE(ImportRegScript(t.ctx, c.script, kDialog)) << c.name;

    ASSERT_EQ(t.prompter.Boxes().size(), 1u) << c.name;
    const MessageBoxSpec& box = t.prompter.LastBox();
    EXPECT_EQ(box.icon, BoxIcon::Warning) << c.name;
    EXPECT_EQ(box.buttons, std::vector<BoxButton>{BoxButton::Ok}) << c.name;
    EXPECT_EQ(box.text, L"改行を含むため、レジストリスクリプトに書き込めません:\r\n" + c.shown) << c.name;
    EXPECT_EQ(box.owner, kDialog);
    // The backup folder's parent D:\\new is not created.
    EXPECT_FALSE(t.system.DirectoryExists(L"D:\\new")) << c.name;
    EXPECT_TRUE(t.system.ShellExecuteRequests().empty()) << c.name;
  }
}

TEST(ImportRegScript, NulInAValueIsRefusedToo) {
  TestPlatform t;
  RegScript script;
  // The length of 8 keeps the embedded NUL, which a C string would end at.
  script.AddKey(L".tvr").AddDefaultValue(std::wstring(L"tvr\0file", 8));
  t.prompter.ExpectBox();

  EXPECT_FALSE(ImportRegScript(t.ctx, script, kDialog));

  // The NUL is shown as ␀ in the refusal text.
  EXPECT_EQ(t.prompter.LastBox().text, L"NUL 文字を含むため、レジストリスクリプトに書き込めません:\r\ntvr␀file");
  EXPECT_TRUE(t.system.ShellExecuteRequests().empty());
  EXPECT_FALSE(t.system.FileExists(kScriptPath));
}

// ReportUpdateFailure shows a task-style warning box whose text starts with HKLM or HKCU for the
// hive, followed by the path.
TEST(ReportUpdateFailure, ShowsTheTaskBoxWithTheHivePrefix) {
  struct Case {
    UpdateHive hive;
    std::wstring text;
  };
  const Case cases[] = {
      {UpdateHive::Machine, L"HKLM\\Software\\Classes\\.txt 更新失敗.\r\nアクセス権を確認してください."},
      {UpdateHive::User, L"HKCU\\Software\\Classes\\.txt 更新失敗.\r\nアクセス権を確認してください."},
  };
  for (const auto& c : cases) {
    TestPlatform t;
    t.prompter.ExpectBox();
    ReportUpdateFailure(t.ctx, c.hive, L"Software\\Classes\\.txt", kDialog);
    ASSERT_EQ(t.prompter.Boxes().size(), 1u);
    const MessageBoxSpec& box = t.prompter.LastBox();
    EXPECT_EQ(box.style, BoxStyle::Task);
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_EQ(box.heading, L"レジストリの更新");
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.buttons, (std::vector<BoxButton>{BoxButton::Ok, BoxButton::Help}));
    EXPECT_EQ(box.helpContext, 74);
    EXPECT_EQ(box.owner, kDialog);
  }
}

}  // namespace
}  // namespace tavrel
