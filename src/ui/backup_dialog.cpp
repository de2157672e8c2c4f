/*
 * Builds and drives the backup dialog. OnCreate places the controls once. OnOpen runs on every
 * opening and fills the controls from the state that PrepareBackupDialog fills. Each button
 * handler copies the controls back into state_ before handing that state to the backup logic.
 * While a run goes on, the logic calls back through ShowStatus and SetRunning. During that time
 * running_ makes OK and browse clicks do nothing, and Cancel only passes the request on to the
 * logic.
 */
#include "ui/backup_dialog.h"

#include "platform/win32/win_api.h"

#include <commctrl.h>

#include <string>

#include "backup/backup_dialog.h"
#include "ui/main_window.h"

namespace tavrel::ui {
namespace {

constexpr const wchar_t* kRangeHint = L"有効値=拡張子+プログラムの定義行";

}  // namespace

BackupDialog::BackupDialog(MainWindow& main) : Dialog(L"バックアップ", 427, 180), main_(main) {}

void BackupDialog::OnCreate() {
  // A tool-window frame without a close box: the dialog ends through its buttons and Esc.
  HWND self = Hwnd();
  // WS_SYSMENU comes from the template style that Dialog::Create uses, so it is cleared here. The
  // changed styles only show after the SWP_FRAMECHANGED call below.
  SetWindowLongPtrW(self, GWL_STYLE, GetWindowLongPtrW(self, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_SYSMENU));
  SetWindowLongPtrW(self, GWL_EXSTYLE,
                    (GetWindowLongPtrW(self, GWL_EXSTYLE) | WS_EX_TOOLWINDOW) & ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME));
  // SWP_FRAMECHANGED makes Windows recompute the frame for the new styles without moving, sizing
  // or activating the window. This runs before Dialog sizes the window from these styles after
  // OnCreate.
  SetWindowPos(self, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

  // WS_GROUP on the first radio button starts a group, and the next WS_GROUP control (the folder
  // group box) ends it. That makes the two auto radio buttons exclude each other.
  HWND group = AddControl(L"BUTTON", L"バックアップ範囲", BS_GROUPBOX | WS_GROUP, 8, 4, 411, 46, kRangeGroup);
  // The captions are indexed by the range constants. ShowState rewrites them after
  // PrepareBackupDialog, so the text set here is only what the state holds at creation.
  HWND all = AddControl(L"BUTTON", state_.rangeCaptions[kBackupAllValidRows].c_str(),
                        BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 20, 22, 190, 22, kRangeAll);
  HWND selected = AddControl(L"BUTTON", state_.rangeCaptions[kBackupSelectedRows].c_str(), BS_AUTORADIOBUTTON, 216,
                             22, 190, 22, kRangeSelected);
  // The same hint goes on the frame and on both buttons.
  for (HWND control : {group, all, selected}) AddHint(control, kRangeHint);

  AddControl(L"BUTTON", L"バックアップするフォルダ(&F)", BS_GROUPBOX | WS_GROUP, 8, 54, 411, 52, kFolderGroup);
  // The field is read-only, so the folder changes only through the browse button. ReadControls
  // reads it back from here.
  AddControl(L"EDIT", L"", ES_READONLY | ES_AUTOHSCROLL | WS_GROUP, 18, 74, 360, 23, kPath, WS_EX_CLIENTEDGE);
  AddControl(L"BUTTON", L"...", BS_PUSHBUTTON | WS_TABSTOP, 384, 73, 27, 25, kBrowse);

  AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 177, 113, 76, 27, IDOK);
  AddControl(L"BUTTON", L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 259, 113, 76, 27, IDCANCEL);
  AddControl(L"BUTTON", L"ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP, 341, 113, 76, 27, kHelpButton);

  HWND status = AddControl(STATUSCLASSNAMEW, L"", 0, 0, 0, 0, 0, kStatus);
  // Simple mode has a single text part, which ShowStatus writes through SB_SIMPLEID.
  SendMessageW(status, SB_SIMPLE, TRUE, 0);
}

void BackupDialog::OnOpen() {
  // The status bar places itself along the bottom when it is told of a size.
  SendMessageW(Item(kStatus), WM_SIZE, 0, 0);
  state_.window = reinterpret_cast<WindowHandle>(Hwnd());
  // A reopened dialog starts idle with OK enabled, whatever the last run left behind.
  running_ = false;
  EnableWindow(Item(IDOK), TRUE);
  PrepareBackupDialog(main_.Context(), state_, *this);
  // FormActivate: the range starts on the selected rows when there are any. Only when the
  // dialog opens, so that a folder box or the folder browser closing keeps the user's choice.
  BackupDialogActivated(state_);
  ShowState();
  const int focus = state_.range == kBackupSelectedRows ? kRangeSelected : kRangeAll;
  // With lParam TRUE, wParam is the control to focus; here that is the radio button for the
  // current range.
  SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(focus)), TRUE);
}

void BackupDialog::ReadControls() {
  // Any state other than checked counts as all valid rows.
  state_.range = IsDlgButtonChecked(Hwnd(), kRangeSelected) == BST_CHECKED ? kBackupSelectedRows : kBackupAllValidRows;
  const int length = GetWindowTextLengthW(Item(kPath));
  // The buffer has one extra wchar_t for the terminator. It is then cut to the count actually
  // copied, so an empty field (length 0) gives an empty folder.
  std::wstring folder(static_cast<std::size_t>(length) + 1, L'\0');
  folder.resize(static_cast<std::size_t>(GetWindowTextW(Item(kPath), folder.data(), length + 1)));
  state_.folder = std::move(folder);
}

void BackupDialog::ShowState() {
  SetDlgItemTextW(Hwnd(), kRangeAll, state_.rangeCaptions[kBackupAllValidRows].c_str());
  SetDlgItemTextW(Hwnd(), kRangeSelected, state_.rangeCaptions[kBackupSelectedRows].c_str());
  // CheckRadioButton needs kRangeAll and kRangeSelected to be consecutive ids, as the enum makes
  // them.
  CheckRadioButton(Hwnd(), kRangeAll, kRangeSelected, state_.range == kBackupSelectedRows ? kRangeSelected : kRangeAll);
  SetDlgItemTextW(Hwnd(), kPath, state_.folder.c_str());
}

void BackupDialog::ShowStatus(std::wstring_view text) {
  // A NUL-terminated copy is needed because a string_view need not end in NUL.
  const std::wstring copy(text);
  SendMessageW(Item(kStatus), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(copy.c_str()));
}

void BackupDialog::SetRunning(bool running) {
  running_ = running;
  if (running) {
    // Focus moves to Cancel before OK is disabled, so the focus never stays on a disabled button.
    SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDCANCEL)), TRUE);
    EnableWindow(Item(IDOK), FALSE);
  } else {
    EnableWindow(Item(IDOK), TRUE);
  }
}

void BackupDialog::OnCommand(int id, int code) {
  // Only clicks act. Esc and the close box also arrive here as IDCANCEL with BN_CLICKED.
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDOK: btOkClick(); break;
    case IDCANCEL: btCanClick(); break;
    case kBrowse: btRefClick(); break;
    case kHelpButton: btHelpClick(); break;
    default: break;
  }
}

void BackupDialog::btRefClick() {
  if (running_) return;
  // The controls are read first so that BrowseBackupFolder sees the current folder and range.
  ReadControls();
  BrowseBackupFolder(main_.Context(), state_);
  SetDlgItemTextW(Hwnd(), kPath, state_.folder.c_str());
}

void BackupDialog::btOkClick() {
  // Enter reaches here too while a run lets messages through.
  if (running_) return;
  ReadControls();
  // With StayOpen the dialog stays up, and state_ keeps what ReadControls stored.
  switch (BackupDialogOk(main_.Context(), state_, *this)) {
    case BackupDialogEnd::Ok: EndModal(IDOK); break;
    case BackupDialogEnd::Cancel: EndModal(IDCANCEL); break;
    case BackupDialogEnd::StayOpen: break;
  }
}

void BackupDialog::btCanClick() {
  // The logic is told of the cancel whether or not a run is going on.
  BackupDialogCancel(main_.Context());
  // During a run the dialog closes once the run has stopped (btOkClick).
  if (!running_) EndModal(IDCANCEL);
}

void BackupDialog::btHelpClick() { main_.ShowHelp(L"バックアップ"); }

}  // namespace tavrel::ui
