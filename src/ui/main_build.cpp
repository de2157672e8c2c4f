// Building the main window's controls, pictures, menus, toolbar and shortcuts.
#include "platform/win32/win_api.h"

#include <commctrl.h>

#include <string>

#include "app/toolbar_pictures.h"
#include "ui/dpi.h"
#include "ui/main_window.h"
#include "ui/panel.h"
#include "ui/pictures.h"

namespace tavrel::ui {
namespace {

// Sizes are in design pixels at 96 DPI and go through Scale; at 144 DPI a picture is 24 * 144 / 96
// = 36 pixels.
constexpr int kPictureSize = 24;   // imBtn
constexpr int kButtonWidth = 31;
constexpr int kButtonHeight = 30;
constexpr int kMarkSize = 16;      // imMark

}  // namespace

// MulDiv rounds to the nearest pixel: at 120 DPI the 31-pixel button width becomes 3720 / 96 =
// 38.75, so 39.
int MainWindow::Scale(int designPixels) const { return ScaleForDpi(designPixels, dpi_); }

// The order matters: ApplyDpi sets the font on all children and hands the image lists to the
// toolbar and the list, so every control and picture must exist first, and UpdateCommandUi needs
// the menus and toolbar buttons.
void MainWindow::CreateControls() {
  font_ = CreateUiFont(dpi_);
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP |
                                 CCS_NODIVIDER,
                             0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(kToolbar), instance_, nullptr);
  CreateList();

  PanelStyle yellow;
  yellow.face = RGB(255, 255, 0);
  yellow.textColor = RGB(0, 0, 0);
  yellow.edge = PanelEdge::SoftRaised;
  // The list's key handler reads this panel's visibility as the change-association mode.
  lbExtAsoc_ = CreatePanel(hwnd_, kExtAsoc, L"関連付け変更中", yellow);

  PanelStyle lowered;
  lowered.edge = PanelEdge::Lowered;
  plFind_ = CreatePanel(hwnd_, kFindPanel, L"", lowered);
  lbFind_ = CreateWindowExW(0, L"STATIC", L"検索：", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0,
                            plFind_, reinterpret_cast<HMENU>(kFindLabel), instance_, nullptr);
  edFind_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                            0, 0, plFind_, reinterpret_cast<HMENU>(kFindEdit), instance_, nullptr);
  // With this window as its data, the subclass passes the edit's Enter and Esc to edFindKeyPress.
  SetWindowSubclass(edFind_, FindEditSubclassProc, 0, reinterpret_cast<DWORD_PTR>(this));

  stsBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, hwnd_,
                            reinterpret_cast<HMENU>(kStatus), instance_, nullptr);
  // In simple mode the bar has one part, which is the part ShowStatus writes through SB_SIMPLEID.
  SendMessageW(stsBar_, SB_SIMPLE, TRUE, 0);

  // The yellow panel lies over the other controls.
  SetWindowPos(lbExtAsoc_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  CreatePictures();
  BuildToolbar();
  BuildMenus();
  BuildAccelerators();
  ApplyDpi();
  UpdateCommandUi();
}

void MainWindow::CreatePictures() {
  const int size = Scale(kPictureSize);
  // Both lists get the pictures in the same order, so a command's picture index selects its normal
  // and its greyed image alike.
  imBtn_.reset(ImageList_Create(size, size, ILC_COLOR32, kPictureCount, 0));
  imBtnDisabled_.reset(ImageList_Create(size, size, ILC_COLOR32, kPictureCount, 0));
  for (int i = 0; i < kPictureCount; ++i) {
    UniqueBitmap normal = CreatePictureBitmap(PaintPicture(i, size, PictureLook::Normal));
    UniqueBitmap grey = CreatePictureBitmap(PaintPicture(i, size, PictureLook::Disabled));
    ImageList_Add(imBtn_.get(), normal.get(), nullptr);
    ImageList_Add(imBtnDisabled_.get(), grey.get(), nullptr);
  }
  const int markSize = Scale(kMarkSize);
  // The list's state image 1 is this single mark; state 0 shows nothing, which is how rows without
  // a mark appear.
  imMark_.reset(ImageList_Create(markSize, markSize, ILC_COLOR32, 1, 0));
  UniqueBitmap mark = CreatePictureBitmap(PaintMarkPicture(markSize));
  ImageList_Add(imMark_.get(), mark.get(), nullptr);
}

void MainWindow::BuildToolbar() {
  // The toolbar must know the TBBUTTON size before any buttons are added.
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  std::vector<TBBUTTON> buttons;
  for (const Slot& slot : ToolbarLayout()) {
    TBBUTTON b{};
    if (slot.separator) {
      b.fsStyle = BTNS_SEP;
    } else {
      // The index refers to imBtn_, which ApplyDpi gives the toolbar afterwards.
      b.iBitmap = CommandInfoOf(slot.command).picture;
      b.idCommand = static_cast<int>(slot.command);
      b.fsState = TBSTATE_ENABLED;
      b.fsStyle = BTNS_BUTTON;
    }
    buttons.push_back(b);
  }
  SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

// Also called again when the DPI changes, so the bar and popup are rebuilt from scratch each time.
void MainWindow::BuildMenus() {
  HMENU bar = CreateMenu();
  for (const MenuGroup& group : MenuBarLayout()) {
    HMENU sub = CreatePopupMenu();
    for (const Slot& slot : group.slots) {
      if (slot.separator) {
        AppendMenuW(sub, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      const CommandInfo& info = CommandInfoOf(slot.command);
      std::wstring text = info.caption;
      // The menu shows the text after the tab aligned to the right, as the shortcut column.
      if (info.shortcut) text += L"\t" + ShortcutText(info.shortcut);
      MENUITEMINFOW mii{};
      mii.cbSize = sizeof(mii);
      mii.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
      // Radio items are drawn with a bullet when UpdateCommandUi checks them with
      // CheckMenuRadioItem.
      mii.fType = info.radio ? MFT_RADIOCHECK : MFT_STRING;
      mii.wID = static_cast<UINT>(info.id);
      mii.dwTypeData = text.data();
      InsertMenuItemW(sub, GetMenuItemCount(sub), TRUE, &mii);
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), group.caption);
  }
  HMENU old = GetMenu(hwnd_);
  SetMenu(hwnd_, bar);
  // The old bar is destroyed only after SetMenu has replaced it on the window.
  if (old != nullptr) DestroyMenu(old);

  pmenu_.reset(CreatePopupMenu());
  for (const Slot& slot : PopupLayout()) {
    if (slot.separator) {
      AppendMenuW(pmenu_.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const CommandInfo& info = CommandInfoOf(slot.command);
    std::wstring text = info.popupCaption;
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_BITMAP;
    mii.fType = MFT_STRING;
    mii.wID = static_cast<UINT>(info.id);
    mii.dwTypeData = text.data();
    // The window draws the pictures itself (WM_DRAWITEM): menus do not blend a bitmap's
    // alpha everywhere, the image list does.
    mii.hbmpItem = info.picture >= 0 ? HBMMENU_CALLBACK : nullptr;
    InsertMenuItemW(pmenu_.get(), GetMenuItemCount(pmenu_.get()), TRUE, &mii);
  }
}

// Each callback picture takes a square of the scaled picture size, 36 by 36 at 144 DPI.
void MainWindow::MeasureMenuPicture(MEASUREITEMSTRUCT& item) const {
  item.itemWidth = static_cast<UINT>(Scale(kPictureSize));
  item.itemHeight = static_cast<UINT>(Scale(kPictureSize));
}

void MainWindow::DrawMenuPicture(const DRAWITEMSTRUCT& item) const {
  // Only menu items whose ID is a command can have a picture.
  if (!IsCommandId(static_cast<int>(item.itemID))) return;
  const int picture = CommandInfoOf(static_cast<Command>(item.itemID)).picture;
  if (picture < 0) return;
  const bool disabled = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  const int size = Scale(kPictureSize);
  // Centres the picture vertically: an item 40 pixels high with a 30-pixel picture draws it 5
  // pixels below the item's top.
  const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - size) / 2;
  ImageList_Draw(disabled ? imBtnDisabled_.get() : imBtn_.get(), picture, item.hDC, item.rcItem.left, top,
                 ILD_TRANSPARENT);
}

void MainWindow::BuildAccelerators() {
  std::vector<ACCEL> table;
  for (const CommandInfo& info : AllCommands()) {
    if (!info.shortcut) continue;
    ACCEL a{};
    // Every shortcut is a virtual key, with Ctrl as the only modifier that can be added.
    a.fVirt = static_cast<BYTE>(FVIRTKEY | (info.shortcut.ctrl ? FCONTROL : 0));
    a.key = static_cast<WORD>(info.shortcut.key);
    a.cmd = static_cast<WORD>(info.id);
    table.push_back(a);
  }
  accelerators_.reset(CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

// Everything sized in pixels follows the monitor's DPI: fonts, pictures, buttons, columns.
void MainWindow::ApplyDpi() {
  ApplyFont(hwnd_, font_.get());
  SendMessageW(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(imBtn_.get()));
  SendMessageW(toolbar_, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(imBtnDisabled_.get()));
  // The bitmap size must match the image lists, which CreatePictures made at the same scaled size.
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(Scale(kPictureSize), Scale(kPictureSize)));
  SendMessageW(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(Scale(kButtonWidth), Scale(kButtonHeight)));
  // Autosizing recomputes the toolbar's height from the new button size, which Layout then reads.
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  ListView_SetImageList(lv_, imMark_.get(), LVSIL_STATE);
}

}  // namespace tavrel::ui
