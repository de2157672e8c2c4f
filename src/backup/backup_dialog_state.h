#pragma once
// The backup dialog fBkreg as the logic sees it: the values of its controls in a plain
// struct the dialog fills before and applies after each logic call, and the two things the
// logic asks of the dialog while a run goes on.
#include <array>
#include <string>
#include <string_view>

#include "platform/prompter.h"

namespace tavrel {

// rdArea's items.
inline constexpr int kBackupAllValidRows = 0;
inline constexpr int kBackupSelectedRows = 1;

struct BackupDialogState {
  WindowHandle window = 0;  // the dialog, owner of its boxes
  int range = kBackupAllValidRows;  // rdArea's chosen item
  std::array<std::wstring, 2> rangeCaptions{L"全有効値(&A)", L"選択行(&S)"};
  std::wstring folder;       // edPath
  int selectedRowCount = 0;  // the selected main-list rows when the dialog opened
  bool stayOpen = false;     // a step reset the modal result to none
};

class BackupDialogView {
 public:
  virtual ~BackupDialogView() = default;
  // The dialog's status bar.
  virtual void ShowStatus(std::wstring_view text) = 0;
  // Running: OK disabled and the focus on Cancel; afterwards OK enabled again.
  virtual void SetRunning(bool running) = 0;
};

// How the OK button's run leaves the dialog.
enum class BackupDialogEnd { StayOpen, Ok, Cancel };

}  // namespace tavrel
