#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prompter.h"

namespace tavrel {

// The prompter over user32 message boxes, comctl32 task dialogs and the shell's dialogs.
// Boxes are modal: Show returns when the user has answered.
class Win32Prompter final : public Prompter {
 public:
  explicit Win32Prompter(std::wstring applicationTitle = L"tavrel");

  // Called with a box's help context when its Help button is pressed (or F1); the box
  // stays open. The main window points this at the help system.
  void SetHelpHandler(std::function<void(int context)> handler) { help_ = std::move(handler); }

  BoxResult Show(const MessageBoxSpec& box) override;
  std::optional<std::wstring> BrowseForFolder(const FolderBrowseSpec& spec) override;
  std::optional<std::wstring> OpenFile(const OpenFileSpec& spec) override;

 private:
  BoxResult ShowClassic(const MessageBoxSpec& box, const std::wstring& caption);
  std::optional<BoxResult> ShowTask(const MessageBoxSpec& box, const std::wstring& caption);

  std::wstring title_;
  std::function<void(int)> help_;
};

// The pure parts, kept apart so they can be checked without showing a box.
namespace prompter_mapping {

// Command ids as MessageBox and TaskDialog return them (IDOK, IDCANCEL, ..., IDHELP).
int CommandId(BoxButton button);
BoxResult ResultOfCommand(int id);

// A classic box: MB_* button set, icon, default button and MB_HELP. okAnswers is the result
// the OK button stands for: Yes for the Yes+Cancel question, which no classic button set has.
struct ClassicBox {
  std::uint32_t flags = 0;
  BoxResult okAnswers = BoxResult::Ok;
};
ClassicBox ClassicBoxOf(const MessageBoxSpec& box);
// The box's answer for the id MessageBoxIndirectW returned.
BoxResult ClassicResult(const ClassicBox& classic, int id);

// A task dialog: TDCBF_* common buttons, custom buttons (Abort, Ignore, Help) with their
// ids and texts, the default id, and whether Esc and the close box may end it.
struct TaskButton {
  int id = 0;
  std::wstring text;
  friend bool operator==(const TaskButton&, const TaskButton&) = default;
};
struct TaskBox {
  std::uint32_t commonButtons = 0;
  std::vector<TaskButton> customButtons;
  int defaultId = 0;
  bool allowCancel = false;
};
TaskBox TaskBoxOf(const MessageBoxSpec& box);
// The box's answer for the id TaskDialogIndirect returned.
BoxResult TaskResult(const MessageBoxSpec& box, int id);

// "説明|*.exe|すべて|*.*" -> "説明\0*.exe\0すべて\0*.*\0\0" as GetOpenFileNameW wants it;
// empty for an empty filter.
std::wstring FilterForOpenFileName(std::wstring_view filter);

}  // namespace prompter_mapping

}  // namespace tavrel
