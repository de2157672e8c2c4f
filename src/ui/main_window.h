#pragma once
// fx, the main window: toolbar, the association list lv, the find bar, the status bar,
// the menus, and the six dialogs it owns. It implements the MainView the logic talks to
// and holds the program's one AppContext.
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/app_context.h"
#include "app/command_state.h"
#include "app/commands.h"
#include "app/list_menu_suppression.h"
#include "app/startup.h"
#include "app/window_state.h"
#include "platform/help.h"
#include "platform/win32/win_api.h"
#include "ui/row_icons.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

class EditDialog;
class DeleteDialog;
class RereadDialog;
class BackupDialog;
class AddDialog;
class AppListDialog;

// The ports the program runs on: the real ones in tavrel.exe, others in tests.
struct Ports {
  Registry& registry;
  System& system;
  Prompter& prompter;
  const TextCompare& text;
  HelpSystem& help;
};

class MainWindow final : public MainView {
 public:
  // Child control ids.
  enum : int { kToolbar = 1, kList = 2, kExtAsoc = 3, kFindPanel = 4, kFindLabel = 5, kFindEdit = 6, kStatus = 7 };
  // Timer ids.
  enum : UINT_PTR { kWakeTimer = 1, kSearchTimer = 2 };
  static constexpr UINT kWakeInterval = 10;
  static constexpr UINT kSearchInterval = 1000;  // tmrSrch: a pause this long in typing starts a new prefix

  MainWindow(HINSTANCE instance, Ports ports);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates fx (FormCreate runs) and then the dialogs, in the order fEdit, fDel,
  // fReread, fBkreg, fAdd, fApl. The window stays hidden until Show.
  [[nodiscard]] bool Create();
  void Show(int showCommand);
  // Ends the program's message loop when the window is destroyed.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }
  // Keyboard shortcuts of the menus, and Tab between the list and the find bar; true when
  // the message was one of them. Enter and Esc stay with the controls (the list and the
  // find bar act on them), so the window is not run as a dialog.
  bool TranslateShortcut(MSG& msg);

  HWND Hwnd() const { return hwnd_; }
  HWND List() const { return lv_; }
  HWND StatusBar() const { return stsBar_; }
  HWND Toolbar() const { return toolbar_; }
  HWND FindPanel() const { return plFind_; }
  HWND FindEdit() const { return edFind_; }
  HMENU Menu() const;
  HMENU PopupMenu() const { return pmenu_.get(); }
  AppContext& Context() { return ctx_; }
  RowIcons& Icons() { return icons_; }
  RereadDialog& Reread() { return *fReread_; }
  EditDialog& Edit() { return *fEdit_; }
  DeleteDialog& Delete() { return *fDel_; }
  BackupDialog& Backup() { return *fBkreg_; }
  AddDialog& Add() { return *fAdd_; }
  AppListDialog& AppList() { return *fApl_; }

  // The shared operations.
  void ShowHelp(std::wstring_view keyword);
  // The Help button of a message box: the topic of its help context.
  void ShowHelpContext(int context);
  // Runs a registry scan: commands are off meanwhile, since the scan lets window
  // messages through; a close asked for during the scan happens after it.
  void RunScan(const std::function<void(AppContext&)>& scan);
  bool Scanning() const { return commandState_.scanning; }

  // Whether a command can run now, and whether it is ticked.
  CommandUi CommandStatus(Command c) const;
  // Runs a command's handler when the command is available.
  void RunCommand(Command c);

  // lvContextPopup: true when the popup menu may open for this request.
  bool lvContextPopup();

  // Events of the list and the find bar (main_navigation.cpp).
  void lvClick();
  void lvColumnClick(int column);
  // A right click on a column header; it also keeps the list's popup menu shut.
  void lvColumnRightClick(int column);
  // A character typed into the list; true when it is consumed.
  bool lvKeyPress(wchar_t key);
  void tmrSrchTimer();
  // A character typed into edFind; true when it is consumed.
  bool edFindKeyPress(wchar_t key);

  // MainView
  void ShowStatus(std::wstring_view text) override;
  void SetBusyCursor(bool busy) override;
  void SetListVisible(bool visible) override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void FocusList() override;
  void RowsChanged() override;
  void RowChanged(int index) override;
  void EnsureVisible(int index) override;
  void SetIconWidth(int width) override;
  ScreenPoint WindowOrigin() const override;

 private:
  using Handler = void (MainWindow::*)(Command clicked);
  struct CommandBinding {
    Command command;
    Handler handler;
  };
  // Every command that has a handler: a command is wired by adding its entry here.
  static std::span<const CommandBinding> Bindings();
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK FindEditSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR data);
  static LRESULT CALLBACK ListSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // Life cycle (main_window.cpp).
  void FormCreate();
  void FormActivate();
  void tmrWakeTimer();
  void FormClose();
  bool CreateDialogs();

  // Settings (main_settings.cpp): the window's rectangle, show state and column widths.
  MainWindowState WindowState() const;
  void ApplyWindowState(const MainWindowState& state);
  void mnUninstClick(Command);

  // Building (main_build.cpp).
  void CreateControls();
  void CreatePictures();
  void BuildMenus();
  void BuildToolbar();
  void BuildAccelerators();
  void MeasureMenuPicture(MEASUREITEMSTRUCT& item) const;
  void DrawMenuPicture(const DRAWITEMSTRUCT& item) const;
  void ApplyDpi();

  // Layout (main_layout.cpp).
  void Layout();
  void OnDpiChanged(int dpi, const RECT& suggested);
  int Scale(int designPixels) const;

  // Commands (main_commands.cpp).
  void UpdateCommandUi();
  void mnRegReadClick(Command);
  void mnRegBakClick(Command);
  void mnExitClick(Command);
  void mnHelpClick(Command);
  void pmnHelpClick(Command);
  void mnVersionClick(Command);

  // The list (main_list.cpp).
  void CreateList();
  LRESULT OnListNotify(NMHDR* header);
  void OnContextMenu(HWND source, POINT screen);
  void SyncListState();
  void SyncRowState(int index);
  void MirrorListState(int first, int last);

  // Sorting, search column, marks and the find bar (main_navigation.cpp).
  void mnS0Click(Command clicked);
  void mnMarkClick(Command);
  void mnMkjmpClick(Command);
  void mnFindClick(Command);
  void MoveSearchColumn(int column);
  void ShowFindBar(bool show);
  void ScrollRowToMiddle(int index);

  HINSTANCE instance_;
  Ports ports_;
  RowIcons icons_;
  AssociationList rows_;
  Settings settings_;
  AppContext ctx_;
  StartupSequence startup_;
  ListMenuSuppression suppressListMenu_;
  CommandState commandState_;

  HWND hwnd_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND lv_ = nullptr;
  HWND lbExtAsoc_ = nullptr;
  HWND plFind_ = nullptr;
  HWND lbFind_ = nullptr;
  HWND edFind_ = nullptr;
  HWND stsBar_ = nullptr;

  int dpi_ = 96;
  UniqueHFont font_;
  UniqueImageList imBtn_;
  UniqueImageList imBtnDisabled_;
  UniqueImageList imMark_;
  UniqueMenu pmenu_;
  UniqueAccelerators accelerators_;

  int updateDepth_ = 0;
  bool busy_ = false;
  bool syncing_ = false;      // the list's selection is being set from the model
  bool closePending_ = false;
  bool quitOnDestroy_ = false;
  // The stored rectangle while it is being applied: a DPI change it causes keeps it.
  const RECT* storedBounds_ = nullptr;

  std::unique_ptr<EditDialog> fEdit_;
  std::unique_ptr<DeleteDialog> fDel_;
  std::unique_ptr<RereadDialog> fReread_;
  std::unique_ptr<BackupDialog> fBkreg_;
  std::unique_ptr<AddDialog> fAdd_;
  std::unique_ptr<AppListDialog> fApl_;
};

}  // namespace tavrel::ui
