/*
 * Finds a window's DPI and builds the UI font for it. DpiOf prefers the per-window value and
 * otherwise falls back to the screen's. CreateUiFont scales a fixed face to a DPI. ApplyFont sets
 * a font on a window and every descendant.
 */
#include "ui/dpi.h"

namespace tavrel::ui {

int DpiOf(HWND hwnd) {
  // GetDpiForWindow needs Windows 10 1607; resolve it at run time so older systems start.
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once, on the first call. A null result sends every call down the screen-DC path
  // below.
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr && hwnd != nullptr) {
    const UINT dpi = getDpiForWindow(hwnd);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(nullptr);
  // The screen-wide vertical DPI. It falls back to kDesignDpi when there is no DC or the value is
  // not positive.
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : kDesignDpi;
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : kDesignDpi;
}

win32::UniqueHFont CreateUiFont(int dpi) {
  LOGFONTW lf{};
  // A negative height asks for the character height rather than the cell height: 15 design pixels
  // scaled to the given DPI.
  lf.lfHeight = -ScaleForDpi(15, dpi);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = CLEARTYPE_QUALITY;
  lstrcpynW(lf.lfFaceName, L"ＭＳ Ｐゴシック", LF_FACESIZE);
  return win32::UniqueHFont(CreateFontIndirectW(&lf));
}

void ApplyFont(HWND hwnd, HFONT font) {
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EnumChildWindows(
      hwnd,
      [](HWND child, LPARAM f) -> BOOL {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(f), TRUE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(font));
}

}  // namespace tavrel::ui
