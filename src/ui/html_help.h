#pragma once
// The help system over HTML Help. hhctrl.ocx is loaded when help is first asked for, so
// the program starts and runs where it is missing; help then does nothing.
#include "platform/help.h"
#include "platform/win32/win_api.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

class HtmlHelpSystem final : public HelpSystem {
 public:
  void SetHelpFile(std::wstring path) override { file_ = std::move(path); }
  const std::wstring& HelpFile() const override { return file_; }
  bool ShowKeyword(WindowHandle owner, std::wstring_view keyword) override;
  bool ShowContents(WindowHandle owner) override;
  bool ShowContext(WindowHandle owner, int context) override;
  void Quit() override;

 private:
  using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  bool Load();

  std::wstring file_;
  UniqueModule module_;
  HtmlHelpFn htmlHelp_ = nullptr;
  bool loadTried_ = false;
};

}  // namespace tavrel::ui
