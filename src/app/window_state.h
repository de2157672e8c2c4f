#pragma once
// The main window as the settings store sees it: its outer rectangle, its show state and
// the widths of its list columns. The window fills one before saving and applies it after
// loading, so the store never touches a window itself.
#include <vector>

namespace tavrel {

// Where the main window opens when no stored rectangle was read, and its first-run size.
inline constexpr int kDesignedWindowLeft = 645;
inline constexpr int kDesignedWindowTop = 125;
inline constexpr int kFirstRunWindowWidth = 640;
inline constexpr int kFirstRunWindowHeight = 480;

enum class WindowShowState { Normal, Maximised, Minimised };

struct MainWindowState {
  // Outer rectangle in screen pixels.
  int left = kDesignedWindowLeft;
  int top = kDesignedWindowTop;
  int width = kFirstRunWindowWidth;
  int height = kFirstRunWindowHeight;
  WindowShowState show = WindowShowState::Normal;
  // One width per list column, in column order.
  std::vector<int> columnWidths;
};

}  // namespace tavrel
