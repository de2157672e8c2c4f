// The list's sorting, search column, type-to-jump, marks and find bar, driven through the
// real list view, its header and the find bar's edit.
#include "platform/win32/win_api.h"

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "ui_harness.h"

namespace tavrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The file types run against the extensions, so a sort by either column shows.
constexpr std::wstring_view kRows = LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tva]
@="tvz.file"
[HKEY_LOCAL_MACHINE\Software\Classes\tvz.file]
@="Alpha document"
[HKEY_LOCAL_MACHINE\Software\Classes\tvz.file\shell\open\command]
@="\"C:\\Program Files\\Alpha Tools\\alpha.exe\" \"%1\""
[HKEY_LOCAL_MACHINE\Software\Classes\.tvb]
@="tvy.file"
[HKEY_LOCAL_MACHINE\Software\Classes\tvy.file\shell\open\command]
@="C:\\Tools\\beta.exe %1"
[HKEY_CURRENT_USER\Software\Classes\.tvc]
@="tvx.file"
[HKEY_CURRENT_USER\Software\Classes\tvx.file\shell\open\command]
@="C:\\Tools\\gamma.exe %1"
)";

// Reads one cell through a zeroed 260-character buffer, so a cell the control leaves unwritten
// comes back as an empty string and longer text is cut to fit.
std::wstring CellText(HWND list, int row, int column) {
  wchar_t text[260] = {};
  ListView_GetItemText(list, row, column, text, 260);
  return text;
}

// Collects one column top to bottom in the order the list shows it now, so after a sort the vector
// is the displayed order, not the load order.
std::vector<std::wstring> ColumnTexts(HWND list, int column) {
  std::vector<std::wstring> out;
  for (int i = 0; i < ListView_GetItemCount(list); ++i) out.push_back(CellText(list, i, column));
  return out;
}

// Asks the list for a column's caption. The tests compare these captions to see the "✦"
// search-column marker move between columns.
std::wstring HeaderText(HWND list, int column) {
  wchar_t text[64] = {};
  LVCOLUMNW item{};
  item.mask = LVCF_TEXT;
  item.pszText = text;
  item.cchTextMax = 64;
  ListView_GetColumn(list, column, &item);
  return text;
}

// The midpoint of a header item in the header's client coordinates; for example, an item spanning
// x 130 to 260 gives x 195.
POINT HeaderCenter(HWND list, int column) {
  RECT rc{};
  Header_GetItemRect(ListView_GetHeader(list), column, &rc);
  return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A left click on a header, as the mouse gives it.
void ClickHeader(HWND list, int column) {
  HWND header = ListView_GetHeader(list);
  const POINT at = HeaderCenter(list, column);
  // Both messages are sent, not posted, so the header has handled the click and the list has
  // re-sorted before this returns.
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// A right click on a header: posted with the cursor on it, since the header names no
// column in its notification and the list reads the click's position.
void RightClickHeader(HWND list, int column) {
  HWND header = ListView_GetHeader(list);
  const POINT at = HeaderCenter(list, column);
  POINT screen = at;
  // SetCursorPos works in screen coordinates, so the header-client point is converted first.
  ClientToScreen(header, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(header, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(header, WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  // Posted messages run only when pumped; without this the assertions after a right click would
  // see the state from before it.
  PumpPending();
}

// Sends one WM_CHAR per character, synchronously, so each one is handled before the next. "\r" and
// "\x1b" reach an edit as Enter and Esc.
void Type(HWND target, std::wstring_view text) {
  for (wchar_t c : text) SendMessageW(target, WM_CHAR, c, 0);
}

// MF_BYCOMMAND finds the item by its command id in any submenu of the bar, so the caller needs no
// position.
bool MenuChecked(HMENU menu, Command c) {
  return (GetMenuState(menu, static_cast<UINT>(c), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Closes any popup menu as soon as it opens, and counts them.
int g_popups = 0;
// A WH_CALLWNDPROC hook sees each message sent to this thread's windows before the window
// procedure does. Ending the menu at WM_INITMENUPOPUP lets the popup call return instead of
// waiting for input that a test never gives.
LRESULT CALLBACK CountPopups(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // Only HC_ACTION carries a message to inspect; other codes go straight on down the chain.
  if (code == HC_ACTION && msg->message == WM_INITMENUPOPUP) {
    ++g_popups;
    PostMessageW(msg->hwnd, WM_CANCELMODE, 0, 0);
    EndMenu();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Each test starts from a started window over the three rows of kRows, with row 0 selected.
class ListSearchUi : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rows must be loaded before Start, whose start-up scan fills the list from them.
    ui.platform.LoadReg(kRows);
    ASSERT_NO_FATAL_FAILURE(ui.Start());
    list = ui.list();
  }

  UiHarness ui;
  HWND list = nullptr;
};

// The first click on a column sorts it ascending and a repeat click flips it. Clicking column 0
// after column 6 starts ascending again, not where column 0 last was.
TEST_F(ListSearchUi, HeaderClicksSortBothWays) {
  ASSERT_THAT(ColumnTexts(list, 0), ElementsAre(L".tva", L".tvb", L".tvc"));
  ClickHeader(list, 1);
  EXPECT_THAT(ColumnTexts(list, 1), ElementsAre(L"tvx.file", L"tvy.file", L"tvz.file"));
  ClickHeader(list, 1);
  EXPECT_THAT(ColumnTexts(list, 1), ElementsAre(L"tvz.file", L"tvy.file", L"tvx.file"));
  ClickHeader(list, 6);
  EXPECT_THAT(ColumnTexts(list, 0), ElementsAre(L".tva", L".tvb", L".tvc"));  // "A" before "P"
  ClickHeader(list, 0);
  EXPECT_THAT(ColumnTexts(list, 0), ElementsAre(L".tva", L".tvb", L".tvc"));
  ClickHeader(list, 0);
  EXPECT_THAT(ColumnTexts(list, 0), ElementsAre(L".tvc", L".tvb", L".tva"));
  // The selected row moved with the sort.
  EXPECT_THAT(ui.ListSelection(), ElementsAre(2));
  // .tva was selected and focused at start as row 0. After the last, descending sort it sits at
  // index 2, and the focus went with it.
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 2);
}

// S3 makes column 4 the search column. That moves the "✦" marker and also changes column 4's
// caption from 実行プログラム to 実行アプリケーション.
TEST_F(ListSearchUi, SearchColumnFromMenuAndHeader) {
  HMENU menu = ui.window().Menu();
  EXPECT_EQ(HeaderText(list, 0), L"✦拡張子");
  EXPECT_EQ(HeaderText(list, 4), L"実行プログラム");
  EXPECT_TRUE(MenuChecked(menu, Command::S0));

  ui.Command(Command::S3);
  EXPECT_EQ(HeaderText(list, 0), L"拡張子");
  EXPECT_EQ(HeaderText(list, 4), L"✦実行アプリケーション");
  EXPECT_TRUE(MenuChecked(menu, Command::S3));
  EXPECT_FALSE(MenuChecked(menu, Command::S0));
  EXPECT_EQ(ui.ctx().searchColumn, 4);

  // The hook counts any popup the right clicks open, so the test fails rather than hanging if a
  // header click brings up the context menu.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CountPopups, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  g_popups = 0;
  RightClickHeader(list, 3);  // the action column is never searched
  EXPECT_EQ(ui.ctx().searchColumn, 4);
  EXPECT_EQ(HeaderText(list, 3), L"アクション");
  RightClickHeader(list, 1);
  EXPECT_EQ(ui.ctx().searchColumn, 1);
  EXPECT_EQ(HeaderText(list, 4), L"実行アプリケーション");
  EXPECT_EQ(HeaderText(list, 1), L"✦ファイルタイプ");
  EXPECT_TRUE(MenuChecked(menu, Command::S1));
  EXPECT_EQ(g_popups, 0);  // neither header click opened the popup menu
  UnhookWindowsHookEx(hook);
}

// Type-to-jump matches the typed prefix against the search column. For column 4, "g" and then "ga"
// both land on row 2 (gamma.exe). The prefix empties by itself on a timer, which PumpUntil waits
// for, for up to 5000 ms.
TEST_F(ListSearchUi, TypingJumpsAndTheTimerEmptiesThePrefix) {
  ui.Command(Command::S3);  // the program's file name
  Type(list, L"g");
  EXPECT_THAT(ui.ListSelection(), ElementsAre(2));
  Type(list, L"a");
  EXPECT_THAT(ui.ListSelection(), ElementsAre(2));
  EXPECT_EQ(ui.ctx().typedPrefix, L"ga");
  ASSERT_TRUE(PumpUntil([&] { return ui.ctx().typedPrefix.empty(); }, 5000));
  Type(list, L"al");  // a quoted path with blanks: its file name, not its folder
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0));

  // With Control held, a typed character is left out of the prefix and does not move the
  // selection.
  ui.platform.system.SetKeyDown(kVkControl, true);
  Type(list, L"b");
  ui.platform.system.SetKeyDown(kVkControl, false);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0));
  EXPECT_EQ(ui.ctx().typedPrefix, L"al");
}

// Row 0 is selected from start-up, so adding row 1 makes Mark act on two rows. Row 0 gets state
// image 1, while the unmarked row 2 has no state image.
TEST_F(ListSearchUi, MarksShowAsStateImagesAndTheJumpFindsThem) {
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  ui.Command(Command::Mark);
  EXPECT_EQ(ui.StatusText(), L"2行のマークをオンにしました．");
  EXPECT_EQ(ListView_GetItemState(list, 0, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
  EXPECT_EQ(ListView_GetItemState(list, 2, LVIS_STATEIMAGEMASK), 0u);
  EXPECT_NE(ListView_GetImageList(list, LVSIL_STATE), nullptr);

  ClickHeader(list, 0);  // descending: the marked rows are now 1 and 2
  // After the descending sort, the marked .tva and .tvb sit at 2 and 1. The first jump lands on
  // index 2, reported as the third row, and the next jump lands on 1.
  ui.Command(Command::Mkjmp);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(2));
  EXPECT_EQ(ui.StatusText(), L"3行目を選択しました．");
  ui.Command(Command::Mkjmp);
  EXPECT_THAT(ui.ListSelection(), ElementsAre(1));

  // Index -1 applies the state change to every row, which leaves nothing selected, so Mark only
  // asks for a selection.
  ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
  ui.Command(Command::Mark);
  EXPECT_EQ(ui.StatusText(), L"マークする行を選択してください．");
}

TEST_F(ListSearchUi, FindBarSearchesDownwardsAndClosesWithEsc) {
  HWND panel = ui.window().FindPanel();
  HWND edit = ui.window().FindEdit();
  EXPECT_FALSE(IsWindowVisible(panel));
  ui.Command(Command::Find);
  ASSERT_TRUE(IsWindowVisible(panel));
  EXPECT_EQ(GetFocus(), edit);
  RECT listRect{}, panelRect{};
  GetWindowRect(list, &listRect);
  GetWindowRect(panel, &panelRect);
  EXPECT_LE(listRect.bottom, panelRect.top);  // the list makes room for the bar

  // The find is case-insensitive and starts below the selected row 0. "TOOLS\" therefore finds
  // beta at 1, then gamma at 2, and then reports nothing found with the selection cleared. The
  // next Enter starts again from the top and finds row 0's "Alpha Tools\".
  SetWindowTextW(edit, L"TOOLS\\");
  Type(edit, L"\r");
  EXPECT_THAT(ui.ListSelection(), ElementsAre(1));
  EXPECT_EQ(ui.StatusText(), L"C:\\Tools\\beta.exe %1 が見つかりました．");
  Type(edit, L"\r");
  EXPECT_THAT(ui.ListSelection(), ElementsAre(2));
  Type(edit, L"\r");
  EXPECT_EQ(ui.StatusText(), L"見つかりません．");
  EXPECT_THAT(ui.ListSelection(), IsEmpty());
  Type(edit, L"\r");
  EXPECT_THAT(ui.ListSelection(), ElementsAre(0));  // again from the top: "Alpha Tools\"

  // Enter as the message loop delivers it, through the window's dialog keys.
  SetWindowTextW(edit, L"Gamma.EXE");
  // Enter is built as a keyboard message for the window's dialog-key handling. PumpPending runs
  // whatever that handling posted before the status is read.
  MSG msg{edit, WM_KEYDOWN, VK_RETURN, 0x001C0001, static_cast<DWORD>(GetMessageTime()), {}};
  EXPECT_TRUE(IsDialogMessageW(ui.window().Hwnd(), &msg));
  PumpPending();
  EXPECT_EQ(ui.StatusText(), L"C:\\Tools\\gamma.exe %1 が見つかりました．");
  EXPECT_TRUE(IsWindowVisible(panel));

  // Esc in the edit hides the bar and gives the focus back to the list.
  Type(edit, L"\x1b");
  EXPECT_FALSE(IsWindowVisible(panel));
  EXPECT_EQ(GetFocus(), list);

  // Reopening the bar keeps the last search text. A second Find closes the bar again and empties
  // the status.
  ui.Command(Command::Find);
  EXPECT_TRUE(IsWindowVisible(panel));
  wchar_t kept[64] = {};
  GetWindowTextW(edit, kept, 64);
  EXPECT_STREQ(kept, L"Gamma.EXE");
  ui.Command(Command::Find);
  EXPECT_FALSE(IsWindowVisible(panel));
  EXPECT_EQ(ui.StatusText(), L"");
}

TEST(ListSearchUiScroll, AFoundRowComesToTheMiddle) {
  std::wstring reg;
  // Zero-padded names (.tv00 to .tv79) make the extension order match the index, so .tv45 is row
  // 45.
  for (int i = 0; i < 80; ++i) {
    const std::wstring n = (i < 10 ? L"0" : L"") + std::to_wstring(i);
    reg += L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\.tv" + n + L"]\n@=\"type" + n + L"\"\n";
  }
  UiHarness ui;
  ui.platform.LoadReg(reg);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  HWND list = ui.list();
  ASSERT_EQ(ListView_GetItemCount(list), 80);

  // Typed without the dot, "tv45" still reaches .tv45 in the default extension column.
  Type(list, L"tv45");
  ASSERT_THAT(ui.ListSelection(), ElementsAre(45));
  RECT item{}, bounds{};
  ASSERT_TRUE(ListView_GetItemRect(list, 45, &item, LVIR_BOUNDS));
  GetClientRect(list, &bounds);
  const int rowHeight = item.bottom - item.top;
  // The found row's top lies within two row heights of the client area's middle. A top index above
  // zero shows that the list scrolled to get it there.
  EXPECT_NEAR(item.top, bounds.bottom / 2, 2 * rowHeight);
  EXPECT_GT(ListView_GetTopIndex(list), 0);
}

}  // namespace
}  // namespace tavrel::test
