// The main window's commands: which handler runs each one, their enabled and ticked
// state on menus and toolbar, and the handlers of this window's own commands.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include "app/version_box.h"
#include "ui/main_window.h"
#include "ui/backup_dialog.h"
#include "ui/reread_dialog.h"

namespace tavrel::ui {

std::span<const MainWindow::CommandBinding> MainWindow::Bindings() {
  // A command without an entry here stays visible and disabled.
  static const CommandBinding kBindings[] = {
      {Command::RegRead, &MainWindow::mnRegReadClick},
      {Command::RegBak, &MainWindow::mnRegBakClick},
      {Command::Exit, &MainWindow::mnExitClick},
      {Command::Uninst, &MainWindow::mnUninstClick},
      {Command::Help, &MainWindow::mnHelpClick},
      {Command::Version, &MainWindow::mnVersionClick},
      {Command::PopupHelp, &MainWindow::pmnHelpClick},
      {Command::Mark, &MainWindow::mnMarkClick},
      {Command::Mkjmp, &MainWindow::mnMkjmpClick},
      {Command::Find, &MainWindow::mnFindClick},
      {Command::S0, &MainWindow::mnS0Click},
      {Command::S1, &MainWindow::mnS0Click},
      {Command::S2, &MainWindow::mnS0Click},
      {Command::S3, &MainWindow::mnS0Click},
  };
  return kBindings;
}

CommandUi MainWindow::CommandStatus(Command c) const {
  CommandState state = commandState_;
  state.searchColumn = ctx_.searchColumn;
  return CommandAvailability(c, state);
}

void MainWindow::RunCommand(Command c) {
  if (!CommandStatus(c).enabled) return;
  for (const CommandBinding& b : Bindings()) {
    if (b.command == c) {
      (this->*b.handler)(c);
      return;
    }
  }
}

void MainWindow::UpdateCommandUi() {
  HMENU bar = GetMenu(hwnd_);
  for (const CommandInfo& info : AllCommands()) {
    const CommandUi ui = CommandStatus(info.id);
    const UINT id = static_cast<UINT>(info.id);
    const UINT enable = MF_BYCOMMAND | (ui.enabled ? MF_ENABLED : MF_GRAYED);
    if (bar != nullptr) EnableMenuItem(bar, id, enable);
    if (pmenu_) EnableMenuItem(pmenu_.get(), id, enable);
    if (bar != nullptr && info.radio && ui.checked) {
      CheckMenuRadioItem(bar, static_cast<UINT>(Command::S0), static_cast<UINT>(Command::S3), id, MF_BYCOMMAND);
    }
    if (toolbar_ != nullptr) SendMessageW(toolbar_, TB_ENABLEBUTTON, id, MAKELPARAM(ui.enabled ? TRUE : FALSE, 0));
  }
}

void MainWindow::mnRegReadClick(Command) {
  ShowStatus(L"");
  fReread_->ShowModal();
}

void MainWindow::mnRegBakClick(Command) {
  ShowStatus(L"");
  fBkreg_->Open();
}

void MainWindow::mnExitClick(Command) { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void MainWindow::mnHelpClick(Command) {
  // Nothing to report when the viewer cannot open: it says so itself where it exists.
  (void)ports_.help.ShowContents(reinterpret_cast<WindowHandle>(hwnd_));
}

void MainWindow::pmnHelpClick(Command) { ShowHelp(L"基本画面"); }

void MainWindow::mnVersionClick(Command) {
  // The box has one button: its answer says nothing.
  (void)ports_.prompter.Show(VersionBox(reinterpret_cast<WindowHandle>(hwnd_)));
}

}  // namespace tavrel::ui
