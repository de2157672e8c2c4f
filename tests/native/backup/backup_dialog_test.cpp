/*
 * Tests the backup dialog against a BackupFixture that wraps a TestPlatform, a dialog double and
 * the dialog state. PrepareBackupDialog fills the folder and the range captions from ctx and
 * settings, and BackupDialogActivated then picks the start range. BackupDialogOk runs the batch
 * file once per chosen row, with the folder and a .reg name, and shows each row in the dialog
 * status. It then reports done, failed or cancelled on the main view and returns whether the
 * dialog closes. BackupDialogCancel, called from message processing during a run, sets the cancel
 * flag that stops further rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup/backup_dialog.h"
#include "backup/backup_run.h"
#include "backup_fixture.h"

namespace tavrel {
namespace {

// The main view shows one of these three at the end of each run that gets past the folder and
// range checks.
const std::wstring kDone = L"レジストリのバックアップ完了.";
const std::wstring kFailed = L"レジストリのバックアップ失敗.";
const std::wstring kCancelled = L"レジストリのバックアップ中断.";

// Every expected command line is the quoted batch path, the quoted backup folder and then the
// given tail, normally one quoted .reg name.
std::wstring BatchRun(const std::wstring& tail) {
  return L"\"" + kBatchPath + L"\" \"" + kBackupFolder + L"\" " + tail;
}

// A row is valid only with both an extension and a program, so 2 of the 4 rows are valid while 3
// are selected. An empty folder is defaulted in both settings and state, and a selection makes the
// selected range the start.
TEST(PrepareBackupDialog, DefaultsTheFolderAndCountsTheRows) {
  BackupFixture f;
  f.t.settings.backupFolder.clear();
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1", true);
  f.AddRow(L"", L"txtfile", L"notepad.exe %1", true);  // file type only: never valid
  f.AddRow(L".abc", L"", L"", true);                    // no program: not valid
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  f.state.folder.clear();
  f.dialog.statuses.push_back(L"old");

  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  BackupDialogActivated(f.state);

  EXPECT_EQ(f.dialog.Status(), L"");
  EXPECT_EQ(f.t.settings.backupFolder, L"C:\\Users\\user\\Documents\\Tavrel");
  EXPECT_EQ(f.state.folder, L"C:\\Users\\user\\Documents\\Tavrel");
  EXPECT_EQ(f.state.selectedRowCount, 3);
  EXPECT_EQ(f.state.rangeCaptions[0], L"全有効値 [2行] (&A)");
  EXPECT_EQ(f.state.rangeCaptions[1], L"選択行 [3行] (&S)");
  EXPECT_EQ(f.state.range, kBackupSelectedRows);
}

// With nothing selected the range moves back to all valid rows, and a folder already in settings
// is kept.
TEST(PrepareBackupDialog, WithoutSelectedRowsStartsOnAllValidRowsAndKeepsTheFolder) {
  BackupFixture f;
  f.t.settings.backupFolder = L"D:\\Save";
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.state.range = kBackupSelectedRows;

  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  BackupDialogActivated(f.state);

  EXPECT_EQ(f.state.folder, L"D:\\Save");
  EXPECT_EQ(f.state.rangeCaptions[0], L"全有効値 [1行] (&A)");
  EXPECT_EQ(f.state.rangeCaptions[1], L"選択行 [0行] (&S)");
  EXPECT_EQ(f.state.range, kBackupAllValidRows);
}

// The browser starts at the current folder only when that folder exists, and it is owned by the
// backup dialog window.
TEST(BrowseBackupFolder, StartsAtAnExistingFolderAndTakesTheChoice) {
  BackupFixture f;
  f.t.system.AddDirectory(kBackupFolder);
  f.t.prompter.ExpectFolder(L"E:\\Backups");
  BrowseBackupFolder(f.t.ctx, f.state);
  EXPECT_EQ(f.state.folder, L"E:\\Backups");
  ASSERT_EQ(f.t.prompter.Folders().size(), 1u);
  const FolderBrowseSpec& spec = f.t.prompter.Folders()[0];
  EXPECT_EQ(spec.title, L"バックアップ用フォルダの選択");
  EXPECT_EQ(spec.startFolder, kBackupFolder);
  EXPECT_TRUE(spec.newFolderButton);
  EXPECT_EQ(spec.owner, kBackupDialogWindow);

  // A folder that does not exist is no starting point; cancelling keeps the text.
  f.t.prompter.ExpectFolder(std::nullopt);
  BrowseBackupFolder(f.t.ctx, f.state);
  EXPECT_EQ(f.state.folder, L"E:\\Backups");
  EXPECT_EQ(f.t.prompter.Folders()[1].startFolder, L"");
}

// The .reg name is the extension without its dot, "+", and the type with backslashes turned into
// "-": ".mp3" with "Applications\\foo.exe" gives "mp3+Applications-foo.exe.reg". Rows are numbered
// among those run, so .mp3 is 2, not 4.
TEST(BackupDialogOk, BacksUpEveryValidRowInListOrder) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L"", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".abc", L"", L"");
  f.AddRow(L".mp3", L"Applications\\foo.exe", L"foo.exe");
  f.t.settings.backupFolder = L"D:\\old";
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  f.state.folder = kBackupFolder;
  // A cancel flag left from an earlier run must not stop this one, so the run resets it before
  // starting.
  f.t.ctx.backupCancelled = true;  // left over from an earlier run

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Ok);

  // The folder used for the run is written back to settings, replacing "D:\\old".
  EXPECT_EQ(f.t.settings.backupFolder, kBackupFolder);
  EXPECT_EQ(f.CommandLines(), (std::vector<std::wstring>{BatchRun(L"\"txt+txtfile.reg\""),
                                                          BatchRun(L"\"mp3+Applications-foo.exe.reg\"")}));
  EXPECT_EQ(f.dialog.statuses, (std::vector<std::wstring>{L"", L"1 .txt:txtfile", L"2 .mp3:Applications\\foo.exe"}));
  EXPECT_EQ(f.dialog.runningHistory, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.t.view.Status(), kDone);
}

// The selected range runs invalid rows as well: an empty extension gives "+txtfile.reg" and an
// empty type gives "abc+.reg".
TEST(BackupDialogOk, SelectedRowsIncludeRowsThatAreNotValid) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L"", L"txtfile", L"", true);
  f.AddRow(L".abc", L"", L"", true);
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  BackupDialogActivated(f.state);

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Ok);

  EXPECT_EQ(f.CommandLines(), (std::vector<std::wstring>{BatchRun(L"\"+txtfile.reg\""), BatchRun(L"\"abc+.reg\"")}));
  EXPECT_EQ(f.dialog.statuses, (std::vector<std::wstring>{L"", L"1 :txtfile", L"2 .abc:"}));
  EXPECT_EQ(f.t.view.Status(), kDone);
}

// The range is checked only at OK, and an empty selection keeps the dialog open with a message,
// launching nothing and leaving the main status alone.
TEST(BackupDialogOk, SelectedRangeWithNothingSelectedKeepsTheDialogOpen) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  f.state.range = kBackupSelectedRows;  // the user picks the range after the dialog opened
  f.t.view.ShowStatus(L"before");

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::StayOpen);

  EXPECT_EQ(f.dialog.Status(), L"行が指定されていません．");
  EXPECT_TRUE(f.dialog.runningHistory.empty());
  EXPECT_TRUE(f.t.system.ProcessLaunches().empty());
  EXPECT_EQ(f.t.view.Status(), L"before");
}

// No valid row still closes the dialog, but with the failure status.
TEST(BackupDialogOk, NoValidRowFailsWithoutRunningAnything) {
  BackupFixture f;
  f.AddRow(L".abc", L"", L"");
  f.AddRow(L"", L"txtfile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Ok);

  EXPECT_TRUE(f.t.system.ProcessLaunches().empty());
  EXPECT_EQ(f.t.view.Status(), kFailed);
}

// A type containing a double quote cannot be passed on the command line: the run stops at that
// row, leaving its status line shown, and .ini never runs.
TEST(BackupDialogOk, UnpassableNameStopsTheRunWithTheFailureStatus) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".bad", L"bad\"file", L"bad.exe");
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Ok);

  EXPECT_EQ(f.CommandLines(), std::vector<std::wstring>{BatchRun(L"\"txt+txtfile.reg\"")});
  EXPECT_EQ(f.dialog.Status(), L"2 .bad:bad\"file");
  EXPECT_EQ(f.t.view.Status(), kFailed);
}

// A failed launch shows one box joining the system error text, the command line and a failure
// suffix, and no later row is tried.
TEST(BackupDialogOk, MissingBatchFileShowsTheStartFailureBoxOnceAndStops) {
  BackupFixture f;
  ASSERT_TRUE(f.t.system.DeleteFile(kBatchPath));
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  f.t.prompter.ExpectBox(BoxResult::Ok);

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Ok);

  ASSERT_EQ(f.t.prompter.Boxes().size(), 1u);
  EXPECT_EQ(f.t.prompter.LastBox().text,
            L"指定されたファイルが見つかりません。\r\n" + BatchRun(L"\"txt+txtfile.reg\"") + L" バックアップ・コマンド起動失敗.");
  EXPECT_EQ(f.t.system.ProcessLaunches().size(), 1u);
  EXPECT_EQ(f.t.view.Status(), kFailed);
}

// Failing to create the folder shows a box and keeps the dialog open, yet the running state was
// still switched on and off.
TEST(BackupDialogOk, FolderFailureKeepsTheDialogOpen) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  f.state.folder = L"Q:\\nowhere";
  f.t.system.FailCreateDirectory(L"Q:\\nowhere");
  f.t.prompter.ExpectBox(BoxResult::Ok);

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::StayOpen);

  EXPECT_EQ(f.t.prompter.Boxes().size(), 1u);
  EXPECT_EQ(f.t.prompter.LastBox().text, L"Q:\\nowhere フォルダが作れません.");
  EXPECT_TRUE(f.t.system.ProcessLaunches().empty());
  EXPECT_EQ(f.t.view.Status(), kFailed);
  EXPECT_EQ(f.dialog.runningHistory, (std::vector<bool>{true, false}));
}

TEST(BackupDialogOk, CancelDuringAWaitStopsTheRunAfterSuccessfulRows) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  f.AddRow(L".log", L"txtfile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  // The second process would run for a minute; the run must stop within 300 ms once cancel arrives
  // at 200 ms, with no process handle left open and the third row never launched.
  f.t.system.QueueProcess({0, 30, nullptr});      // the first row's batch file ends by itself
  f.t.system.QueueProcess({0, 60'000, nullptr});  // the second is still running at Cancel
  f.t.system.OnProcessMessages([&] {
    if (f.t.system.ProcessLaunches().size() == 2 && f.t.system.NowMs() >= 200) BackupDialogCancel(f.t.ctx);
  });

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Cancel);

  EXPECT_EQ(f.t.system.ProcessLaunches().size(), 2u);
  EXPECT_LT(f.t.system.NowMs(), 300u);
  EXPECT_EQ(f.t.system.OpenProcessHandles(), 0);
  EXPECT_EQ(f.t.view.Status(), kCancelled);
  EXPECT_EQ(f.dialog.runningHistory, (std::vector<bool>{true, false}));
}

// Cancel arrives while row 2's status is shown, before its launch, so only row 1 is run.
TEST(BackupDialogOk, CancelWhileARowsStatusIsPaintedStartsNoFurtherRow) {
  BackupFixture f;
  f.AddRow(L".txt", L"txtfile", L"notepad.exe %1");
  f.AddRow(L".ini", L"inifile", L"notepad.exe %1");
  PrepareBackupDialog(f.t.ctx, f.state, f.dialog);
  f.t.system.OnProcessMessages([&] {
    if (f.dialog.Status() == L"2 .ini:inifile") BackupDialogCancel(f.t.ctx);
  });

  EXPECT_EQ(BackupDialogOk(f.t.ctx, f.state, f.dialog), BackupDialogEnd::Cancel);

  EXPECT_EQ(f.t.system.ProcessLaunches().size(), 1u);
  EXPECT_EQ(f.t.view.Status(), kCancelled);
}

}  // namespace
}  // namespace tavrel
