#include "ui/html_help.h"

#include <gtest/gtest.h>

namespace tavrel::test {
namespace {

TEST(HtmlHelpSystem, WithoutAHelpFileNothingIsLoadedOrShown) {
  ui::HtmlHelpSystem help;
  EXPECT_TRUE(help.HelpFile().empty());
  EXPECT_FALSE(help.ShowKeyword(0, L"基本画面"));
  EXPECT_FALSE(help.ShowContents(0));
  EXPECT_FALSE(help.ShowContext(0, 74));
  help.Quit();  // nothing was opened: nothing to close, and no failure
  EXPECT_EQ(GetModuleHandleW(L"hhctrl.ocx"), nullptr);
  help.SetHelpFile(L"C:\\Program Files\\Tavrel\\tavrel.chm");
  EXPECT_EQ(help.HelpFile(), L"C:\\Program Files\\Tavrel\\tavrel.chm");
}

}  // namespace
}  // namespace tavrel::test
