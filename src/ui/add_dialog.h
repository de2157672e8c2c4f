#pragma once
// fAdd ("追加"): the dialog of the add of an association. Created with the main window and kept
// until the program ends; its controls and handlers come with its command.
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class AddDialog final : public Dialog {
 public:
  explicit AddDialog(MainWindow& main) : Dialog(L"追加", 440, 300), main_(main) {}

 protected:
  void OnCreate() override {}
  void OnCommand(int id, int) override {
    if (id == IDCANCEL) EndModal(IDCANCEL);
  }

 private:
  [[maybe_unused]] MainWindow& main_;
};

}  // namespace tavrel::ui
