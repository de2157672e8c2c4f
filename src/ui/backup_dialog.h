#pragma once
// fBkreg ("バックアップ"): the registry backup of all valid rows or the selected rows into
// .reg files. The controls are moved to and from a BackupDialogState around each call of the
// backup logic; while a run goes on, the dialog is the logic's BackupDialogView.
#include <string_view>

#include "backup/backup_dialog_state.h"
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class BackupDialog final : public Dialog, private BackupDialogView {
 public:
  // Control ids.
  enum : int {
    kRangeGroup = 301,  // rdArea
    kRangeAll,
    kRangeSelected,
    kFolderGroup,       // GroupBox1
    kPath,              // edPath
    kBrowse,            // btRef
    kStatus,            // stsBar
    kHelpButton = IDHELP,
  };

  explicit BackupDialog(MainWindow& main);

  // OpenBackupDialog: prepares the dialog and shows it modally; how it ended (IDOK, IDCANCEL).
  int Open() { return ShowModal(); }
  bool Running() const { return running_; }

 protected:
  void OnCreate() override;
  void OnOpen() override;
  void OnCommand(int id, int code) override;

 private:
  // BackupDialogView
  void ShowStatus(std::wstring_view text) override;
  void SetRunning(bool running) override;

  // The state from the controls, and back.
  void ReadControls();
  void ShowState();

  void btRefClick();
  void btOkClick();
  void btCanClick();
  void btHelpClick();

  MainWindow& main_;
  BackupDialogState state_;
  bool running_ = false;
};

}  // namespace tavrel::ui
