#pragma once
// A dialog built in code: one object per dialog, created once and kept, shown modally as
// often as needed. Controls are placed in design pixels (96 DPI) and scaled for the
// monitor; every control uses the program's font.
#include <string>

#include "platform/win32/win_api.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

class Dialog {
 public:
  Dialog(std::wstring caption, int clientWidth, int clientHeight);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Creates the hidden dialog window owned by owner.
  [[nodiscard]] bool Create(HINSTANCE instance, HWND owner);
  HWND Hwnd() const { return hwnd_; }

  // Shows the dialog modally and returns how it ended (IDOK, IDCANCEL).
  int ShowModal();
  // The two halves of ShowModal, for callers that run the messages themselves (tests):
  // BeginModal centres and shows the dialog and disables the owner; EndModal hides it.
  void BeginModal();
  void EndModal(int result);
  bool IsOpen() const { return open_; }
  int Result() const { return result_; }

 protected:
  // Creates the controls (design pixels; the font is set afterwards).
  virtual void OnCreate() = 0;
  // Runs each time the dialog opens, before it is shown.
  virtual void OnOpen() {}
  // A command from a control or the keyboard (IDOK for Enter, IDCANCEL for Esc and the close box).
  virtual void OnCommand(int id, int code) = 0;
  // False keeps the dialog open when the user asks to close it.
  virtual bool CanClose() { return true; }

  HWND AddControl(const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width, int height,
                  int id, DWORD exStyle = 0);
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
  int Scale(int designPixels) const;
  // A hint shown when the mouse rests on the control.
  void AddHint(HWND control, const wchar_t* text);

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void CenterOnScreen();

  std::wstring caption_;
  int clientWidth_;
  int clientHeight_;
  HWND hwnd_ = nullptr;
  HWND tooltip_ = nullptr;
  int dpi_ = 96;
  UniqueHFont font_;
  bool open_ = false;
  int result_ = 0;
};

}  // namespace tavrel::ui
