#pragma once
// The main window created in-process over chosen ports, for UI tests: messages are sent
// or posted to it and the test polls for the result, never sleeping a fixed time.
#include "platform/win32/win_api.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/help.h"
#include "support/test_platform.h"
#include "ui/main_window.h"

namespace tavrel::test {

// Records what the program asks of the help system.
class RecordingHelp final : public HelpSystem {
 public:
  void SetHelpFile(std::wstring path) override {
    file_ = std::move(path);
    ++setFileCalls;
  }
  const std::wstring& HelpFile() const override { return file_; }
  bool ShowKeyword(WindowHandle, std::wstring_view keyword) override {
    calls.push_back(L"keyword:" + std::wstring(keyword));
    return true;
  }
  bool ShowContents(WindowHandle) override {
    calls.push_back(L"contents");
    return true;
  }
  bool ShowContext(WindowHandle, int context) override {
    calls.push_back(L"context:" + std::to_wstring(context));
    return true;
  }
  void Quit() override { calls.push_back(L"quit"); }

  int setFileCalls = 0;
  std::vector<std::wstring> calls;

 private:
  std::wstring file_;
};

// Runs the thread's messages until done() holds or timeoutMs passed; the result of done().
bool PumpUntil(const std::function<bool()>& done, unsigned timeoutMs = 10000);
// Runs the messages that are already queued.
void PumpPending();

// The main window over the given registry, with the memory platform's other ports.
class UiHarness {
 public:
  explicit UiHarness(Registry* registry = nullptr);
  ~UiHarness();

  // Creates and shows the window and waits until the start-up scan has run.
  void Start();
  ui::MainWindow& window() { return *window_; }
  AppContext& ctx() { return window_->Context(); }
  HWND list() const { return window_->List(); }
  std::wstring StatusText() const;
  // The rows the list control selects, read from the control itself.
  std::vector<int> ListSelection() const;
  // Sends a command as the menu does.
  void Command(tavrel::Command c);

  TestPlatform platform;
  RecordingHelp help;

 private:
  std::unique_ptr<ui::MainWindow> window_;
};

}  // namespace tavrel::test
