// fBkreg in-process over the memory platform: the command that opens it, its frame and
// controls, the range and folder it starts with, and a run with its Cancel.
#include "ui/backup_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "ui/main_window.h"
#include "ui_harness.h"

namespace tavrel::test {
namespace {

using Dlg = ui::BackupDialog;

// Two machine extensions whose types have open commands, and a user extension whose type has no
// key. The dialog counts 2 valid rows.
constexpr std::wstring_view kRows = LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tva]
@="tvafile"
[HKEY_LOCAL_MACHINE\Software\Classes\tvafile\shell\open\command]
@="C:\\Tools\\a.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\.tvb]
@="tvbfile"
[HKEY_LOCAL_MACHINE\Software\Classes\tvbfile\shell\open\command]
@="C:\\Tools\\b.exe %1"
[HKEY_CURRENT_USER\Software\Classes\.tvc]
@="tvcfile"
)";
// The batch is registered as an existing file on the memory platform; each backup launch names it.
const std::wstring kBatch = L"C:\\Program Files\\Tavrel\\tvback.bat";

std::wstring Text(HWND control) {
  wchar_t text[512] = {};
  GetWindowTextW(control, text, 512);
  return text;
}

// Reads the simple-mode text first and falls back to part 0 when that is empty, so either status
// bar mode is covered.
std::wstring StatusOf(const Dlg& dialog) {
  wchar_t text[512] = {};
  HWND status = GetDlgItem(dialog.Hwnd(), Dlg::kStatus);
  SendMessageW(status, SB_GETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text));
  if (text[0] == L'\0') SendMessageW(status, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

// Sends the click synchronously, with the control handle as a real button would, so its effects
// are visible on return.
void Click(const Dlg& dialog, int id) {
  SendMessageW(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog.Hwnd(), id)));
}

// Selects list rows the way a click does, on the control.
void SelectRows(UiHarness& ui, std::initializer_list<int> rows) {
  // Index -1 applies the state to every item, clearing all selections before the chosen rows are
  // set.
  ListView_SetItemState(ui.list(), -1, 0, LVIS_SELECTED);
  for (int row : rows) ListView_SetItemState(ui.list(), row, LVIS_SELECTED, LVIS_SELECTED);
}

class BackupDialogUi : public ::testing::Test {
 protected:
  void SetUp() override {
    ui.platform.LoadReg(kRows);
    ui.platform.system.AddFile(kBatch);
    // A fatal failure in Start ends SetUp, and gtest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(ui.Start());
  }
  Dlg& dialog() { return ui.window().Backup(); }

  UiHarness ui;
};

TEST_F(BackupDialogUi, MenuToolbarAndPopupOpenTheDialogAfterClearingTheStatus) {
  HMENU bar = GetMenu(ui.window().Hwnd());
  EXPECT_EQ(GetMenuState(bar, static_cast<UINT>(Command::RegBak), MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(GetMenuState(ui.window().PopupMenu(), static_cast<UINT>(Command::RegBak), MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_TRUE(SendMessageW(ui.window().Toolbar(), TB_ISBUTTONENABLED, static_cast<WPARAM>(Command::RegBak), 0));

  // The command shows the dialog modally: a Cancel waiting in the queue ends it.
  PostMessageW(dialog().Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  // Command does not return until the modal loop ends, so the Cancel must be posted beforehand for
  // the loop to pick it up.
  ui.Command(Command::RegBak);
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(dialog().Result(), IDCANCEL);
  // The status is cleared before the dialog opens.
  EXPECT_EQ(ui.StatusText(), L"");
  EXPECT_EQ(Text(GetDlgItem(dialog().Hwnd(), Dlg::kRangeAll)), L"全有効値 [2行] (&A)");
  // Cancel launches nothing.
  EXPECT_TRUE(ui.platform.system.ProcessLaunches().empty());
}

TEST_F(BackupDialogUi, OpensAsAToolWindowOnTheSelectedRowsWithTheFolder) {
  // Rows 0 and 2 are selected; the selected-rows range starts checked and counts 2 rows.
  SelectRows(ui, {0, 2});
  dialog().BeginModal();
  HWND hwnd = dialog().Hwnd();

  EXPECT_NE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_SYSMENU, 0);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 427);
  EXPECT_EQ(client.bottom, 180);
  EXPECT_EQ(Text(hwnd), L"バックアップ");
  EXPECT_EQ(Text(GetDlgItem(hwnd, Dlg::kRangeAll)), L"全有効値 [2行] (&A)");
  EXPECT_EQ(Text(GetDlgItem(hwnd, Dlg::kRangeSelected)), L"選択行 [2行] (&S)");
  EXPECT_EQ(IsDlgButtonChecked(hwnd, Dlg::kRangeSelected), BST_CHECKED);
  EXPECT_EQ(Text(GetDlgItem(hwnd, Dlg::kPath)), L"C:\\Users\\user\\Documents\\Tavrel");
  HWND path = GetDlgItem(hwnd, Dlg::kPath);
  // The path field is read-only and out of the tab order; in these tests it changes through Browse
  // or by direct SetDlgItemTextW.
  EXPECT_NE(GetWindowLongPtrW(path, GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(GetWindowLongPtrW(path, GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(StatusOf(dialog()), L"");

  // Esc is Cancel, as the modal loop's dialog manager hands the key on.
  MSG esc{GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  // IsDialogMessageW turns Esc into IDCANCEL, which closes the dialog.
  EXPECT_TRUE(IsDialogMessageW(hwnd, &esc));
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(dialog().Result(), IDCANCEL);
}

TEST_F(BackupDialogUi, FolderButtonAndHelp) {
  SelectRows(ui, {});  // start-up selected row 0
  dialog().BeginModal();
  EXPECT_EQ(IsDlgButtonChecked(dialog().Hwnd(), Dlg::kRangeAll), BST_CHECKED);  // no row selected
  // The scripted prompter answers the folder box with D:\Backups and records its title and owner.
  ui.platform.prompter.ExpectFolder(L"D:\\Backups");
  Click(dialog(), Dlg::kBrowse);
  EXPECT_EQ(Text(GetDlgItem(dialog().Hwnd(), Dlg::kPath)), L"D:\\Backups");
  ASSERT_EQ(ui.platform.prompter.Folders().size(), 1u);
  EXPECT_EQ(ui.platform.prompter.Folders()[0].title, L"バックアップ用フォルダの選択");
  EXPECT_EQ(ui.platform.prompter.Folders()[0].owner, reinterpret_cast<WindowHandle>(dialog().Hwnd()));

  Click(dialog(), Dlg::kHelpButton);
  ASSERT_FALSE(ui.help.calls.empty());
  // Help is looked up by keyword, and the dialog stays open afterwards.
  EXPECT_EQ(ui.help.calls.back(), L"keyword:バックアップ");
  EXPECT_TRUE(dialog().IsOpen());
  Click(dialog(), IDCANCEL);
}

TEST_F(BackupDialogUi, SelectedRangeWithoutSelectedRowsKeepsTheDialogOpen) {
  SelectRows(ui, {});
  dialog().BeginModal();
  // Forcing the selected range with no rows selected makes OK refuse with a status message and
  // launch nothing.
  CheckRadioButton(dialog().Hwnd(), Dlg::kRangeAll, Dlg::kRangeSelected, Dlg::kRangeSelected);
  Click(dialog(), IDOK);
  EXPECT_TRUE(dialog().IsOpen());
  EXPECT_EQ(StatusOf(dialog()), L"行が指定されていません．");
  EXPECT_TRUE(ui.platform.system.ProcessLaunches().empty());
  Click(dialog(), IDCANCEL);
}

TEST_F(BackupDialogUi, OkBacksUpTheValidRowsFromTheChosenFolder) {
  dialog().BeginModal();
  // Start-up selected row 0, so the dialog starts on the selected rows.
  EXPECT_EQ(IsDlgButtonChecked(dialog().Hwnd(), Dlg::kRangeSelected), BST_CHECKED);
  // The all range is chosen and the path edited directly, so the folder comes from the field, not
  // from settings.
  CheckRadioButton(dialog().Hwnd(), Dlg::kRangeAll, Dlg::kRangeSelected, Dlg::kRangeAll);
  SetDlgItemTextW(dialog().Hwnd(), Dlg::kPath, L"D:\\Backups");
  Click(dialog(), IDOK);

  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(dialog().Result(), IDOK);
  EXPECT_EQ(ui.StatusText(), L"レジストリのバックアップ完了.");
  EXPECT_EQ(ui.ctx().settings.backupFolder, L"D:\\Backups");
  const auto& launches = ui.platform.system.ProcessLaunches();
  ASSERT_EQ(launches.size(), 2u);
  // One launch per valid row: the batch, the folder, a file name "<ext>+<type>.reg", then the
  // extension and type keys. .tvc is skipped, giving 2 launches.
  EXPECT_EQ(launches[0].commandLine,
            L"\"" + kBatch + LR"(" "D:\Backups" "tva+tvafile.reg" "HKLM\Software\Classes\.tva" "HKLM\Software\Classes\tvafile")");
  RECT main{};
  GetWindowRect(ui.window().Hwnd(), &main);
  // Each launch is placed at the main window's top-left corner with height 100.
  EXPECT_TRUE(launches[0].placement.use);
  EXPECT_EQ(launches[0].placement.left, main.left);
  EXPECT_EQ(launches[0].placement.top, main.top);
  EXPECT_EQ(launches[0].placement.height, 100);
  // The dialog status keeps the last row run: its number and "ext:type".
  EXPECT_EQ(StatusOf(dialog()), L"2 .tvb:tvbfile");
  // The dialog closed, but its window still exists, and OK is enabled again after the run.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog().Hwnd(), IDOK)));
}

TEST_F(BackupDialogUi, CancelDuringARunStopsItAndClosesTheDialog) {
  ui.platform.system.SetDefaultProcess({0, 60'000, nullptr});
  bool okEnabledDuringRun = true;
  bool cancelFocused = false;
  // The callback runs while the backup pumps messages. From 100 ms on, and only during a run, it
  // records the OK and focus state and then clicks Cancel.
  ui.platform.system.OnProcessMessages([&] {
    if (ui.platform.system.NowMs() < 100 || !dialog().Running()) return;
    okEnabledDuringRun = IsWindowEnabled(GetDlgItem(dialog().Hwnd(), IDOK)) != FALSE;
    cancelFocused = GetFocus() == GetDlgItem(dialog().Hwnd(), IDCANCEL);
    Click(dialog(), IDCANCEL);
  });
  dialog().BeginModal();
  Click(dialog(), IDOK);

  // During a run OK is disabled and Cancel has the focus.
  EXPECT_FALSE(okEnabledDuringRun);
  EXPECT_TRUE(cancelFocused);
  EXPECT_FALSE(dialog().IsOpen());
  EXPECT_EQ(dialog().Result(), IDCANCEL);
  // Cancel stopped the run before the second valid row was launched.
  EXPECT_EQ(ui.platform.system.ProcessLaunches().size(), 1u);
  EXPECT_EQ(ui.StatusText(), L"レジストリのバックアップ中断.");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog().Hwnd(), IDOK)));
}

}  // namespace
}  // namespace tavrel::test
