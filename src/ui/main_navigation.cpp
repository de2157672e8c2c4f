// Moving about the list: clicks on rows and headers, typing into the list and into the
// find bar, the search column, marks and the find command. Each event has one handler
// here; the logic lives in app/, and these read the controls, call it and scroll.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include <string>

#include "app/list_find.h"
#include "app/list_marks.h"
#include "app/list_sort.h"
#include "app/search_column.h"
#include "app/type_to_jump.h"
#include "base/text.h"
#include "ui/main_window.h"

namespace tavrel::ui {
namespace {

std::wstring WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool IsKeyMessage(const MSG* msg, WPARAM key) {
  return msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == key;
}

}  // namespace

void MainWindow::lvClick() {}

void MainWindow::lvColumnClick(int column) { SortByColumn(ctx_, column); }

void MainWindow::lvColumnRightClick(int column) {
  suppressListMenu_.Raise();
  MoveSearchColumn(column);
}

void MainWindow::MoveSearchColumn(int column) {
  const auto move = SetSearchColumn(ctx_, column);
  if (!move) return;
  // Plain first: when the column stays the same, its header keeps the marker.
  for (const HeaderCaption* header : {&move->previous, &move->current}) {
    LVCOLUMNW item{};
    item.mask = LVCF_TEXT;
    item.pszText = const_cast<wchar_t*>(header->caption.c_str());
    ListView_SetColumn(lv_, header->column, &item);
  }
  UpdateCommandUi();  // the radio item of the column
}

void MainWindow::mnS0Click(Command clicked) { MoveSearchColumn(SearchColumnOfCommand(clicked)); }

bool MainWindow::lvKeyPress(wchar_t key) {
  const ListKeyOutcome outcome = ListKeyPress(ctx_, key, IsWindowVisible(lbExtAsoc_) != FALSE);
  if (outcome.result == ListKeyResult::ChangeAssociation) {
    // Enter belongs to the change-association mode: no search, and the key goes on.
    return false;
  }
  if (outcome.RestartsPrefixTimer()) SetTimer(hwnd_, kSearchTimer, kSearchInterval, nullptr);  // resets a running one
  if (outcome.Consumed()) ScrollRowToMiddle(outcome.row);
  return outcome.Consumed();
}

void MainWindow::tmrSrchTimer() {
  // Every key restarts the timer, so it only has to fire once after the last one.
  KillTimer(hwnd_, kSearchTimer);
  EmptyTypedPrefix(ctx_);
}

void MainWindow::ScrollRowToMiddle(int index) {
  RECT item{};
  if (!ListView_GetItemRect(lv_, index, &item, LVIR_BOUNDS)) return;
  RECT list{};
  GetWindowRect(lv_, &list);
  ListView_Scroll(lv_, 0, item.top - (list.bottom - list.top) / 2);
}

void MainWindow::mnMarkClick(Command) { ToggleMarks(ctx_); }

void MainWindow::mnMkjmpClick(Command) { (void)JumpToNextMark(ctx_); }  // reports on the status bar

void MainWindow::mnFindClick(Command) {
  ShowStatus(L"");
  ShowFindBar(!IsWindowVisible(plFind_));
}

void MainWindow::ShowFindBar(bool show) {
  if (show) {
    ShowWindow(plFind_, SW_SHOW);
    Layout();
    SetFocus(edFind_);
  } else {
    // The focus leaves the bar before it hides, so it never falls to the window itself.
    SetFocus(lv_);
    ShowWindow(plFind_, SW_HIDE);
    Layout();
  }
}

bool MainWindow::edFindKeyPress(wchar_t key) {
  if (key == VK_ESCAPE) {
    ShowFindBar(false);
  } else if (key == VK_RETURN) {
    const int row = FindAndSelect(ctx_, AsciiLower(WindowText(edFind_)));
    if (row >= 0) ScrollRowToMiddle(row);
  }
  return false;  // the edit still gets the key
}

LRESULT CALLBACK MainWindow::FindEditSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  switch (message) {
    case WM_GETDLGCODE: {
      // The window's dialog keys would turn Enter and Esc into OK and Cancel: the bar wants them.
      LRESULT code = DefSubclassProc(hwnd, message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (IsKeyMessage(msg, VK_RETURN) || IsKeyMessage(msg, VK_ESCAPE)) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_CHAR:
      if (self->edFindKeyPress(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, FindEditSubclassProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace tavrel::ui
