/*
 * Checks the command table and command state. The menu bar, popup and toolbar layouts are each
 * flattened to one string of names and compared whole. Toolbar hints and pictures and shortcut
 * uniqueness and text are checked, then how CommandAvailability derives enabled and checked from
 * CommandState's wired flags, scanning flag and search column. It also checks
 * ListMenuSuppression's one-shot flag.
 */
#include "app/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/command_state.h"
#include "app/list_menu_suppression.h"

namespace tavrel {
namespace {

// Joins slot names with spaces and writes each separator as "-". The popup flag picks popupName or
// buttonName, so one helper serves both the popup and the toolbar.
std::wstring NamesOf(std::span<const Slot> slots, bool popup) {
  std::wstring names;
  for (const Slot& s : slots) {
    if (!names.empty()) names += L" ";
    if (s.separator) {
      names += L"-";
    } else {
      const CommandInfo& info = CommandInfoOf(s.command);
      names += popup ? info.popupName : info.buttonName;
    }
  }
  return names;
}

TEST(CommandTable, MenusToolbarAndPopupHoldTheEntriesInOrder) {
  std::wstring bar;
  for (const MenuGroup& g : MenuBarLayout()) {
    bar += std::wstring(g.caption) + L":";
    // Each menu group becomes "caption: names|", with separators written as " -".
    for (const Slot& s : g.slots) bar += s.separator ? L" -" : L" " + std::wstring(CommandInfoOf(s.command).menuName);
    bar += L"|";
  }
  EXPECT_EQ(bar,
            L"ファイル(&F): mnRegRead mnRegBak mnExit|"
            L"編集(&E): mnAdd mnEdit mnDel mnAppSel mnExtAsoc - mnAppEd|"
            L"検索(&S): mnMark mnMkjmp mnFind - mnS0 mnS1 mnS2 mnS3 -|"
            L"設定(&R): mnUninst|ヘルプ(&H): mnHelp mnVersion|");
  EXPECT_EQ(NamesOf(PopupLayout(), true), L"pmnAdd pmnEdit pmnDel pmnAppSel pmnAsoc - M1 J1 F2 - R1 S2 - pmnHelp");
  EXPECT_EQ(NamesOf(ToolbarLayout(), false),
            L"ToolButton1 ToolButton3 - btAdd btEdit btDel btAppSel btAsoc - btAppEd - ToolButton11 ToolButton12 "
            L"ToolButton10 - ToolButton14");
}

TEST(CommandTable, ButtonsHaveTheirHintsAndPictures) {
  std::wstring hints;
  for (const Slot& s : ToolbarLayout()) {
    if (s.separator) continue;
    const CommandInfo& info = CommandInfoOf(s.command);
    // Each entry is written as hint=picture and a space, hence the trailing space in the expected
    // text.
    hints += std::wstring(info.hint) + L"=" + std::to_wstring(info.picture) + L" ";
  }
  EXPECT_EQ(hints,
            L"レジストリの再読み込み=0 バックアップ=2 追加=3 変更=4 削除=5 アプリ一覧から選択=6 関連付けの変更=7 "
            L"アプリ一覧の編集=8 マーク=9 マークへジャンプ=10 検索=11 ヘルプ=12 ");
  // The popup's help item uses picture 12, the same as the toolbar's help button.
  EXPECT_EQ(CommandInfoOf(Command::PopupHelp).picture, 12);
}

TEST(CommandTable, ShortcutsAreUniqueAndShownAsMenusShowThem) {
  // The key is the pair of Ctrl flag and key, so the same key with and without Ctrl counts as two
  // different shortcuts.
  std::set<std::pair<bool, int>> seen;
  for (const CommandInfo& info : AllCommands()) {
    if (!info.shortcut) continue;
    EXPECT_TRUE(seen.insert({info.shortcut.ctrl, info.shortcut.key}).second) << static_cast<int>(info.id);
  }
  // After the uniqueness check, the table holds 16 distinct shortcuts.
  EXPECT_EQ(seen.size(), 16u);
  EXPECT_EQ(ShortcutText(CommandInfoOf(Command::RegRead).shortcut), L"Ctrl+R");
  EXPECT_EQ(ShortcutText(CommandInfoOf(Command::Mark).shortcut), L"F4");
  EXPECT_EQ(ShortcutText(CommandInfoOf(Command::S3).shortcut), L"Ctrl+F5");
  EXPECT_EQ(ShortcutText(CommandInfoOf(Command::Help).shortcut), L"F1");
  // A command without a shortcut gives empty text.
  EXPECT_EQ(ShortcutText(CommandInfoOf(Command::Exit).shortcut), L"");
}

CommandState Wired(std::initializer_list<Command> commands) {
  CommandState state;
  // Commands not listed stay unwired, as a default CommandState leaves them.
  for (Command c : commands) state.wired[static_cast<std::size_t>(CommandIndex(c))] = true;
  return state;
}

TEST(CommandAvailability, OnlyWiredCommandsRun) {
  const CommandState state = Wired({Command::RegRead, Command::Help});
  EXPECT_TRUE(CommandAvailability(Command::RegRead, state).enabled);
  // Edit is not wired, so it is disabled.
  EXPECT_FALSE(CommandAvailability(Command::Edit, state).enabled);
}

TEST(CommandAvailability, DuringAScanOnlyHelpRuns) {
  // Exit and Version are wired here too, to show that scanning disables even wired commands.
  CommandState state = Wired({Command::RegRead, Command::Exit, Command::Help, Command::PopupHelp, Command::Version});
  state.scanning = true;
  EXPECT_FALSE(CommandAvailability(Command::RegRead, state).enabled);
  EXPECT_FALSE(CommandAvailability(Command::Exit, state).enabled);
  EXPECT_FALSE(CommandAvailability(Command::Version, state).enabled);
  EXPECT_TRUE(CommandAvailability(Command::Help, state).enabled);
  EXPECT_TRUE(CommandAvailability(Command::PopupHelp, state).enabled);
}

TEST(CommandAvailability, TheSearchColumnTicksItsRadioItem) {
  struct Case {
    int column;
    Command ticked;
  };
  // Search column 4 ticks S3, and the Mark command is never shown as checked.
  for (const Case& c : {Case{0, Command::S0}, Case{1, Command::S1}, Case{2, Command::S2}, Case{4, Command::S3}}) {
    CommandState state;
    state.searchColumn = c.column;
    for (Command radio : {Command::S0, Command::S1, Command::S2, Command::S3}) {
      EXPECT_EQ(CommandAvailability(radio, state).checked, radio == c.ticked) << c.column;
    }
    EXPECT_FALSE(CommandAvailability(Command::Mark, state).checked);
  }
}

TEST(ListMenuSuppression, AHeaderClickEatsExactlyTheNextMenuRequest) {
  ListMenuSuppression flag;
  EXPECT_FALSE(flag.lvContextPopup());  // nothing raised: the menu opens
  // Raise is a flag, not a counter.
  flag.Raise();
  flag.Raise();  // two header clicks still eat one request
  // The first menu request after a raise is eaten and clears the flag, so the next request opens
  // the menu.
  EXPECT_TRUE(flag.lvContextPopup());
  EXPECT_FALSE(flag.Raised());
  EXPECT_FALSE(flag.lvContextPopup());
}

}  // namespace
}  // namespace tavrel
