/*
 * Lays out the reread dialog's controls in OnCreate and, each time it opens, sets them from the
 * stored settings through RereadChoiceOf. OK reads the controls through Choice, runs
 * ApplyRereadChoice inside the main window's RunScan, and then closes the dialog.
 */
#include "ui/reread_dialog.h"

#include "ui/main_window.h"

namespace tavrel::ui {
namespace {

constexpr const wchar_t* kScopeItems[] = {
    L"拡張子のあるデータのみ(&E)",
    L"プログラムのあるデータすべて(&P)  [推奨]",
    L"全データ(&A)",
};

}  // namespace

RereadDialog::RereadDialog(MainWindow& main) : Dialog(L"レジストリの再読み込み", 372, 206), main_(main) {}

void RereadDialog::OnCreate() {
  HWND icon = AddControl(L"BUTTON", L"アイコンを表示する(&I)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 16, 14, 300,
                         22, kIcon);
  AddHint(icon, L"高速化");
  AddControl(L"BUTTON", L"読み込み範囲", BS_GROUPBOX | WS_GROUP, 12, 44, 348, 112, kScopeGroup);
  // Three radio buttons stacked 28 units apart, with ids kScope0 to kScope2; WS_GROUP on the first
  // starts their group.
  for (int i = 0; i < 3; ++i) {
    AddControl(L"BUTTON", kScopeItems[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 28, 68 + i * 28,
               320, 22, kScope0 + i);
  }
  // WS_GROUP on OK ends the radio group, so arrow keys stay within the three scope buttons.
  AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 116, 168, 76, 27, IDOK);
  AddControl(L"BUTTON", L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 200, 168, 76, 27, IDCANCEL);
  AddControl(L"BUTTON", L"ヘルプ(&H)", BS_PUSHBUTTON | WS_TABSTOP, 284, 168, 76, 27, kHelpButton);
}

void RereadDialog::OnOpen() {
  const RereadChoice choice = RereadChoiceOf(main_.Context().settings);
  CheckDlgButton(Hwnd(), kIcon, choice.showIcons ? BST_CHECKED : BST_UNCHECKED);
  // A stored scope outside 0..2 leaves every radio button unchecked.
  for (int i = 0; i < 3; ++i) CheckDlgButton(Hwnd(), kScope0 + i, i == choice.readScope ? BST_CHECKED : BST_UNCHECKED);
  // WM_NEXTDLGCTL with TRUE moves focus the dialog way, keeping the default-button state correct,
  // unlike a bare SetFocus.
  SendMessageW(Hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(kIcon)), TRUE);
}

RereadChoice RereadDialog::Choice() const {
  RereadChoice choice;
  choice.showIcons = IsDlgButtonChecked(Hwnd(), kIcon) == BST_CHECKED;
  // No item chosen (a stored scope outside 0..2 was shown) reads as -1, which scans like 0.
  choice.readScope = -1;
  for (int i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(Hwnd(), kScope0 + i) == BST_CHECKED) choice.readScope = i;
  }
  return choice;
}

void RereadDialog::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDOK: btOkClick(); break;
    case IDCANCEL: EndModal(IDCANCEL); break;
    case kHelpButton: btHelpClick(); break;
    default: break;
  }
}

void RereadDialog::btOkClick() {
  // The scan lets messages through, so a second OK arriving during it is ignored; CanClose also
  // refuses to close while it runs.
  if (reading_) return;
  const RereadChoice choice = Choice();
  reading_ = true;
  EnableWindow(Item(IDOK), FALSE);
  EnableWindow(Item(IDCANCEL), FALSE);
  // RunScan calls the lambda at once, so the captured choice is still alive. If a scan is already
  // running, nothing is read, yet the dialog still ends with IDOK.
  main_.RunScan([&](AppContext& ctx) { ApplyRereadChoice(ctx, choice); });
  EnableWindow(Item(IDOK), TRUE);
  EnableWindow(Item(IDCANCEL), TRUE);
  reading_ = false;
  EndModal(IDOK);
}

void RereadDialog::btHelpClick() { main_.ShowHelp(L"レジストリの再読みこみ"); }

}  // namespace tavrel::ui
