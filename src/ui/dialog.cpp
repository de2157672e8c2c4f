/*
 * Runs dialogs built from an in-memory template with no controls. Create makes the hidden window,
 * and DialogProc ties that window to its Dialog object through DWLP_USER. HandleMessage then sets
 * the font for the monitor's DPI, calls OnCreate and sizes the window. ShowModal runs its own
 * message loop between BeginModal and EndModal. open_ ends that loop and result_ carries the
 * answer, and the owner stays disabled meanwhile. Esc, the Cancel button and the close box all
 * reach OnCommand as IDCANCEL unless CanClose refuses. A DPI change rescales every child and the
 * font in place.
 */
#include "ui/dialog.h"

#include "platform/win32/win_api.h"

#include <commctrl.h>

#include "ui/dpi.h"
#include "ui/hints.h"

namespace tavrel::ui {
namespace {

// An empty dialog template: the controls are created in code, in pixels.
struct alignas(4) EmptyTemplate {
  // A DLGTEMPLATE with zero controls: cdit stays 0 from value-initialisation.
  DLGTEMPLATE header;
  // The zero WORDs after the header mean no menu, the standard dialog class and an empty title.
  // The real title is set in WM_INITDIALOG.
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
  WORD padding = 0;
};

}  // namespace

Dialog::Dialog(std::wstring caption, int clientWidth, int clientHeight)
    : caption_(std::move(caption)), clientWidth_(clientWidth), clientHeight_(clientHeight) {}

Dialog::~Dialog() {
  // WM_DESTROY nulls hwnd_, so a window that is already gone is skipped here.
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

bool Dialog::Create(HINSTANCE instance, HWND owner) {
  EmptyTemplate tpl{};
  // There is no DS_SETFONT, so the template names no font. WM_INITDIALOG creates and sets one for
  // the monitor's DPI.
  tpl.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;
  tpl.header.dwExtendedStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  // this travels as the init parameter and arrives as lParam of WM_INITDIALOG. To Windows the
  // dialog is modeless; ShowModal provides the modality.
  hwnd_ = CreateDialogIndirectParamW(instance, &tpl.header, owner, DialogProc, reinterpret_cast<LPARAM>(this));
  return hwnd_ != nullptr;
}

int Dialog::Scale(int designPixels) const { return ScaleForDpi(designPixels, dpi_); }

HWND Dialog::AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width,
                        int height, int id, DWORD exStyle) {
  // Every control is a visible child. Its id travels in the HMENU argument, as Windows expects for
  // child windows.
  HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, Scale(x), Scale(y),
                                 Scale(width), Scale(height), hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE)), nullptr);
  // The font is only sent when one was created; otherwise the control keeps its default font.
  if (control != nullptr && font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return control;
}

void Dialog::AddHint(HWND control, const wchar_t* text) {
  // One tooltip window serves every hint; it is made on the first call.
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                               reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE)), nullptr);
    ApplyHintTimes(tooltip_);
  }
  if (tooltip_ == nullptr) return;  // the control works without its hint
  TOOLINFOW ti{};
  ti.cbSize = sizeof(ti);
  // TTF_IDISHWND makes uId the control's handle. TTF_SUBCLASS lets the tooltip watch the control's
  // mouse messages, so nothing has to relay them.
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(control);
  ti.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void Dialog::CenterOnScreen() {
  RECT rc;
  GetWindowRect(hwnd_, &rc);
  // The owner's monitor is used when there is an owner, so the dialog opens on the owner's screen.
  HMONITOR monitor = MonitorFromWindow(GetWindow(hwnd_, GW_OWNER) != nullptr ? GetWindow(hwnd_, GW_OWNER) : hwnd_,
                                       MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  // rcWork excludes the taskbar. Example: a work area 1920 wide starting at 0 and a window 440
  // wide give left = (1920 - 440) / 2 = 740.
  if (!GetMonitorInfoW(monitor, &mi)) return;  // stays where it is
  const int width = rc.right - rc.left;
  const int height = rc.bottom - rc.top;
  const RECT& work = mi.rcWork;
  SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Dialog::BeginModal() {
  result_ = 0;
  open_ = true;
  // OnOpen runs while the window is still hidden, so the user does not see the previous contents
  // before they are refreshed.
  OnOpen();
  CenterOnScreen();
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  // Disabling the owner is what makes the dialog modal: the main window refuses input until
  // EndModal enables it again.
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(hwnd_, SW_SHOW);
  SetForegroundWindow(hwnd_);
}

void Dialog::EndModal(int result) {
  // A second EndModal is ignored, so the first result stands.
  if (!open_) return;
  result_ = result;
  open_ = false;
  // The owner is enabled before the dialog hides so that it, not another program,
  // becomes the active window.
  HWND owner = GetWindow(hwnd_, GW_OWNER);
  if (owner != nullptr) EnableWindow(owner, TRUE);
  ShowWindow(hwnd_, SW_HIDE);
  if (owner != nullptr) SetActiveWindow(owner);
}

int Dialog::ShowModal() {
  BeginModal();
  MSG msg;
  while (open_) {
    // GetMessageW returns 0 on WM_QUIT and -1 on an error; both end the dialog as cancelled.
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program is ending: leave the request for the main loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      EndModal(IDCANCEL);
      break;
    }
    if (got < 0) {
      EndModal(IDCANCEL);
      break;
    }
    // IsDialogMessageW handles Tab, the arrow keys, Enter and Esc for this dialog. Other messages,
    // for any window, are dispatched as usual.
    if (!IsDialogMessageW(hwnd_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return result_;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Dialog* self = nullptr;
  // The object pointer first arrives with WM_INITDIALOG. Messages before it find no pointer and
  // get the default handling.
  if (message == WM_INITDIALOG) {
    self = reinterpret_cast<Dialog*>(lParam);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  } else {
    self = reinterpret_cast<Dialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  }
  // FALSE lets the dialog manager handle the message itself.
  return self != nullptr ? self->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowTextW(hwnd_, caption_.c_str());
      // The window exists now, so the DPI of its monitor is known. Every Scale call in OnCreate
      // depends on this value.
      dpi_ = DpiOf(hwnd_);
      font_ = CreateUiFont(dpi_);
      SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
      OnCreate();
      // The scaled client size becomes a window size for the current styles. OnCreate may have
      // changed those styles, so this runs after it.
      RECT rc{0, 0, Scale(clientWidth_), Scale(clientHeight_)};
      AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
      SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      return FALSE;  // the focus is set when the dialog opens
    }
    case WM_COMMAND:
      // An IDCANCEL from Esc or the Cancel button is swallowed when CanClose says no.
      if (LOWORD(wParam) == IDCANCEL && !CanClose()) return TRUE;
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      // The close box sends WM_CLOSE, which is turned into the same IDCANCEL click.
      if (CanClose()) OnCommand(IDCANCEL, BN_CLICKED);
      return TRUE;
    case WM_DPICHANGED: {
      // Everything is placed in pixels: scale the controls and the font for the new monitor.
      const int newDpi = HIWORD(wParam);
      const int oldDpi = dpi_;
      // Example: going from 96 to 144 DPI moves a control at x 12 to MulDiv(12, 144, 96) = 18.
      dpi_ = newDpi;
      font_ = CreateUiFont(dpi_);
      for (HWND child = GetWindow(hwnd_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(child, &r);
        // Screen coordinates become the dialog's client coordinates; the RECT is passed as two
        // POINTs.
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(child, nullptr, MulDiv(r.left, newDpi, oldDpi), MulDiv(r.top, newDpi, oldDpi),
                     MulDiv(r.right - r.left, newDpi, oldDpi), MulDiv(r.bottom - r.top, newDpi, oldDpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Redraw TRUE, because the children are already on screen.
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
      }
      // lParam of WM_DPICHANGED is the window rectangle Windows suggests for the new DPI.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_DESTROY:
      // Cleared so that the destructor does not destroy the window a second time.
      hwnd_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace tavrel::ui
