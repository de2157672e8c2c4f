// Placing the main window's controls, and following the monitor's DPI.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include "ui/dpi.h"
#include "ui/main_window.h"

namespace tavrel::ui {
namespace {

// The find panel's height in design pixels.
constexpr int kFindPanelHeight = 31;

// The outer height, borders included.
int HeightOf(HWND hwnd) {
  RECT rc;
  GetWindowRect(hwnd, &rc);
  return rc.bottom - rc.top;
}

}  // namespace

void MainWindow::Layout() {
  // Nothing is placed before CreateControls has made the toolbar.
  if (toolbar_ == nullptr) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  // The toolbar and status bar fit themselves to the window's width; their heights are read only
  // afterwards.
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  SendMessageW(stsBar_, WM_SIZE, 0, 0);
  const int top = IsWindowVisible(toolbar_) ? HeightOf(toolbar_) : 0;
  const int statusHeight = HeightOf(stsBar_);
  int bottom = client.bottom - statusHeight;
  if (IsWindowVisible(plFind_)) {
    const int height = Scale(kFindPanelHeight);
    // The find panel sits directly above the status bar, and the list ends at the panel's top.
    bottom -= height;
    MoveWindow(plFind_, 0, bottom, client.right, height, TRUE);
    RECT inner;
    GetClientRect(plFind_, &inner);
    const int labelWidth = Scale(48);
    const int editHeight = Scale(23);
    const int editTop = (inner.bottom - editHeight) / 2;
    MoveWindow(lbFind_, Scale(8), 0, labelWidth, inner.bottom, TRUE);
    // The edit fills the rest of the panel: at 96 DPI with an inner width of 400 it starts at 56
    // and is 400 - 48 - 12 = 340 wide, ending 4 pixels before the edge.
    MoveWindow(edFind_, Scale(8) + labelWidth, editTop, inner.right - labelWidth - Scale(12), editHeight, TRUE);
  }
  // A window too short for the list gives it a height of 0 instead of a negative one.
  MoveWindow(lv_, 0, top, client.right, bottom - top > 0 ? bottom - top : 0, TRUE);
  MoveWindow(lbExtAsoc_, Scale(8), Scale(8), Scale(201), Scale(27), TRUE);
}

// The font and pictures are rebuilt before ApplyDpi hands them out; columns keep their proportion,
// so 130 pixels at 96 DPI become 195 at 144; the window then takes the suggested rectangle, and
// Layout runs last.
void MainWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  const int old = dpi_;
  dpi_ = dpi;
  font_ = CreateUiFont(dpi_);
  CreatePictures();
  BuildMenus();  // menus measure their pictures once
  const int columns = Header_GetItemCount(ListView_GetHeader(lv_));
  for (int i = 0; i < columns; ++i) {
    ListView_SetColumnWidth(lv_, i, MulDiv(ListView_GetColumnWidth(lv_, i), dpi_, old));
  }
  ApplyDpi();
  UpdateCommandUi();
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Layout();
}

}  // namespace tavrel::ui
