/*
 * A panel window class that draws its own face and optional caption. CreatePanel registers the
 * class on first use and passes the caller's PanelStyle as the create parameter. At WM_NCCREATE,
 * PanelProc copies that style into a heap PanelState kept in GWLP_USERDATA, and frees it at
 * WM_NCDESTROY. Painting fills the face, draws a soft raised edge when asked, and then centres the
 * caption. Notifications from child controls are forwarded to the panel's parent.
 */
#include "ui/panel.h"

#include <memory>

namespace tavrel::ui {
namespace {

constexpr wchar_t kPanelClass[] = L"TavrelPanel";

struct PanelState {
  PanelStyle style;
  HFONT font = nullptr;  // not owned: the window that set it keeps it
};

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Before WM_NCCREATE the user data is still 0, so state and style are null, and each case checks
  // for that.
  auto* state = reinterpret_cast<PanelState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  const PanelStyle* style = state != nullptr ? &state->style : nullptr;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      auto owned = std::make_unique<PanelState>();
      // The style is copied, so the caller's PanelStyle only has to live through the
      // CreateWindowExW call.
      owned->style = *static_cast<const PanelStyle*>(cs->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owned.release()));
      break;
    }
    case WM_NCDESTROY:
      // The pointer is cleared after the delete, so any later message finds no state.
      delete state;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    case WM_SETFONT:
      if (state != nullptr) state->font = reinterpret_cast<HFONT>(wParam);
      // The low word of lParam is the redraw flag of WM_SETFONT.
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(state != nullptr ? state->font : nullptr);
    case WM_SETTEXT: {
      // The default handling stores the text; the panel draws that text itself, so it must
      // repaint.
      const LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole face
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      const COLORREF face = style != nullptr && style->face != CLR_INVALID ? style->face : GetSysColor(COLOR_BTNFACE);
      SetBkColor(dc, face);
      // ETO_OPAQUE with no text fills rc with the background colour.
      ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
      if (style != nullptr && style->edge == PanelEdge::SoftRaised) {
        // BF_ADJUST shrinks rc to the inside of the edge, so the caption is centred within the
        // border.
        DrawEdge(dc, &rc, BDR_RAISEDINNER, BF_RECT | BF_SOFT | BF_ADJUST);
      }
      wchar_t text[256];
      // A caption longer than 255 characters is drawn cut short.
      const int length = GetWindowTextW(hwnd, text, 256);
      if (length > 0) {
        HFONT font = state != nullptr ? state->font : nullptr;
        HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
        SetTextColor(dc, style != nullptr ? style->textColor : RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text, length, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (old != nullptr) SelectObject(dc, old);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // The controls on a panel report to the panel: their owner window handles them.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // The reply comes from the parent, so colour brushes and notification results reach the
      // child unchanged.
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterPanelClass(HINSTANCE instance) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, kPanelClass, &wc)) return;
  wc.lpfnWndProc = PanelProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPanelClass;
  RegisterClassExW(&wc);  // a failure shows as CreateWindowExW failing
}

}  // namespace

HWND CreatePanel(HWND parent, int id, const wchar_t* caption, const PanelStyle& style, DWORD extraStyle) {
  const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  RegisterPanelClass(instance);
  // A Lowered edge is drawn by the system through WS_EX_STATICEDGE; SoftRaised is drawn in
  // WM_PAINT.
  const DWORD exStyle = style.edge == PanelEdge::Lowered ? WS_EX_STATICEDGE : 0;
  // The panel starts with zero size; the caller places it later.
  HWND panel = CreateWindowExW(exStyle | WS_EX_CONTROLPARENT, kPanelClass, caption,
                               WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | extraStyle, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                               const_cast<PanelStyle*>(&style));
  return panel;
}

}  // namespace tavrel::ui
