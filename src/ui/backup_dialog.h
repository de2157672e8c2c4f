#pragma once
// fBkreg ("バックアップ"): the dialog of the registry backup. Created with the main window and kept
// until the program ends; its controls and handlers come with its command.
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class BackupDialog final : public Dialog {
 public:
  explicit BackupDialog(MainWindow& main) : Dialog(L"バックアップ", 427, 180), main_(main) {}

 protected:
  void OnCreate() override {}
  void OnCommand(int id, int) override {
    if (id == IDCANCEL) EndModal(IDCANCEL);
  }

 private:
  [[maybe_unused]] MainWindow& main_;
};

}  // namespace tavrel::ui
