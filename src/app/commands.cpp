/*
 * Holds the command tables behind commands.h: one CommandInfo row per Command, plus the slot lists
 * that lay out the menu bar, the popup and the toolbar. A Command value becomes a row index by
 * subtracting the first id, so the rows must stay in enum order. The accessor functions return
 * spans over these tables, and the window builds its menus, toolbar and accelerators from them.
 * ShortcutText and SearchColumnOfCommand turn a row's shortcut and a radio command into a caption
 * suffix and a list column.
 */
#include "app/commands.h"

#include <iterator>

namespace tavrel {
namespace {

// A Ctrl shortcut; Ctrl('R') is Ctrl+R.
constexpr Shortcut Ctrl(int key) { return {true, key}; }
constexpr Shortcut Key(int key) { return {false, key}; }
// Key 0, which converts to false, so ShortcutText gives an empty string and the command has no
// accelerator.
constexpr Shortcut kNone{};

// Same order as the Command enum, so that CommandInfoOf can index it.
constexpr CommandInfo kCommands[] = {
    {Command::RegRead, L"mnRegRead", L"レジストリの再読み込み(&R)...", Ctrl('R'), false,
     L"ToolButton1", L"レジストリの再読み込み", L"R1", L"レジストリの再読み込み(&R)", 0},
    {Command::RegBak, L"mnRegBak", L"バックアップ(&B)...", Ctrl('B'), false,
     L"ToolButton3", L"バックアップ", L"S2", L"バックアップ(&B)", 2},
    {Command::Exit, L"mnExit", L"終了(&X)", kNone, false, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::Add, L"mnAdd", L"追加(&N)...", Ctrl('N'), false,
     L"btAdd", L"追加", L"pmnAdd", L"追加(&N)...", 3},
    {Command::Edit, L"mnEdit", L"編集(&U)...", Ctrl('U'), false,
     L"btEdit", L"変更", L"pmnEdit", L"編集(&U)...", 4},
    {Command::Del, L"mnDel", L"削除(&D)...", Ctrl('D'), false,
     L"btDel", L"削除", L"pmnDel", L"削除(&D)...", 5},
    {Command::AppSel, L"mnAppSel", L"アプリ一覧から選択(&S)...", Ctrl('S'), false,
     L"btAppSel", L"アプリ一覧から選択", L"pmnAppSel", L"アプリ一覧から選択(&S)", 6},
    {Command::ExtAsoc, L"mnExtAsoc", L"関連付けの変更(&A)", Ctrl('A'), false,
     L"btAsoc", L"関連付けの変更", L"pmnAsoc", L"関連付けの変更(&A)", 7},
    {Command::AppEd, L"mnAppEd", L"アプリ一覧の編集...(&P)", Ctrl('P'), false,
     L"btAppEd", L"アプリ一覧の編集", nullptr, nullptr, 8},
    {Command::Mark, L"mnMark", L"マーク(&M)", Key(kVkF1 + 3), false,
     L"ToolButton11", L"マーク", L"M1", L"マーク(&M)", 9},
    {Command::Mkjmp, L"mnMkjmp", L"マークへジャンプ(&J)", Key(kVkF1 + 4), false,
     L"ToolButton12", L"マークへジャンプ", L"J1", L"マークへジャンプ(&J)", 10},
    {Command::Find, L"mnFind", L"文字列の検索(&F)", Key(kVkF1 + 2), false,
     L"ToolButton10", L"検索", L"F2", L"文字列の検索(&F)", 11},
    {Command::S0, L"mnS0", L"検索列：拡張子(&W)", Ctrl(kVkF1 + 1), true, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::S1, L"mnS1", L"検索列：ファイルタイプ(&T)", Ctrl(kVkF1 + 2), true, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::S2, L"mnS2", L"検索列：ファイルの種類(&S)", Ctrl(kVkF1 + 3), true, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::S3, L"mnS3", L"検索列：実行プログラム(&P)", Ctrl(kVkF1 + 4), true, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::Uninst, L"mnUninst", L"アンインストール(&U)...", kNone, false, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::Help, L"mnHelp", L"ヘルプ(&H)", Key(kVkF1), false,
     L"ToolButton14", L"ヘルプ", nullptr, nullptr, 12},
    {Command::Version, L"mnVersion", L"バージョン情報(&A)...", kNone, false, nullptr, nullptr, nullptr, nullptr, -1},
    {Command::PopupHelp, nullptr, nullptr, kNone, false, nullptr, nullptr, L"pmnHelp", L"ヘルプ(&H)", 12},
};
// Catches a row added or dropped without a matching enum change. A wrong order in the table would
// still compile.
static_assert(std::size(kCommands) == kCommandCount);

constexpr Slot kFileMenu[] = {Cmd(Command::RegRead), Cmd(Command::RegBak), Cmd(Command::Exit)};
// Sep() slots draw separators. Their command field is only a filler.
constexpr Slot kEditMenu[] = {Cmd(Command::Add),    Cmd(Command::Edit),    Cmd(Command::Del),
                              Cmd(Command::AppSel), Cmd(Command::ExtAsoc), Sep(),
                              Cmd(Command::AppEd)};
constexpr Slot kSearchMenu[] = {Cmd(Command::Mark), Cmd(Command::Mkjmp), Cmd(Command::Find), Sep(),
                                Cmd(Command::S0),   Cmd(Command::S1),    Cmd(Command::S2),   Cmd(Command::S3),
                                Sep()};
constexpr Slot kSettingsMenu[] = {Cmd(Command::Uninst)};
constexpr Slot kHelpMenu[] = {Cmd(Command::Help), Cmd(Command::Version)};

// The menu bar's five groups in display order; each pairs a component name and caption with its
// slot list.
constexpr MenuGroup kMenuBar[] = {
    {L"F1", L"ファイル(&F)", kFileMenu},
    {L"mnuEd", L"編集(&E)", kEditMenu},
    {L"S1", L"検索(&S)", kSearchMenu},
    {L"S3", L"設定(&R)", kSettingsMenu},
    {L"H1", L"ヘルプ(&H)", kHelpMenu},
};

// The popup ends with PopupHelp, which has its own popup entry but runs the same help as Help.
// Both use picture 12.
constexpr Slot kPopup[] = {Cmd(Command::Add),   Cmd(Command::Edit),  Cmd(Command::Del),  Cmd(Command::AppSel),
                           Cmd(Command::ExtAsoc), Sep(),             Cmd(Command::Mark), Cmd(Command::Mkjmp),
                           Cmd(Command::Find),  Sep(),               Cmd(Command::RegRead), Cmd(Command::RegBak),
                           Sep(),               Cmd(Command::PopupHelp)};

// The toolbar shows only commands whose rows give a buttonName. Search-column, Exit, Uninst and
// Version have none.
constexpr Slot kToolbar[] = {Cmd(Command::RegRead), Cmd(Command::RegBak), Sep(),
                             Cmd(Command::Add),     Cmd(Command::Edit),   Cmd(Command::Del),
                             Cmd(Command::AppSel),  Cmd(Command::ExtAsoc), Sep(),
                             Cmd(Command::AppEd),   Sep(),
                             Cmd(Command::Mark),    Cmd(Command::Mkjmp),  Cmd(Command::Find), Sep(),
                             Cmd(Command::Help)};

}  // namespace

// With 20 commands, this accepts ids 100 through 119.
bool IsCommandId(int id) { return id >= kFirstCommand && id < kFirstCommand + kCommandCount; }

// Indexes by offset from the first id; for example Command::Exit (102) gives kCommands[2].
const CommandInfo& CommandInfoOf(Command c) { return kCommands[CommandIndex(c)]; }
std::span<const CommandInfo> AllCommands() { return kCommands; }

std::wstring ShortcutText(Shortcut s) {
  if (!s) return {};
  std::wstring text = s.ctrl ? L"Ctrl+" : L"";
  // F1 to F24 print as "F" plus the number; for example kVkF1 + 3 (0x73) prints "F4". Any other
  // key prints as the character of its code, so letters are given as uppercase 'A'..'Z'.
  if (s.key >= kVkF1 && s.key < kVkF1 + 24) {
    text += L"F" + std::to_wstring(s.key - kVkF1 + 1);
  } else {
    text += static_cast<wchar_t>(s.key);
  }
  return text;
}

std::span<const MenuGroup> MenuBarLayout() { return kMenuBar; }
std::span<const Slot> PopupLayout() { return kPopup; }
std::span<const Slot> ToolbarLayout() { return kToolbar; }

// The four radio commands map to columns 0, 1, 2 and 4, skipping column 3. CommandAvailability
// ticks the one whose column matches the search column.
int SearchColumnOfCommand(Command c) {
  switch (c) {
    case Command::S0: return 0;
    case Command::S1: return 1;
    case Command::S2: return 2;
    case Command::S3: return 4;
    default: return -1;
  }
}

}  // namespace tavrel
