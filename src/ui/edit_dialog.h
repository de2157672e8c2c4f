#pragma once
// fEdit ("ファイルタイプの内容編集"): the dialog of the edit of a file type. Created with the main window and kept
// until the program ends; its controls and handlers come with its command.
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class EditDialog final : public Dialog {
 public:
  explicit EditDialog(MainWindow& main) : Dialog(L"ファイルタイプの内容編集", 420, 260), main_(main) {}

 protected:
  void OnCreate() override {}
  void OnCommand(int id, int) override {
    if (id == IDCANCEL) EndModal(IDCANCEL);
  }

 private:
  [[maybe_unused]] MainWindow& main_;
};

}  // namespace tavrel::ui
