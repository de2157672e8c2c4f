// The association list lv: an owner-data view of the row model. The model holds texts,
// images, marks, selection and focus; the control asks for what it draws and reports
// what the user selects, which is mirrored back into the model.
#include "platform/win32/win_api.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/commands.h"
#include "ui/main_window.h"

namespace tavrel::ui {
namespace {

struct ColumnDesign {
  const wchar_t* caption;
  int width;
};
// The captions the list starts with; "✦" marks the column of type-to-jump.
constexpr ColumnDesign kColumns[kColumnCount] = {
    {L"✦拡張子", 130}, {L"ファイルタイプ", 130}, {L"ファイルの種類", 100}, {L"アクション", 40},
    {L"実行プログラム", 130}, {L"アイコン", 30}, {L"ユーザー", 30},
};

}  // namespace

void MainWindow::CreateList() {
  lv_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, nullptr,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SHAREIMAGELISTS |
                            LVS_SHOWSELALWAYS,
                        0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kList), instance_, nullptr);
  ListView_SetExtendedListViewStyle(lv_, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // The marks come from the model like the texts.
  ListView_SetCallbackMask(lv_, LVIS_STATEIMAGEMASK);
  for (int i = 0; i < kColumnCount; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<wchar_t*>(kColumns[i].caption);
    column.cx = Scale(kColumns[i].width);
    column.iSubItem = i;
    ListView_InsertColumn(lv_, i, &column);
  }
  icons_.Reset(GetSystemMetrics(SM_CXSMICON));
  ListView_SetImageList(lv_, icons_.Handle(), LVSIL_SMALL);
  SetWindowSubclass(lv_, ListSubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK MainWindow::ListSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                              DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  switch (message) {
    case WM_NOTIFY: {
      // The header reports to the list, not to the window: catch its right click here.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == ListView_GetHeader(hwnd) && header->code == NM_RCLICK) {
        HDHITTESTINFO hit{};
        const DWORD pos = GetMessagePos();
        hit.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        ScreenToClient(header->hwndFrom, &hit.pt);
        const int column = static_cast<int>(SendMessageW(header->hwndFrom, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
        self->lvColumnRightClick(column);
      }
      break;
    }
    case WM_GETDLGCODE: {
      // Type-to-jump takes every character, Enter too, which the window's dialog keys
      // would otherwise turn into OK.
      LRESULT code = DefSubclassProc(hwnd, message, wParam, lParam);
      const auto* msg = reinterpret_cast<const MSG*>(lParam);
      if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && msg->wParam == VK_RETURN) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_CHAR:
      if (self->lvKeyPress(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, ListSubclassProc, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

LRESULT MainWindow::OnListNotify(NMHDR* header) {
  if (header->hwndFrom == toolbar_ || header->code == TTN_GETDISPINFOW) {
    if (header->code == TTN_GETDISPINFOW) {
      auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
      const auto id = static_cast<int>(info->hdr.idFrom);
      if (IsCommandId(id) && CommandInfoOf(static_cast<Command>(id)).hint != nullptr) {
        info->lpszText = const_cast<wchar_t*>(CommandInfoOf(static_cast<Command>(id)).hint);
      }
    }
    return 0;
  }
  if (header->hwndFrom != lv_) return 0;
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
      LVITEMW& item = info->item;
      if (item.iItem < 0 || item.iItem >= rows_.Count()) return 0;
      const AssociationRow& row = rows_.Row(item.iItem);
      if ((item.mask & LVIF_TEXT) != 0 && item.cchTextMax > 0 && item.iSubItem >= 0 && item.iSubItem < kColumnCount) {
        const std::wstring& text = row.Column(item.iSubItem);
        lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
      }
      if ((item.mask & LVIF_IMAGE) != 0) item.iImage = row.image;
      if ((item.mask & LVIF_STATE) != 0) {
        item.state = (item.state & ~LVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(row.marked ? 1 : 0);
        item.stateMask |= LVIS_STATEIMAGEMASK;
      }
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if ((change->uChanged & LVIF_STATE) == 0) return 0;
      if (change->iItem < 0) {
        MirrorListState(0, rows_.Count() - 1);
      } else {
        MirrorListState(change->iItem, change->iItem);
      }
      return 0;
    }
    case LVN_ODSTATECHANGED: {
      const auto* change = reinterpret_cast<const NMLVODSTATECHANGE*>(header);
      MirrorListState(change->iFrom, change->iTo);
      return 0;
    }
    case LVN_ODFINDITEMW:
      return -1;  // typing into the list is handled by type-to-jump, not by the control
    case NM_DBLCLK:
      RunCommand(Command::Edit);
      return 0;
    case NM_CLICK:
      lvClick();
      return 0;
    case LVN_COLUMNCLICK:
      lvColumnClick(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
      return 0;
    default:
      return 0;
  }
}

// The list's selection and focus, as the user left them, into the model.
void MainWindow::MirrorListState(int first, int last) {
  if (syncing_) return;
  if (first < 0) first = 0;
  if (last >= rows_.Count()) last = rows_.Count() - 1;
  for (int i = first; i <= last; ++i) {
    rows_.Row(i).selected = ListView_GetItemState(lv_, i, LVIS_SELECTED) != 0;
  }
  rows_.SetFocus(ListView_GetNextItem(lv_, -1, LVNI_FOCUSED));
}

// The model's selection and focus of one row into the list.
void MainWindow::SyncRowState(int index) {
  syncing_ = true;
  const AssociationRow& row = rows_.Row(index);
  UINT state = row.selected ? LVIS_SELECTED : 0;
  UINT mask = LVIS_SELECTED;
  if (rows_.Focus() == index) {
    state |= LVIS_FOCUSED;
    mask |= LVIS_FOCUSED;
  } else if (ListView_GetItemState(lv_, index, LVIS_FOCUSED) != 0) {
    mask |= LVIS_FOCUSED;  // the model moved the focus away from this row
  }
  ListView_SetItemState(lv_, index, state, mask);
  syncing_ = false;
}

void MainWindow::SyncListState() {
  syncing_ = true;
  ListView_SetItemState(lv_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  for (int i = rows_.NextSelected(0); i >= 0; i = rows_.NextSelected(i + 1)) {
    ListView_SetItemState(lv_, i, LVIS_SELECTED, LVIS_SELECTED);
  }
  if (rows_.Focus() >= 0 && rows_.Focus() < rows_.Count()) {
    ListView_SetItemState(lv_, rows_.Focus(), LVIS_FOCUSED, LVIS_FOCUSED);
  }
  syncing_ = false;
}

bool MainWindow::lvContextPopup() { return !suppressListMenu_.lvContextPopup(); }

void MainWindow::OnContextMenu(HWND source, POINT screen) {
  if (source != lv_ && GetParent(source) != lv_) return;
  if (!lvContextPopup()) return;
  if (screen.x == -1 && screen.y == -1) {
    // From the keyboard: beside the focused row, or the list's corner.
    RECT rc{};
    const int focus = ListView_GetNextItem(lv_, -1, LVNI_FOCUSED);
    if (focus < 0 || !ListView_GetItemRect(lv_, focus, &rc, LVIR_LABEL)) GetClientRect(lv_, &rc);
    screen = {rc.left, rc.bottom};
    ClientToScreen(lv_, &screen);
  }
  UpdateCommandUi();
  TrackPopupMenuEx(pmenu_.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, hwnd_, nullptr);
}

// MainView

void MainWindow::ShowStatus(std::wstring_view text) {
  const std::wstring copy(text);
  SendMessageW(stsBar_, SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(copy.c_str()));
}

void MainWindow::SetBusyCursor(bool busy) {
  busy_ = busy;
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

void MainWindow::SetListVisible(bool visible) { ShowWindow(lv_, visible ? SW_SHOWNA : SW_HIDE); }

void MainWindow::BeginUpdate() {
  if (updateDepth_++ == 0) SendMessageW(lv_, WM_SETREDRAW, FALSE, 0);
}

void MainWindow::EndUpdate() {
  if (updateDepth_ == 0) return;
  if (--updateDepth_ == 0) {
    SendMessageW(lv_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(lv_, nullptr, TRUE);
  }
}

void MainWindow::FocusList() { SetFocus(lv_); }

void MainWindow::RowsChanged() {
  syncing_ = true;
  ListView_SetItemCountEx(lv_, rows_.Count(), 0);
  syncing_ = false;
  SyncListState();
  InvalidateRect(lv_, nullptr, TRUE);
}

void MainWindow::RowChanged(int index) {
  if (index < 0 || index >= rows_.Count()) return;
  SyncRowState(index);
  ListView_RedrawItems(lv_, index, index);
}

void MainWindow::EnsureVisible(int index) {
  if (index >= 0 && index < rows_.Count()) ListView_EnsureVisible(lv_, index, FALSE);
}

void MainWindow::SetIconWidth(int width) {
  // Without an image list the list reserves no room in front of the captions.
  ListView_SetImageList(lv_, width > 0 ? icons_.Handle() : nullptr, LVSIL_SMALL);
}

ScreenPoint MainWindow::WindowOrigin() const {
  RECT rc{};
  GetWindowRect(hwnd_, &rc);  // an unknown window leaves the origin at 0, 0
  return {rc.left, rc.top};
}

}  // namespace tavrel::ui
