#pragma once
// Sizes are designed for 96 DPI and scaled for the monitor the window is on.
#include "platform/win32/win_api.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

inline constexpr int kDesignDpi = 96;

// The DPI of the window's monitor (the system DPI where the system cannot tell).
int DpiOf(HWND hwnd);

inline int ScaleForDpi(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }

// "ＭＳ Ｐゴシック" with a character height of 15 design pixels: the font of every window.
win32::UniqueHFont CreateUiFont(int dpi);

// Sets the font on the window and all its children.
void ApplyFont(HWND hwnd, HFONT font);

}  // namespace tavrel::ui
