// tavrel.exe: the real ports, the main window and the message loop.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include "platform/win32/win32_prompter.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_text_compare.h"
#include "ui/html_help.h"
#include "ui/main_window.h"

// The same title heads the error box below and every box the prompter shows.
extern const wchar_t* const kApplicationTitle;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The toolbar, status bar and list view classes must be registered before the main window
  // creates those controls.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);

  tavrel::Win32Registry registry;
  tavrel::Win32System system;
  tavrel::Win32Prompter prompter(kApplicationTitle);
  tavrel::Win32TextCompare text;
  tavrel::ui::HtmlHelpSystem help;
  // Declared after the ports it holds by reference, the window is destroyed before any of them.
  tavrel::ui::MainWindow fx(instance, {registry, system, prompter, text, help});
  // The Help button of a message box opens the topic of its help context.
  prompter.SetHelpHandler([&fx](int context) { fx.ShowHelpContext(context); });

  if (!fx.Create()) {
    MessageBoxW(nullptr, L"メインウィンドウを作成できません．", kApplicationTitle, MB_OK | MB_ICONERROR);
    return 1;
  }
  fx.SetQuitOnDestroy(true);
  fx.Show(showCommand);

  MSG msg;
  BOOL got;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure, and the loop ends on either.
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    // A key the window takes as a shortcut is neither turned into characters nor dispatched.
    if (fx.TranslateShortcut(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // A failed GetMessageW exits with 1; otherwise the exit code is the one WM_QUIT carried.
  return got < 0 ? 1 : static_cast<int>(msg.wParam);
}
