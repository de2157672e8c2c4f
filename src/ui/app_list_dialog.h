#pragma once
// fApl ("アプリ一覧"): the dialog of the application list. Created with the main window and kept
// until the program ends; its controls and handlers come with its command.
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class AppListDialog final : public Dialog {
 public:
  explicit AppListDialog(MainWindow& main) : Dialog(L"アプリ一覧", 560, 400), main_(main) {}

 protected:
  void OnCreate() override {}
  void OnCommand(int id, int) override {
    if (id == IDCANCEL) EndModal(IDCANCEL);
  }

 private:
  [[maybe_unused]] MainWindow& main_;
};

}  // namespace tavrel::ui
