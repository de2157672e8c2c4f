/*
 * Runs the main window's life cycle and message routing. Create registers the class and passes
 * this object to CreateWindowExW, so WndProc can bind it to the window at WM_NCCREATE and hand
 * every later message to HandleMessage. At WM_CREATE, FormCreate builds the controls, sizes the
 * window for its monitor and applies the stored settings. The first activation that startup_
 * accepts sets up help and starts a one-shot wake timer, which runs the wake sequence through
 * RunScan. A close asked for during a scan waits until RunScan ends; otherwise FormClose saves the
 * settings and the window is destroyed.
 */
#include "ui/main_window.h"

#include "platform/win32/win_api.h"

#include <commctrl.h>
#include <windowsx.h>

#include "app/settings_store.h"
#include "app/startup.h"
#include "ui/add_dialog.h"
#include "ui/app_list_dialog.h"
#include "ui/backup_dialog.h"
#include "ui/delete_dialog.h"
#include "ui/dpi.h"
#include "ui/edit_dialog.h"
#include "ui/hints.h"
#include "ui/reread_dialog.h"

namespace tavrel::ui {
namespace {

constexpr wchar_t kWindowClass[] = L"TavrelMainWindow";
constexpr int kDesignClientWidth = 622;
constexpr int kDesignClientHeight = 515;

bool RegisterWindowClass(HINSTANCE instance, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  // A class already registered for this instance is reused, since registering the same name again
  // would fail.
  if (GetClassInfoExW(instance, kWindowClass, &wc)) return true;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // System colour brushes are given as the colour index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kWindowClass;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  return RegisterClassExW(&wc) != 0;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Ports ports)
    : instance_(instance),
      ports_(ports),
      ctx_{ports.registry, ports.system, ports.prompter, ports.text, *this, icons_, rows_, settings_} {
  // Marks each command that has a handler in Bindings; CommandIndex maps the command to its slot
  // in wired.
  for (const CommandBinding& b : Bindings()) commandState_.wired[static_cast<std::size_t>(CommandIndex(b.command))] = true;
}

MainWindow::~MainWindow() {
  // hwnd_ is set to null at WM_NCDESTROY, so a window that is already gone is not destroyed twice.
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

bool MainWindow::Create() {
  if (!RegisterWindowClass(instance_, WndProc)) return false;
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // The size is set for the monitor's DPI once the window exists (WM_CREATE).
  hwnd_ = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, kWindowClass, L"Tavrel", style, CW_USEDEFAULT,
                          CW_USEDEFAULT, kDesignClientWidth, kDesignClientHeight, nullptr, nullptr, instance_, this);
  if (hwnd_ == nullptr) return false;
  // The dialogs need hwnd_ as their owner, so they come only after the window exists; the && chain
  // stops at the first dialog that fails.
  return CreateDialogs();
}

bool MainWindow::CreateDialogs() {
  fEdit_ = std::make_unique<EditDialog>(*this);
  fDel_ = std::make_unique<DeleteDialog>(*this);
  fReread_ = std::make_unique<RereadDialog>(*this);
  fBkreg_ = std::make_unique<BackupDialog>(*this);
  fAdd_ = std::make_unique<AddDialog>(*this);
  fApl_ = std::make_unique<AppListDialog>(*this);
  return fEdit_->Create(instance_, hwnd_) && fDel_->Create(instance_, hwnd_) && fReread_->Create(instance_, hwnd_) &&
         fBkreg_->Create(instance_, hwnd_) && fAdd_->Create(instance_, hwnd_) && fApl_->Create(instance_, hwnd_);
}

void MainWindow::Show(int showCommand) {
  ShowWindow(hwnd_, showCommand);
  UpdateWindow(hwnd_);
}

HMENU MainWindow::Menu() const { return GetMenu(hwnd_); }

bool MainWindow::TranslateShortcut(MSG& msg) {
  if (!accelerators_ || hwnd_ == nullptr) return false;
  // Messages meant for other top-level windows, such as the dialogs, pass through untouched.
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  // Plain Tab in the list or the find edit is always consumed, so the control never sees it. Focus
  // moves only while the find panel is visible; Ctrl+Tab goes on to the accelerators.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && (GetKeyState(VK_CONTROL) & 0x8000) == 0 &&
      (msg.hwnd == lv_ || msg.hwnd == edFind_)) {
    if (IsWindowVisible(plFind_)) SetFocus(msg.hwnd == lv_ ? edFind_ : lv_);
    return true;
  }
  return TranslateAcceleratorW(hwnd_, accelerators_.get(), &msg) != 0;
}

LRESULT CALLBACK MainWindow::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindow* self = nullptr;
  // Messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, find no pointer yet and go
  // straight to DefWindowProcW.
  if (message == WM_NCCREATE) {
    self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = self->HandleMessage(message, wParam, lParam);
  // After this, no message can reach the object through the window, and the destructor skips
  // DestroyWindow.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // dpi_ is set before FormCreate runs, because FormCreate sizes the window with Scale.
      dpi_ = DpiOf(hwnd_);
      FormCreate();
      return 0;
    case WM_ACTIVATE:
      // Both WA_ACTIVE and WA_CLICKACTIVE count as activation; returning through DefWindowProcW
      // keeps the default focus handling.
      if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
      break;
    case WM_TIMER:
      if (wParam == kWakeTimer) {
        tmrWakeTimer();
        return 0;
      }
      if (wParam == kSearchTimer) {
        tmrSrchTimer();
        return 0;
      }
      break;
    case WM_SIZE:
      Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // The smallest size the user can drag the window to is 240 by 200 design pixels, scaled for
      // the current monitor.
      info->ptMinTrackSize = {Scale(240), Scale(200)};
      return 0;
    }
    case WM_DPICHANGED:
      // The stored rectangle is in the pixels of the monitor it was saved on: scaling it
      // again would grow or shrink the window at every start.
      OnDpiChanged(HIWORD(wParam), storedBounds_ != nullptr ? *storedBounds_ : *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
      // lParam is 0 for menus and accelerators and is the toolbar for its buttons. Notifications
      // from other controls go to DefWindowProcW.
      if (lParam == 0 || reinterpret_cast<HWND>(lParam) == toolbar_) {
        const int id = LOWORD(wParam);
        // Ids that are not commands are swallowed without effect.
        if (IsCommandId(id)) RunCommand(static_cast<Command>(id));
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      // Enabled and checked states are refreshed just before any menu drops down.
      UpdateCommandUi();
      return 0;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // Only owner-drawn menu items are handled here; other owner-drawn controls go to the default
      // handling.
      if (item->CtlType != ODT_MENU) break;
      MeasureMenuPicture(*item);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_MENU) break;
      DrawMenuPicture(*item);
      return TRUE;
    }
    case WM_NOTIFY:
      return OnListNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_CONTEXTMENU:
      OnContextMenu(reinterpret_cast<HWND>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_SETCURSOR:
      // While busy_ is set, the wait cursor replaces the cursor of every part of the window.
      if (busy_) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        return TRUE;
      }
      break;
    case WM_CLOSE:
      if (commandState_.scanning) {
        // The scan runs inside a message of this window: close once it has ended.
        closePending_ = true;
        return 0;
      }
      FormClose();
      // FormClose reads the window's rectangle and column widths, so it must run while the window
      // still exists.
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      if (quitOnDestroy_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void MainWindow::FormCreate() {
  ctx_.mainWindow = reinterpret_cast<WindowHandle>(hwnd_);
  ctx_.pathDirectories.clear();
  CreateControls();
  // The designed client size, for this monitor.
  RECT rc{0, 0, Scale(kDesignClientWidth), Scale(kDesignClientHeight)};
  // TRUE counts the menu bar, turning the scaled client size into the outer size that SetWindowPos
  // takes.
  AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), TRUE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The state starts with the size just set and the designed position; LoadSettings adjusts it,
  // and ApplyWindowState applies whatever it ends up holding.
  MainWindowState state = WindowState();
  state.left = kDesignedWindowLeft;
  state.top = kDesignedWindowTop;
  LoadSettings(ctx_, state);
  ApplyWindowState(state);
}

void MainWindow::FormActivate() {
  // Nothing below runs unless startup_ accepts this activation.
  if (!startup_.FormActivate()) return;
  ports_.help.SetHelpFile(HelpFileFor(ports_.system.ExecutablePath()));
  ApplyHintTimes(reinterpret_cast<HWND>(SendMessageW(toolbar_, TB_GETTOOLTIPS, 0, 0)));
  // A short one-shot delay: tmrWakeTimer kills the timer before it does anything else.
  SetTimer(hwnd_, kWakeTimer, kWakeInterval, nullptr);
}

void MainWindow::tmrWakeTimer() {
  // The timer is killed before the scan, which lets messages through and could otherwise let it
  // fire again.
  KillTimer(hwnd_, kWakeTimer);
  RunScan([](AppContext& ctx) { RunWakeSequence(ctx); });
}

void MainWindow::FormClose() {
  // Both timers stop, so neither can fire against a window that is being destroyed.
  KillTimer(hwnd_, kWakeTimer);
  KillTimer(hwnd_, kSearchTimer);
  ctx_.pathDirectories.clear();
  // A failed write was shown to the user; the program ends all the same.
  (void)SaveSettings(ctx_, WindowState());
  ports_.help.Quit();
}

void MainWindow::RunScan(const std::function<void(AppContext&)>& scan) {
  // A scan asked for while another is running is ignored, because a scan lets window messages
  // through.
  if (commandState_.scanning) return;
  commandState_.scanning = true;
  UpdateCommandUi();
  scan(ctx_);
  commandState_.scanning = false;
  UpdateCommandUi();
  if (closePending_) {
    closePending_ = false;
    // The close is posted rather than done here, so it runs after the code that called RunScan has
    // returned.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  }
}

void MainWindow::ShowHelp(std::wstring_view keyword) {
  // The result is of no use to any caller: the viewer reports a missing topic itself.
  (void)ports_.help.ShowKeyword(reinterpret_cast<WindowHandle>(hwnd_), keyword);
}

void MainWindow::ShowHelpContext(int context) {
  // As with keywords, the viewer itself reports a topic it cannot show.
  (void)ports_.help.ShowContext(reinterpret_cast<WindowHandle>(hwnd_), context);
}

}  // namespace tavrel::ui
