/*
 * Tests the startup helpers: the help file path derived from the executable path, the one-shot
 * activation guard, the version message box, and the wake sequence. The wake-sequence tests load
 * registry export text into a TestPlatform, then check the rows, focus, status text and calls the
 * view received. The last test shows how a reread choice writes scope and icon switch into the
 * settings and reloads the list.
 */
#include "app/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/reread.h"
#include "app/version_box.h"
#include "support/test_platform.h"

namespace tavrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The expected rule is that only an extension after the last backslash is replaced, a name without
// one gets ".chm" appended, and the case of the stem is kept, so "TAVREL.EXE" becomes
// "TAVREL.chm".
TEST(HelpFileFor, ReplacesTheExtensionOfTheExecutable) {
  EXPECT_EQ(HelpFileFor(L"C:\\Program Files\\Tavrel\\tavrel.exe"), L"C:\\Program Files\\Tavrel\\tavrel.chm");
  EXPECT_EQ(HelpFileFor(L"C:\\a.b\\tavrel"), L"C:\\a.b\\tavrel.chm");  // a dot in a folder is no extension
  EXPECT_EQ(HelpFileFor(L"D:\\x\\TAVREL.EXE"), L"D:\\x\\TAVREL.chm");
}

// FormActivate returns true only on its first call; later calls return false while Activated stays
// true.
TEST(StartupSequence, ActivationDoesItsWorkOnce) {
  StartupSequence startup;
  EXPECT_TRUE(startup.FormActivate());
  EXPECT_FALSE(startup.FormActivate());  // after a modal dialog closed
  EXPECT_TRUE(startup.Activated());
}

TEST(VersionBox, TitleVersionLineInformationIconAndOk) {
  const MessageBoxSpec box = VersionBox(kTestMainWindow);
  EXPECT_EQ(box.style, BoxStyle::Task);
  EXPECT_EQ(box.caption, L"拡張子関連付け管理ツール  Tavrel");
  EXPECT_EQ(box.text, L"    Version 1.10");
  EXPECT_EQ(box.icon, BoxIcon::Information);
  EXPECT_THAT(box.buttons, ElementsAre(BoxButton::Ok));
  EXPECT_EQ(box.helpContext, 0);
  EXPECT_EQ(box.owner, kTestMainWindow);
}

// One extension, .tv1, names the type tvfile, which has an open command, and a type "lonely" is
// named by no extension; at scope 0 only .tv1 gets a row.
constexpr std::wstring_view kTwoTypes = LR"([HKEY_LOCAL_MACHINE\Software\Classes\.tv1]
@="tvfile"
[HKEY_LOCAL_MACHINE\Software\Classes\tvfile\shell\open\command]
@="C:\\Tools\\tv.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\lonely]
@="Lonely type"
)";

// Each test gets a fresh TestPlatform, whose ctx links the registry, system, rows, view and
// settings the functions under test use.
class WakeSequenceTest : public ::testing::Test {
 protected:
  TestPlatform t;
};

// Path entries are split at semicolons and each gets a trailing backslash; row 0 is selected and
// focused and the list focused, but EnsureVisible is never called.
TEST_F(WakeSequenceTest, FillsTheListAndSelectsRowZeroWithoutScrolling) {
  t.LoadReg(kTwoTypes);
  t.system.SetEnvironmentVariable(L"Path", L"C:\\Windows;C:\\Tools");
  RunWakeSequence(t.ctx);
  EXPECT_THAT(t.ctx.pathDirectories, ElementsAre(L"C:\\Windows\\", L"C:\\Tools\\"));
  ASSERT_EQ(t.rows.Count(), 1);
  EXPECT_EQ(t.rows.Row(0).extension, L".tv1");
  EXPECT_TRUE(t.rows.Row(0).selected);
  EXPECT_EQ(t.rows.Focus(), 0);
  EXPECT_EQ(t.view.Status(), L"ファイルタイプのみ0行, 拡張子1行 読み込みました.");
  EXPECT_GE(t.view.FocusListCalls(), 1);
  EXPECT_THAT(t.view.EnsureVisibleCalls(), IsEmpty());
}

// With no rows the focus stays at -1 and no row-change notification is sent.
TEST_F(WakeSequenceTest, AnEmptyRegistrySelectsNothing) {
  RunWakeSequence(t.ctx);
  EXPECT_EQ(t.rows.Count(), 0);
  EXPECT_EQ(t.rows.Focus(), -1);
  EXPECT_EQ(t.view.Status(), L"ファイルタイプのみ0行, 拡張子0行 読み込みました.");
  EXPECT_THAT(t.view.RowChangedCalls(), IsEmpty());
}

// The choice is {showIcons, readScope}; scope 2 adds type-only rows, so the list grows from 1 to
// 2, and icons off gives an icon column width of 0.
TEST_F(WakeSequenceTest, RereadTakesTheScopeAndTheIconSwitch) {
  t.LoadReg(kTwoTypes);
  ApplyRereadChoice(t.ctx, {false, 2});
  EXPECT_FALSE(t.settings.showIcons);
  EXPECT_EQ(t.settings.readScope, 2);
  EXPECT_EQ(t.rows.Count(), 2);  // with all data the lonely type gets its row
  EXPECT_EQ(t.view.IconWidth(), 0);

  ApplyRereadChoice(t.ctx, {true, 0});
  EXPECT_EQ(t.rows.Count(), 1);
  EXPECT_GT(t.view.IconWidth(), 0);
  EXPECT_EQ(RereadChoiceOf(t.settings).readScope, 0);
  EXPECT_TRUE(RereadChoiceOf(t.settings).showIcons);
}

}  // namespace
}  // namespace tavrel
