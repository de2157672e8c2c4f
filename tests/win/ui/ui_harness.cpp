/*
 * Drives the main window in-process for UI tests. PumpPending drains the messages already queued,
 * and PumpUntil alternates that with short waits until a condition holds or the time runs out.
 * UiHarness builds the window over the given registry, or the test platform's own. Start creates
 * and shows it and polls the status bar for the start-up scan's text. Commands are sent
 * synchronously as the menu sends them, and the destructor destroys the window before draining
 * what its destruction queued.
 */
#include "ui_harness.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "base/text.h"

namespace tavrel::test {

bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs) {
  // The deadline is fixed once. done() is checked after each pump and before the time check, so a
  // condition met in the last pump still counts, and a timeout of 0 gives exactly one pump.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    PumpPending();
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    // Wakes as soon as a message (the wake timer's, a posted one) arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

void PumpPending() {
  MSG msg;
  // A null window and a 0, 0 filter take every message of the thread. TranslateMessage turns key
  // presses into character messages before dispatch.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

UiHarness::UiHarness(Registry* registry) {
  // The list view, bar and other common control classes must be registered before the window
  // creates its controls.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  platform.system.SetExecutablePath(L"C:\\Program Files\\Tavrel\\tavrel.exe");
  platform.system.SetSystemMetric(kSmCxSmIcon, 16);
  // With a null registry the memory platform's registry is used. The ports are bound to platform
  // and help, which the header declares before window_, so they outlive the window.
  window_ = std::make_unique<ui::MainWindow>(
      GetModuleHandleW(nullptr), ui::Ports{registry != nullptr ? *registry : platform.registry, platform.system,
                                           platform.prompter, platform.text, help});
}

UiHarness::~UiHarness() {
  // The window goes first, then the messages queued by its destruction are run, so none of them
  // reaches the next test.
  window_.reset();
  PumpPending();
}

void UiHarness::Start() {
  // A failed ASSERT here returns only from Start, which is why the tests call it inside
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(window_->Create());
  window_->Show(SW_SHOW);
  SetForegroundWindow(window_->Hwnd());
  SetActiveWindow(window_->Hwnd());
  // The start-up scan ends with the row counts on the status bar.
  ASSERT_TRUE(PumpUntil([&] { return StatusText().find(L"読み込みました.") != std::wstring::npos; }))
      << "status: " << ToUtf8(StatusText());
}

std::wstring UiHarness::StatusText() const {
  // Windows reads the simple text as part SB_SIMPLEID, Wine as part 0.
  wchar_t text[512] = {};
  // The buffer starts zeroed, so a part with no text reads as empty and the fallback read of part
  // 0 is tried.
  SendMessageW(window_->StatusBar(), SB_GETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(text));
  if (text[0] == L'\0') SendMessageW(window_->StatusBar(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

std::vector<int> UiHarness::ListSelection() const {
  std::vector<int> rows;
  // Starting at -1 finds the first selected row. Each call then looks after the last row found,
  // until -1 ends the loop.
  for (int i = ListView_GetNextItem(list(), -1, LVNI_SELECTED); i >= 0; i = ListView_GetNextItem(list(), i, LVNI_SELECTED)) {
    rows.push_back(i);
  }
  return rows;
}

void UiHarness::Command(tavrel::Command c) {
  // The command id goes in the low word with a zero high word, and lParam is 0, as for a menu
  // item; SendMessageW returns only after the window has handled it.
  SendMessageW(window_->Hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(c), 0), 0);
}

}  // namespace tavrel::test
