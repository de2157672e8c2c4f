#pragma once
// fReread, "レジストリの再読み込み": the icon switch and the read scope, then a new scan.
#include <functional>

#include "app/reread.h"
#include "ui/dialog.h"

namespace tavrel::ui {

class MainWindow;

class RereadDialog final : public Dialog {
 public:
  // Control ids.
  enum : int { kIcon = 201, kScopeGroup, kScope0, kScope1, kScope2, kHelpButton = IDHELP };

  explicit RereadDialog(MainWindow& main);

  // The choice the controls show now.
  RereadChoice Choice() const;

 protected:
  void OnCreate() override;
  void OnOpen() override;  // FormActivate
  void OnCommand(int id, int code) override;
  bool CanClose() override { return !reading_; }

 private:
  void btOkClick();
  void btHelpClick();

  MainWindow& main_;
  bool reading_ = false;
};

}  // namespace tavrel::ui
