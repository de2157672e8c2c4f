// Moving about the list: clicks on rows and headers, typing into the list and into the
// find bar. Each event has one handler here.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include "ui/main_window.h"

namespace tavrel::ui {

LRESULT CALLBACK MainWindow::FindEditSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                  DWORD_PTR data) {
  auto* self = reinterpret_cast<MainWindow*>(data);
  switch (message) {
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

void MainWindow::lvClick() {}

void MainWindow::lvColumnClick(int /*column*/) {}

void MainWindow::lvColumnRightClick(int /*column*/) { suppressListMenu_.Raise(); }

bool MainWindow::lvKeyPress(wchar_t /*key*/) { return false; }

void MainWindow::tmrSrchTimer() { KillTimer(hwnd_, kSearchTimer); }

bool MainWindow::edFindKeyPress(wchar_t /*key*/) { return false; }

}  // namespace tavrel::ui
