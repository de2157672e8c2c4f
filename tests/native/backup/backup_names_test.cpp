/*
 * Checks the text helpers behind a backup run: the .reg file name made from an extension and a
 * file type, the test for text that may go into a batch command line, the quoting of arguments,
 * and the removal of trailing backslashes from a folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "backup/backup_names.h"
#include "base/text.h"

namespace tavrel {
namespace {

TEST(BackupFileName, FollowsTheNamingRule) {
  struct Case {
    const wchar_t* ext;
    const wchar_t* type;
    const wchar_t* file;
  };
  // Traced on the second case: the dot of ".mp3" is dropped, "+" joins the two parts, the
  // backslash in the type becomes "-", and ".reg" is appended.
  const Case cases[] = {
      {L".txt", L"txtfile", L"txt+txtfile.reg"},
      {L".mp3", L"Applications\\foo.exe", L"mp3+Applications-foo.exe.reg"},
      {L"", L"*", L"+＊.reg"},
      {L".abc", L"", L"abc+.reg"},
      {L"", L"txtfile", L"+txtfile.reg"},
      {L".x", L"a\\b\\c", L"x+a-b\\c.reg"},  // only the first backslash becomes "-"
      {L".y", L"*\\shell", L"y+*-shell.reg"},  // only the file type "*" itself becomes "＊"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFileName(c.ext, c.type), c.file) << ToUtf8(c.ext) << " " << ToUtf8(c.type);
  }
}

// Blanks, cmd operator characters and non-ASCII text pass, while a double quote, a percent sign,
// CR, LF and tab are each refused.
TEST(CanPassToBatch, RefusesWhatCmdWouldChangeOrSplit) {
  EXPECT_TRUE(CanPassToBatch(L""));
  EXPECT_TRUE(CanPassToBatch(L"Sub Key & ^ ! ( ) < > | ; , = 日本語"));
  EXPECT_FALSE(CanPassToBatch(L"a\"b"));
  EXPECT_FALSE(CanPassToBatch(L"%PATH%"));
  EXPECT_FALSE(CanPassToBatch(L"100%"));
  EXPECT_FALSE(CanPassToBatch(L"a\nb"));
  EXPECT_FALSE(CanPassToBatch(L"a\rb"));
  EXPECT_FALSE(CanPassToBatch(L"a\tb"));
}

TEST(QuoteArguments, QuotesEachTextAndSeparatesWithOneBlank) {
  EXPECT_EQ(QuoteArguments({}), L"");
  EXPECT_EQ(QuoteArguments({L"C:\\a b", L"x+y.reg", L""}), L"\"C:\\a b\" \"x+y.reg\" \"\"");
}

TEST(WithoutTrailingDelimiter, DropsTrailingBackslashesOnly) {
  EXPECT_EQ(WithoutTrailingDelimiter(L"C:\\Backup\\"), L"C:\\Backup");
  EXPECT_EQ(WithoutTrailingDelimiter(L"C:\\Backup"), L"C:\\Backup");
  EXPECT_EQ(WithoutTrailingDelimiter(L"C:\\"), L"C:");
}

}  // namespace
}  // namespace tavrel
