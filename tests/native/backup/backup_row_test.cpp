/*
 * Drives BackupRow and RunBackupBatch on the memory platform of the backup fixture. BackupRow
 * checks the extension, the file type and the folder, creates the folder, and then launches
 * tvback.bat once with the folder, the .reg file name and the registry keys that exist, placed at
 * the main window's origin. RunBackupBatch shows a warning box when the batch cannot start, and
 * otherwise polls until the process ends or the cancel flag is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/backup_batch.h"
#include "backup/backup_run.h"
#include "backup_fixture.h"

namespace tavrel {
namespace {

// The expected command line up to the row arguments: the quoted batch path, a blank, the quoted
// folder and one more blank.
const std::wstring kRun = L"\"" + kBatchPath + L"\" \"" + kBackupFolder + L"\" ";

// Every key a .txt / txtfile row can have, in both hives.
constexpr std::wstring_view kAllTxtKeys = LR"(
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.txt\OpenWithList]
"a"="notepad.exe"
[HKEY_CURRENT_USER\Software\Classes\.txt]
@="txtfile"
[HKEY_LOCAL_MACHINE\Software\Classes\.txt]
@="txtfile"
[HKEY_CURRENT_USER\Software\Classes\txtfile]
@="Text"
[HKEY_LOCAL_MACHINE\Software\Classes\txtfile\shell\open\command]
@="notepad.exe %1"
)";

TEST(BackupRow, PassesTheFolderTheFileAndTheExistingKeysInOrder) {
  struct Case {
    const char* name;
    std::wstring_view reg;
    const wchar_t* ext;
    const wchar_t* type;
    std::wstring arguments;  // after the folder
  };
  // Keys go in a fixed order: FileExts, then the per-user and machine extension keys, then the
  // per-user and machine file type keys, and missing keys are left out. The FileExts key is passed
  // without its OpenWithList child, and for the type "*" the type key itself is passed, not its
  // shell child.
  const Case cases[] = {
      {"all five keys", kAllTxtKeys, L".txt", L"txtfile",
       LR"("txt+txtfile.reg" "HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.txt" )"
       LR"("HKCU\Software\Classes\.txt" "HKLM\Software\Classes\.txt" )"
       LR"("HKCU\Software\Classes\txtfile" "HKLM\Software\Classes\txtfile")"},
      {"only some", LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.txt]
@="txtfile"
[HKEY_CURRENT_USER\Software\Classes\txtfile]
@="Text"
)",
       L".txt", L"txtfile", LR"("txt+txtfile.reg" "HKLM\Software\Classes\.txt" "HKCU\Software\Classes\txtfile")"},
      {"none", L"", L".txt", L"txtfile", LR"("txt+txtfile.reg")"},
      {"file type only", kAllTxtKeys, L"", L"txtfile",
       LR"("+txtfile.reg" "HKCU\Software\Classes\txtfile" "HKLM\Software\Classes\txtfile")"},
      {"extension only", LR"(
[HKEY_CURRENT_USER\Software\Classes\.abc]
[HKEY_LOCAL_MACHINE\Software\Classes\.abc]
)",
       L".abc", L"", LR"("abc+.reg" "HKCU\Software\Classes\.abc" "HKLM\Software\Classes\.abc")"},
      {"the file type *", LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\*\shell]
)",
       L"", L"*", LR"("+＊.reg" "HKLM\Software\Classes\*")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackupFixture f;
    f.t.LoadReg(c.reg);
    // This origin must come back as the launch placement, with a height of 100.
    f.t.view.SetWindowOrigin({645, 125});
    EXPECT_TRUE(BackupRow(f.t.ctx, f.state, c.ext, c.type));
    ASSERT_EQ(f.t.system.ProcessLaunches().size(), 1u);
    const ProcessLaunch& launch = f.t.system.ProcessLaunches()[0];
    EXPECT_EQ(launch.commandLine, kRun + c.arguments);
    EXPECT_TRUE(launch.placement.use);
    EXPECT_EQ(launch.placement.left, 645);
    EXPECT_EQ(launch.placement.top, 125);
    EXPECT_EQ(launch.placement.height, 100);
    // The backup folder is created before the batch is launched.
    EXPECT_TRUE(f.t.system.DirectoryExists(kBackupFolder));
    EXPECT_TRUE(f.t.prompter.Boxes().empty());
  }
}

TEST(BackupRow, TakesTheFolderWithoutItsTrailingBackslash) {
  BackupFixture f;
  f.t.settings.backupFolder = L"D:\\Backup\\";
  EXPECT_TRUE(BackupRow(f.t.ctx, f.state, L".txt", L"txtfile"));
  // "D:\Backup\" reaches the command line as "D:\Backup".
  EXPECT_EQ(f.CommandLines(), std::vector<std::wstring>{L"\"" + kBatchPath + LR"(" "D:\Backup" "txt+txtfile.reg")"});
}

TEST(BackupRow, RefusesNamesThatCannotBePassedWithoutRunningAnything) {
  struct Case {
    const char* name;
    const wchar_t* ext;
    const wchar_t* type;
    const wchar_t* folder;
  };
  // Traced for the fifth case: only the first backslash of "a\..\..\x" becomes "-", so the name
  // "txt+a-..\..\x.reg" still holds "..\" and is refused.
  const Case cases[] = {
      {"double quote in the extension", L".t\"xt", L"txtfile", nullptr},
      {"double quote in the file type", L".txt", L"txt\" & calc & \"file", nullptr},
      {"percent sign", L".txt", L"%windir%", nullptr},
      {"line break", L".txt", L"txt\r\nfile", nullptr},
      {"file type that would leave the folder", L".txt", L"a\\..\\..\\x", nullptr},
      {"percent sign in the folder", L".txt", L"txtfile", L"C:\\100%\\Backup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackupFixture f;
    if (c.folder) f.t.settings.backupFolder = c.folder;
    // A refused name returns false before any folder is made, and shows no box, launches nothing
    // and leaves stayOpen unset.
    EXPECT_FALSE(BackupRow(f.t.ctx, f.state, c.ext, c.type));
    EXPECT_TRUE(f.t.system.ProcessLaunches().empty());
    EXPECT_TRUE(f.t.prompter.Boxes().empty());
    EXPECT_FALSE(f.state.stayOpen);
  }
}

TEST(BackupRow, FolderThatCannotBeMadeShowsTheFolderBoxAndKeepsTheDialogOpen) {
  // An empty folder setting and a failing CreateDirectory lead to the same warning box, which has
  // help context 74 and is owned by the dialog window.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty folder" : "creation fails");
    BackupFixture f;
    if (empty) {
      f.t.settings.backupFolder.clear();
    } else {
      f.t.system.FailCreateDirectory(kBackupFolder);
    }
    f.t.prompter.ExpectBox(BoxResult::Ok);
    EXPECT_FALSE(BackupRow(f.t.ctx, f.state, L".txt", L"txtfile"));
    // stayOpen is set on this failure, unlike on a refused name.
    EXPECT_TRUE(f.state.stayOpen);
    EXPECT_TRUE(f.t.system.ProcessLaunches().empty());
    const MessageBoxSpec& box = f.t.prompter.LastBox();
    EXPECT_EQ(box.style, BoxStyle::Classic);
    EXPECT_EQ(box.icon, BoxIcon::Warning);
    EXPECT_EQ(box.caption, L"");
    EXPECT_EQ(box.text, f.t.settings.backupFolder + L" フォルダが作れません.");
    EXPECT_EQ(box.buttons, (std::vector<BoxButton>{BoxButton::Ok, BoxButton::Help}));
    EXPECT_EQ(box.helpContext, 74);
    EXPECT_EQ(box.owner, kBackupDialogWindow);
  }
}

// The ApplicationList batch is tvappbk.bat. Its launch fails with error 1314, so the box text is
// the system message for that code, then CR LF, the whole command and a fixed suffix.
TEST(RunBackupBatch, BatchThatCannotStartShowsTheStartFailureBox) {
  BackupFixture f;
  f.t.system.AddFile(L"C:\\Program Files\\Tavrel\\tvappbk.bat");
  f.t.system.QueueProcess({1314, 0, nullptr});
  f.t.system.SetErrorMessage(1314, L"クライアントは要求された特権を保有していません。");
  f.t.prompter.ExpectBox(BoxResult::Ok);
  EXPECT_FALSE(RunBackupBatch(f.t.ctx, BackupBatch::ApplicationList, L"\"C:\\bk\"", kBackupDialogWindow));
  const std::wstring command = L"\"C:\\Program Files\\Tavrel\\tvappbk.bat\" \"C:\\bk\"";
  EXPECT_EQ(f.CommandLines(), std::vector<std::wstring>{command});
  const MessageBoxSpec& box = f.t.prompter.LastBox();
  EXPECT_EQ(box.style, BoxStyle::Classic);
  EXPECT_EQ(box.icon, BoxIcon::Warning);
  EXPECT_EQ(box.text, L"クライアントは要求された特権を保有していません。\r\n" + command + L" バックアップ・コマンド起動失敗.");
  EXPECT_EQ(box.buttons, (std::vector<BoxButton>{BoxButton::Ok, BoxButton::Help}));
  EXPECT_EQ(box.helpContext, 74);
  EXPECT_EQ(box.owner, kBackupDialogWindow);
}

TEST(RunBackupBatch, WaitsInTenMillisecondPollsWhileMessagesRun) {
  BackupFixture f;
  // The queued process ends at 45 ms.
  f.t.system.QueueProcess({0, 45, nullptr});
  EXPECT_TRUE(RunBackupBatch(f.t.ctx, BackupBatch::Rows, L"\"C:\\bk\" \"x+.reg\"", 0));
  // Each poll waits 10 ms and then sleeps 10 ms: the end at 45 ms is seen by the third wait.
  EXPECT_EQ(f.t.system.NowMs(), 45u);
  // Sleep and message processing follow only the waits that time out, so three waits give two of
  // each.
  EXPECT_EQ(f.t.system.SleepCalls(), 2);
  EXPECT_EQ(f.t.system.ProcessMessagesCalls(), 2);
  // The process handle is closed once the wait is over.
  EXPECT_EQ(f.t.system.OpenProcessHandles(), 0);
}

TEST(RunBackupBatch, CancelEndsTheWaitAndLeavesTheBatchFileRunning) {
  BackupFixture f;
  // The process would run for 60 seconds. The message callback sets backupCancelled once the clock
  // reaches 100 ms, the wait stops at that poll, and the call still returns true.
  f.t.system.QueueProcess({0, 60'000, nullptr});
  f.t.system.OnProcessMessages([&] {
    if (f.t.system.NowMs() >= 100) f.t.ctx.backupCancelled = true;
  });
  EXPECT_TRUE(RunBackupBatch(f.t.ctx, BackupBatch::Rows, L"\"C:\\bk\" \"x+.reg\"", 0));
  EXPECT_EQ(f.t.system.NowMs(), 100u);
  // The handle is closed on cancel as well.
  EXPECT_EQ(f.t.system.OpenProcessHandles(), 0);
}

}  // namespace
}  // namespace tavrel
