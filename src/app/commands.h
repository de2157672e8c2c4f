#pragma once
// The main window's commands: one id per handler, with the menu entry, toolbar button and
// popup entry that run it, and the order in which the menus and the toolbar show them.
// The Win32 window builds its menus, toolbar and accelerators from these tables.
#include <span>
#include <string>

namespace tavrel {

// Numbered from 100 so that the ids never collide with IDOK and friends.
enum class Command : int {
  RegRead = 100,  // mnRegRead, ToolButton1, R1
  RegBak,         // mnRegBak, ToolButton3, S2
  Exit,           // mnExit
  Add,            // mnAdd, btAdd, pmnAdd
  Edit,           // mnEdit, btEdit, pmnEdit
  Del,            // mnDel, btDel, pmnDel
  AppSel,         // mnAppSel, btAppSel, pmnAppSel
  ExtAsoc,        // mnExtAsoc, btAsoc, pmnAsoc
  AppEd,          // mnAppEd, btAppEd
  Mark,           // mnMark, ToolButton11, M1
  Mkjmp,          // mnMkjmp, ToolButton12, J1
  Find,           // mnFind, ToolButton10, F2
  S0,             // mnS0..mnS3: the search column, radio items
  S1,
  S2,
  S3,
  Uninst,         // mnUninst
  Help,           // mnHelp, ToolButton14
  Version,        // mnVersion
  PopupHelp,      // pmnHelp
};
inline constexpr int kFirstCommand = static_cast<int>(Command::RegRead);
inline constexpr int kCommandCount = static_cast<int>(Command::PopupHelp) - kFirstCommand + 1;

inline constexpr int CommandIndex(Command c) { return static_cast<int>(c) - kFirstCommand; }
inline constexpr Command CommandAt(int index) { return static_cast<Command>(index + kFirstCommand); }
bool IsCommandId(int id);

// Virtual-key numbers as Windows numbers them.
inline constexpr int kVkF1 = 0x70;

struct Shortcut {
  bool ctrl = false;
  int key = 0;  // a virtual key: 'A'..'Z' or VK_F1..; 0 for none
  explicit operator bool() const { return key != 0; }
};

struct CommandInfo {
  Command id;
  const wchar_t* menuName;      // the menu entry's component name, or nullptr
  const wchar_t* caption;       // the menu entry's caption, or nullptr
  Shortcut shortcut;
  bool radio;                   // a radio item of the search-column group
  const wchar_t* buttonName;    // the toolbar button, or nullptr
  const wchar_t* hint;          // the toolbar button's hint
  const wchar_t* popupName;     // the popup entry, or nullptr
  const wchar_t* popupCaption;
  int picture;                  // index into the toolbar pictures, -1 for none
};

const CommandInfo& CommandInfoOf(Command c);
std::span<const CommandInfo> AllCommands();

// The shortcut as a menu shows it after a tab: "Ctrl+R", "F4".
std::wstring ShortcutText(Shortcut s);

// A place in a menu or on the toolbar: a command or a separator.
struct Slot {
  bool separator;
  Command command;
};
inline constexpr Slot Sep() { return {true, Command::RegRead}; }
inline constexpr Slot Cmd(Command c) { return {false, c}; }

struct MenuGroup {
  const wchar_t* name;     // F1, mnuEd, S1, S3, H1
  const wchar_t* caption;
  std::span<const Slot> slots;
};

std::span<const MenuGroup> MenuBarLayout();
std::span<const Slot> PopupLayout();
std::span<const Slot> ToolbarLayout();

// The number of toolbar pictures (imBtn); the commands use indexes below it.
inline constexpr int kPictureCount = 13;

// mnS0..mnS3 stand for the list columns 0, 1, 2 and 4 (the program column).
int SearchColumnOfCommand(Command c);  // -1 for other commands

}  // namespace tavrel
