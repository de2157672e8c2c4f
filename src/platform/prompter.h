#pragma once
// Message boxes, task dialogs and the shell's file and folder dialogs. Win32Prompter shows
// them; tests use a scripted prompter that records every box and answers from a queue.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrel {

// A window handle as the logic passes it through (an HWND on Windows); 0 is none.
using WindowHandle = std::uintptr_t;

enum class BoxStyle {
  Classic,  // MessageBox
  Task,     // TaskDialog (a classic box where the system has none)
};
enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButton { Ok, Cancel, Yes, No, Abort, Retry, Ignore, Help };
enum class BoxResult { None, Ok, Cancel, Yes, No, Abort, Retry, Ignore };

struct MessageBoxSpec {
  BoxStyle style = BoxStyle::Classic;
  BoxIcon icon = BoxIcon::None;
  std::wstring caption;  // the title bar; empty: the application title
  std::wstring heading;  // a task dialog's main instruction; empty for classic boxes
  std::wstring text;     // lines joined with CR LF
  std::vector<BoxButton> buttons{BoxButton::Ok};  // in order; Help opens the help context
  BoxButton defaultButton = BoxButton::Ok;
  int helpContext = 0;   // 0: none
  WindowHandle owner = 0;
};

// A classic box with OK and Help, OK the default: the form of the program's error and
// warning boxes that lead to a help topic.
inline MessageBoxSpec HelpBox(BoxIcon icon, std::wstring text, int helpContext, WindowHandle owner) {
  MessageBoxSpec box;
  box.icon = icon;
  box.text = std::move(text);
  box.buttons = {BoxButton::Ok, BoxButton::Help};
  box.defaultButton = BoxButton::Ok;
  box.helpContext = helpContext;
  box.owner = owner;
  return box;
}

struct FolderBrowseSpec {
  std::wstring title;
  std::wstring startFolder;  // empty: none
  bool newFolderButton = true;
  WindowHandle owner = 0;
};

struct OpenFileSpec {
  std::wstring title;
  std::wstring filter;       // "説明|*.exe|..." pairs separated by '|'
  std::wstring initialDir;
  std::wstring fileName;
  WindowHandle owner = 0;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual BoxResult Show(const MessageBoxSpec& box) = 0;
  // The chosen folder, or nothing when the user cancelled.
  virtual std::optional<std::wstring> BrowseForFolder(const FolderBrowseSpec& spec) = 0;
  // The chosen file, or nothing when the user cancelled.
  virtual std::optional<std::wstring> OpenFile(const OpenFileSpec& spec) = 0;
};

}  // namespace tavrel
