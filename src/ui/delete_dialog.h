#pragma once
// fDel ("削除"): the dialog of the delete of an association. Created with the main window and kept
// until the program ends; its controls and handlers come with its command.
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class DeleteDialog final : public Dialog {
 public:
  explicit DeleteDialog(MainWindow& main) : Dialog(L"削除", 380, 220), main_(main) {}

 protected:
  void OnCreate() override {}
  void OnCommand(int id, int) override {
    if (id == IDCANCEL) EndModal(IDCANCEL);
  }

 private:
  [[maybe_unused]] MainWindow& main_;
};

}  // namespace tavrel::ui
