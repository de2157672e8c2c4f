// The main window and the settings store: the rectangle and column widths it hands to the
// store at close and takes back at start, and the uninstall command that erases them.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include <algorithm>

#include "app/settings_store.h"
#include "ui/main_window.h"

namespace tavrel::ui {

MainWindowState MainWindow::WindowState() const {
  MainWindowState state;
  RECT rc{};
  if (GetWindowRect(hwnd_, &rc)) {
    state.left = rc.left;
    state.top = rc.top;
    state.width = rc.right - rc.left;
    state.height = rc.bottom - rc.top;
  }
  if (IsIconic(hwnd_)) {
    state.show = WindowShowState::Minimised;
  } else if (IsZoomed(hwnd_)) {
    state.show = WindowShowState::Maximised;
  }
  const int columns = Header_GetItemCount(ListView_GetHeader(lv_));
  for (int i = 0; i < columns; ++i) state.columnWidths.push_back(ListView_GetColumnWidth(lv_, i));
  return state;
}

void MainWindow::ApplyWindowState(const MainWindowState& state) {
  // Pixels of the outer rectangle, as they were saved: no DPI scaling here.
  const RECT bounds{state.left, state.top, state.left + state.width, state.top + state.height};
  storedBounds_ = &bounds;
  SetWindowPos(hwnd_, nullptr, state.left, state.top, state.width, state.height, SWP_NOZORDER | SWP_NOACTIVATE);
  storedBounds_ = nullptr;
  const int columns = std::min(Header_GetItemCount(ListView_GetHeader(lv_)), static_cast<int>(state.columnWidths.size()));
  for (int i = 0; i < columns; ++i) ListView_SetColumnWidth(lv_, i, state.columnWidths[static_cast<std::size_t>(i)]);
}

void MainWindow::mnUninstClick(Command) {
  // The close saves nothing now that the key is gone, so the next start is a first run.
  if (EraseSettings(ctx_) == EraseOutcome::Erased) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
}

}  // namespace tavrel::ui
