/*
 * Drives the real main window through UiHarness and checks what the user sees. The registry rows
 * come from LoadReg, or from the real registry in one test. Results are read from the status text,
 * the list control, the reread dialog, the menus and the toolbar, along with the help calls and
 * message boxes that the harness's help and prompter record. LoadReg must come before Start,
 * because the start-up scan reads the rows once. Later loads show up only through a reread.
 * Several tests leave through WM_CLOSE or Exit, after which the window's handle is null.
 */
#include "ui/main_window.h"

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/list_selection.h"
#include "platform/win32/win32_registry.h"
#include "win/support/win_scratch.h"
#include "ui/reread_dialog.h"
#include "ui_harness.h"

namespace tavrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Three extension rows: .tva with a program, .tvb without a command, and .tvc under the current
// user. lonelytype is a file type with no extension, so it becomes a row only under read scope 2.
constexpr std::wstring_view kThreeRows = LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tva]
@="tvafile"
[HKEY_LOCAL_MACHINE\Software\Classes\tvafile\shell\open\command]
@="C:\\Tools\\a.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\.tvb]
@="tvbfile"
[HKEY_CURRENT_USER\Software\Classes\.tvc]
@="tvcfile"
[HKEY_LOCAL_MACHINE\Software\Classes\lonelytype]
@="Lonely"
)";

// A start-up scan of kThreeRows counts no type-only rows and three extension rows. It selects and
// focuses row 0, focuses the list, and sets the help file.
TEST(MainWindowUi, StartUpFillsTheListReportsTheCountsAndSelectsRowZero) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  EXPECT_EQ(ui.StatusText(), L"ファイルタイプのみ0行, 拡張子3行 読み込みました.");
  EXPECT_EQ(ListView_GetItemCount(ui.list()), 3);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0));
  EXPECT_EQ(ListView_GetNextItem(ui.list(), -1, LVNI_FOCUSED), 0);
  EXPECT_EQ(GetFocus(), ui.list());
  EXPECT_TRUE(IsWindowVisible(ui.list()));
  wchar_t text[64] = {};
  ListView_GetItemText(ui.list(), 1, 0, text, 64);
  EXPECT_STREQ(text, L".tvb");
  ListView_GetItemText(ui.list(), 2, 6, text, 64);
  EXPECT_STREQ(text, L"P");
  EXPECT_EQ(ui.help.HelpFile(), L"C:\\Program Files\\Tavrel\\tavrel.chm");
}

TEST(MainWindowUi, AnEmptyRegistrySelectsNothing) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  EXPECT_EQ(ui.StatusText(), L"ファイルタイプのみ0行, 拡張子0行 読み込みました.");
  EXPECT_EQ(ListView_GetItemCount(ui.list()), 0);
  EXPECT_TRUE(ui.ListSelection().empty());
  // Focus() of -1 is how the model says that no row has the focus.
  EXPECT_EQ(ui.ctx().rows.Focus(), -1);
}

TEST(MainWindowUi, StartUpReadsTheRealRegistry) {
  Win32Registry registry;
  ScratchKey scratch(registry, Hive::CurrentUser, L"Software\\Classes");
  // The scan lists extensions: give the scratch key's name a leading dot.
  const std::wstring extension = L".tavrel" + scratch.path().substr(scratch.path().rfind(L'\\') + 1);
  // The destructor deletes the test key even when a later ASSERT returns early. A failed delete is
  // ignored.
  struct RemoveKey {
    Registry& registry;
    std::wstring path;
    ~RemoveKey() { (void)registry.DeleteTree(Hive::CurrentUser, path); }
  } remove{registry, L"Software\\Classes\\" + extension};
  RegKey key;
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, remove.path, kKeyAllAccess, key).ok());
  ASSERT_TRUE(key.SetText(L"", L"tavreltestfile").ok());
  key.Close();

  UiHarness ui(&registry);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  const std::wstring status = ui.StatusText();
  EXPECT_THAT(status, HasSubstr(L"行 読み込みました."));
  bool found = false;
  // The real registry holds many other extensions, so the test scans every row rather than
  // expecting a position.
  for (const AssociationRow& row : ui.ctx().rows.Rows()) found = found || row.extension == extension;
  EXPECT_TRUE(found);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0));
}

// .tvd is loaded after start-up, so only a new scan would show a fourth row.
TEST(MainWindowUi, AClosedModalDialogDoesNotRerunStartUp) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  ui.platform.LoadReg(LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tvd]
@="tvdfile")");
  ui::RereadDialog& dialog = ui.window().Reread();
  dialog.BeginModal();
  EXPECT_FALSE(IsWindowEnabled(ui.window().Hwnd()));
  SendMessageW(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(ui.window().Hwnd()));
  // Becoming active again runs FormActivate: it must not arm the wake timer again.
  SendMessageW(ui.window().Hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  // The predicate is never true, so this just pumps for 200 ms and lets any timer armed by the
  // activation fire.
  PumpUntil([] { return false; }, 200);
  // One SetHelpFile call and three rows show that start-up ran once only.
  EXPECT_EQ(ui.help.setFileCalls, 1);
  EXPECT_EQ(ui.ctx().rows.Count(), 3);
}

TEST(MainWindowUi, RereadOkScansWithTheChosenScopeAndIconSwitch) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  ui::RereadDialog& dialog = ui.window().Reread();
  // The dialog opens with icons on and scope 1. The test switches icons off and picks scope 2
  // before OK.
  dialog.BeginModal();
  EXPECT_EQ(IsDlgButtonChecked(dialog.Hwnd(), ui::RereadDialog::kIcon), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog.Hwnd(), ui::RereadDialog::kScope1), BST_CHECKED);
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kIcon, BST_UNCHECKED);
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kScope1, BST_UNCHECKED);
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kScope2, BST_CHECKED);
  SendMessageW(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.Result(), IDOK);
  // OK stores the dialog's choices in the settings and rescans with them.
  EXPECT_FALSE(ui.ctx().settings.showIcons);
  EXPECT_EQ(ui.ctx().settings.readScope, 2);
  // All data: the file type without an extension row and without a program gets a row.
  EXPECT_EQ(ui.StatusText(), L"ファイルタイプのみ1行, 拡張子3行 読み込みました.");
  EXPECT_EQ(ListView_GetItemCount(ui.list()), 4);
  EXPECT_EQ(ListView_GetImageList(ui.list(), LVSIL_SMALL), nullptr);  // no room for icons
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.Hwnd(), IDOK)));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog.Hwnd(), IDCANCEL)));
}

TEST(MainWindowUi, RereadCancelChangesNothing) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  ui.platform.LoadReg(LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tvd]
@="tvdfile")");
  ui::RereadDialog& dialog = ui.window().Reread();
  dialog.BeginModal();
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kIcon, BST_UNCHECKED);
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kScope1, BST_UNCHECKED);
  CheckDlgButton(dialog.Hwnd(), ui::RereadDialog::kScope0, BST_CHECKED);
  // Closing the dialog counts as Cancel. The changed buttons are dropped, and the new .tvd row is
  // not read.
  SendMessageW(dialog.Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_EQ(dialog.Result(), IDCANCEL);
  EXPECT_TRUE(ui.ctx().settings.showIcons);
  EXPECT_EQ(ui.ctx().settings.readScope, 1);
  EXPECT_EQ(ui.ctx().rows.Count(), 3);
}

TEST(MainWindowUi, RereadHelpAsksForItsKeyword) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  ui::RereadDialog& dialog = ui.window().Reread();
  dialog.BeginModal();
  // Help leaves the dialog open and asks the help system for the dialog's own keyword.
  SendMessageW(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
  EXPECT_TRUE(dialog.IsOpen());
  SendMessageW(dialog.Hwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_THAT(ui.help.calls, ElementsAre(L"keyword:レジストリの再読みこみ"));
}

TEST(MainWindowUi, VersionBoxShowsTitleVersionIconAndOk) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  // The prompter answers the next box with Ok, so the version box returns without a user.
  ui.platform.prompter.ExpectBox(BoxResult::Ok);
  ui.Command(Command::Version);
  ASSERT_EQ(ui.platform.prompter.Boxes().size(), 1u);
  const MessageBoxSpec& box = ui.platform.prompter.LastBox();
  EXPECT_EQ(box.style, BoxStyle::Task);
  EXPECT_EQ(box.caption, L"拡張子関連付け管理ツール  Tavrel");
  EXPECT_EQ(box.text, L"    Version 1.10");
  EXPECT_EQ(box.icon, BoxIcon::Information);
  EXPECT_THAT(box.buttons, ElementsAre(BoxButton::Ok));
  EXPECT_EQ(box.helpContext, 0);
  EXPECT_EQ(box.owner, reinterpret_cast<WindowHandle>(ui.window().Hwnd()));
}

TEST(MainWindowUi, HelpCommandsAndQuit) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  // F1 through the window's shortcuts, as the message loop translates it.
  MSG msg{ui.list(), WM_KEYDOWN, VK_F1, 0x003B0001, 0, {}};
  EXPECT_TRUE(ui.window().TranslateShortcut(msg));
  ui.Command(Command::PopupHelp);
  ui.window().ShowHelpContext(74);  // a message box's Help button
  // Closing the window quits the help system and destroys the window, which leaves its handle
  // null.
  SendMessageW(ui.window().Hwnd(), WM_CLOSE, 0, 0);
  EXPECT_THAT(ui.help.calls, ElementsAre(L"contents", L"keyword:基本画面", L"context:74", L"quit"));
  EXPECT_EQ(ui.window().Hwnd(), nullptr);
}

TEST(MainWindowUi, CommandsWithoutAHandlerStayVisibleAndDisabled) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  HMENU menu = ui.window().Menu();
  HWND toolbar = ui.window().Toolbar();
  // Commands with no handler are grayed in the menu and disabled on the toolbar, but stay in both.
  for (Command c : {Command::Add, Command::Edit, Command::Del, Command::AppSel}) {
    EXPECT_NE(GetMenuState(menu, static_cast<UINT>(c), MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_FALSE(SendMessageW(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(c), 0));
  }
  for (Command c : {Command::RegRead, Command::RegBak, Command::Exit, Command::Help, Command::Version}) {
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(c), MF_BYCOMMAND) & MF_GRAYED, 0u);
  }
  EXPECT_TRUE(SendMessageW(toolbar, TB_ISBUTTONENABLED, static_cast<WPARAM>(Command::RegRead), 0));
  EXPECT_EQ(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), 16);
  EXPECT_NE(GetMenuState(menu, static_cast<UINT>(Command::S0), MF_BYCOMMAND) & MF_CHECKED, 0u);
  // A disabled command does nothing, from any source.
  ui.Command(Command::Edit);
  EXPECT_TRUE(ui.platform.prompter.Boxes().empty());
}

// Reads a menu item's text by position into 128 characters, the accelerator text after the tab
// included.
std::wstring MenuText(HMENU menu, UINT position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
  return text;
}

TEST(MainWindowUi, MenusToolbarAndListFollowTheDesign) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  HMENU bar = ui.window().Menu();
  ASSERT_EQ(GetMenuItemCount(bar), 5);
  EXPECT_EQ(MenuText(bar, 0), L"ファイル(&F)");
  EXPECT_EQ(MenuText(bar, 4), L"ヘルプ(&H)");
  HMENU file = GetSubMenu(bar, 0);
  EXPECT_EQ(MenuText(file, 0), L"レジストリの再読み込み(&R)...\tCtrl+R");
  EXPECT_EQ(MenuText(file, 2), L"終了(&X)");
  HMENU search = GetSubMenu(bar, 2);
  ASSERT_EQ(GetMenuItemCount(search), 9);
  MENUITEMINFOW mii{};
  mii.cbSize = sizeof(mii);
  mii.fMask = MIIM_FTYPE;
  // FALSE looks the item up by command id; the search items are radio-check items.
  GetMenuItemInfoW(search, static_cast<UINT>(Command::S2), FALSE, &mii);
  EXPECT_NE(mii.fType & MFT_RADIOCHECK, 0u);
  EXPECT_EQ(MenuText(search, 6), L"検索列：ファイルの種類(&S)\tCtrl+F4");

  HMENU popup = ui.window().PopupMenu();
  ASSERT_EQ(GetMenuItemCount(popup), 14);
  EXPECT_EQ(MenuText(popup, 13), L"ヘルプ(&H)");
  mii.fMask = MIIM_BITMAP;
  // TRUE looks the item up by position. HBMMENU_CALLBACK means the window draws the item's bitmap
  // through owner-draw messages.
  GetMenuItemInfoW(popup, 13, TRUE, &mii);
  EXPECT_EQ(mii.hbmpItem, HBMMENU_CALLBACK);

  NMTTDISPINFOW tip{};
  // Builds the tooltip's request as the toolbar's tooltip control would send it. The window
  // answers by filling lpszText with the command's tip.
  tip.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageW(ui.window().Toolbar(), TB_GETTOOLTIPS, 0, 0));
  tip.hdr.idFrom = static_cast<UINT_PTR>(Command::AppSel);
  tip.hdr.code = TTN_GETDISPINFOW;
  SendMessageW(ui.window().Hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_STREQ(tip.lpszText, L"アプリ一覧から選択");

  HWND header = ListView_GetHeader(ui.list());
  ASSERT_EQ(Header_GetItemCount(header), 7);
  wchar_t caption[64] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = caption;
  item.cchTextMax = 64;
  Header_GetItem(header, 0, &item);
  EXPECT_STREQ(caption, L"✦拡張子");
  Header_GetItem(header, 4, &item);
  EXPECT_STREQ(caption, L"実行プログラム");
  // Column widths and the font scale from 96-DPI values; for example, width 130 at 144 DPI becomes
  // MulDiv(130, 144, 96) = 195.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(ListView_GetColumnWidth(ui.list(), 0), MulDiv(130, dpi, 96));
  EXPECT_EQ(ListView_GetColumnWidth(ui.list(), 3), MulDiv(40, dpi, 96));
  const DWORD ex = ListView_GetExtendedListViewStyle(ui.list());
  EXPECT_NE(ex & LVS_EX_GRIDLINES, 0u);
  EXPECT_NE(ex & LVS_EX_FULLROWSELECT, 0u);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(ui.list(), GWL_STYLE));
  EXPECT_EQ(style & LVS_SINGLESEL, 0u);
  EXPECT_NE(style & LVS_SHOWSELALWAYS, 0u);
  EXPECT_NE(ListView_GetImageList(ui.list(), LVSIL_STATE), nullptr);

  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ui.list(), WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
  // A negative lfHeight gives the character height in pixels, 15 at 96 DPI.
  EXPECT_EQ(font.lfHeight, -MulDiv(15, dpi, 96));
  // The association control and the find panel exist at start-up but stay hidden.
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(ui.window().Hwnd(), ui::MainWindow::kExtAsoc)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(ui.window().Hwnd(), ui::MainWindow::kFindPanel)));
}

// Closes the popup menu as soon as it opens, and counts how often it did.
int g_popups = 0;
// Sees sent messages before the window does. It cancels each popup as it starts, so TrackPopupMenu
// returns at once, and counts it.
LRESULT CALLBACK CountPopups(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && msg->message == WM_INITMENUPOPUP) {
    ++g_popups;
    PostMessageW(msg->hwnd, WM_CANCELMODE, 0, 0);
    EndMenu();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(MainWindowUi, AHeaderRightClickSuppressesExactlyOnePopup) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountPopups, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  g_popups = 0;
  HWND header = ListView_GetHeader(ui.list());
  // The notification is built as the header would send it on a right click, with the header's own
  // control id.
  NMHDR click{header, static_cast<UINT_PTR>(GetDlgCtrlID(header)), static_cast<UINT>(NM_RCLICK)};
  SendMessageW(ui.list(), WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
  RECT rc;
  GetWindowRect(ui.list(), &rc);
  // A screen point inside the list, as WM_CONTEXTMENU carries it.
  const LPARAM point = MAKELPARAM(rc.left + 40, rc.top + 60);
  // The header right click swallows the next context menu only. The second request opens the
  // popup, which is counted.
  SendMessageW(ui.window().Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ui.list()), point);
  EXPECT_EQ(g_popups, 0);
  SendMessageW(ui.window().Hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(ui.list()), point);
  EXPECT_EQ(g_popups, 1);
  UnhookWindowsHookEx(hook);
}

TEST(MainWindowUi, SelectRowKeepsTheOtherSelectedRows) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  // The user adds row 1 to the selection in the control: the model follows.
  ListView_SetItemState(ui.list(), 1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(ui.ctx().rows.Row(1).selected);
  // SelectRow adds row 2 and moves the focus to it without clearing rows 0 and 1.
  SelectRow(ui.ctx(), 2);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0, 1, 2));
  EXPECT_EQ(ListView_GetNextItem(ui.list(), -1, LVNI_FOCUSED), 2);
  EXPECT_EQ(ui.ctx().rows.SelectedCount(), 3);
}

TEST(MainWindowUi, DuringTheScanCommandsWaitAndACloseHappensAfterIt) {
  UiHarness ui;
  ui.platform.LoadReg(kThreeRows);
  bool sawScan = false;
  // The callback runs when the scan processes messages, and acts on its first call only. By then
  // the scan is in progress, RegRead is disabled and Help is not.
  ui.platform.system.OnProcessMessages([&] {
    if (sawScan) return;
    sawScan = true;
    EXPECT_TRUE(ui.window().Scanning());
    EXPECT_FALSE(ui.window().CommandStatus(Command::RegRead).enabled);
    EXPECT_TRUE(ui.window().CommandStatus(Command::Help).enabled);
    // The user closes the window while the list is being read.
    SendMessageW(ui.window().Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_NE(ui.window().Hwnd(), nullptr);
  });
  // The window is created and shown without Start. PumpUntil then drives the start-up scan and the
  // close that waited for it.
  ASSERT_TRUE(ui.window().Create());
  ui.window().Show(SW_SHOW);
  EXPECT_TRUE(PumpUntil([&] { return ui.window().Hwnd() == nullptr; }));
  EXPECT_TRUE(sawScan);
  EXPECT_EQ(ui.ctx().rows.Count(), 3);  // the scan ran to its end first
}

TEST(MainWindowUi, ExitClosesTheWindow) {
  UiHarness ui;
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  // Exit closes the window through the message queue, so the test pumps until the handle is gone.
  // Quitting help is the only help call.
  ui.Command(Command::Exit);
  EXPECT_TRUE(PumpUntil([&] { return ui.window().Hwnd() == nullptr; }));
  EXPECT_THAT(ui.help.calls, ElementsAre(L"quit"));
}

}  // namespace
}  // namespace tavrel::test
