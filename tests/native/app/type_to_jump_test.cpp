/*
 * Tests type-to-jump in the association list. PrefixCandidate gives the text a row offers for the
 * current search column, or nullopt for a column that cannot be searched. ListKeyPress appends
 * each key to ctx.typedPrefix and moves the selection to the next row whose candidate starts with
 * the prefix, ignoring case, with the start row tested last. EmptyTypedPrefix stands for the
 * prefix timer running out, and the ListTest fixture supplies rows, ctx and the simulated system.
 */
#include "app/type_to_jump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "list_fixture.h"

namespace tavrel::testing_list {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr wchar_t kEnterKey = L'\r';
constexpr wchar_t kBackspace = L'\b';

// Column 0 gives the extension without its dot, 1 the type, 2 the description and 4 the program's
// file name; 3, 5 and 6 give nullopt. The text is cut to n characters, and an n past the end, like
// 9 for "txt", gives all of it.
TEST(PrefixCandidateTest, TakesTheSearchColumnsStart) {
  AssociationRow row;
  row.extension = L".txt";
  row.sub = {L"txtfile", L"テキスト ドキュメント", L"open",
             L"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\" \"%1\"", L"wordpad.exe,1", L"A"};
  struct Case {
    int column;
    std::size_t n;
    std::optional<std::wstring> expected;
  };
  const Case cases[] = {
      {0, 2, L"tx"},  // without the leading dot
      {0, 9, L"txt"},
      {1, 4, L"txtf"},
      {2, 4, L"テキスト"},
      {4, 4, L"word"},  // the program's file name, not its folder
      {3, 1, std::nullopt},
      {5, 1, std::nullopt},
      {6, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrefixCandidate(row, c.column, c.n), c.expected) << "column " << c.column;
  }
}

TEST(PrefixCandidateTest, ProgramFileNameFromEveryFormOfCommandLine) {
  // A quoted program gives the text inside the quotes after its last backslash; an unquoted one
  // gives everything after the last backslash or colon, arguments included. A line with neither,
  // like the rundll32 case, is kept whole, and an unclosed quote runs to the end.
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"C:\\Windows\\notepad.exe %1", L"notepad.exe %1"},
      {L"\"C:\\Program Files\\App\\app.exe\" /open \"%1\"", L"app.exe"},
      {L"\"\" C:\\Tools\\b.exe", L"b.exe"},  // empty quotes: the whole line
      {L"\"C:\\Tools\\unclosed.exe", L"unclosed.exe"},
      {L"C:prog.exe", L"prog.exe"},
      {L"rundll32.exe shell32.dll,Open", L"rundll32.exe shell32.dll,Open"},
      {L"", L""},
  };
  for (const auto& [command, name] : cases) {
    AssociationRow row;
    row.sub[kProgram] = command;
    EXPECT_EQ(PrefixCandidate(row, 4, 100), name) << ToUtf8(command);
  }
  // A default row has an empty extension, which gives an empty string rather than nullopt.
  AssociationRow noExtension;
  EXPECT_EQ(PrefixCandidate(noExtension, 0, 3), L"");
}

class TypeToJumpTest : public ListTest {
 protected:
  // Passes false as the change-association flag, so Enter gets no special meaning.
  ListKeyOutcome Type(wchar_t key) { return ListKeyPress(ctx, key, false); }
};

// Searching starts at the row after the selected one: from row 0 ".bat", "t" skips nothing and
// hits ".TIF" in row 1.
TEST_F(TypeToJumpTest, TypingExtendsThePrefixUntilTheTimerEmptiesIt) {
  SetExtensions({L".bat", L".TIF", L".txt", L".doc", L".tx"});
  Select({0});

  ListKeyOutcome out = Type(L't');
  EXPECT_EQ(out.result, ListKeyResult::Jumped);
  EXPECT_TRUE(out.Consumed());
  EXPECT_TRUE(out.RestartsPrefixTimer());
  EXPECT_EQ(out.row, 1);  // ignoring case
  EXPECT_THAT(Selected(), ElementsAre(1));
  EXPECT_EQ(rows.Focus(), 1);

  // "tx" from row 1 hits ".txt" in row 2; "txt" then tries rows 3, 4, 0 and 1 before coming back
  // to row 2.
  EXPECT_EQ(Type(L'x').row, 2);
  EXPECT_EQ(Type(L't').row, 2);  // only the row it started from matches: it comes last
  EXPECT_EQ(ctx.typedPrefix, L"txt");

  EmptyTypedPrefix(ctx);
  // NoMatch is not consumed, so the key goes on to the list, yet the timer still restarts and the
  // prefix keeps the key.
  out = Type(L'x');  // a new prefix "x" matches nothing
  EXPECT_EQ(out.result, ListKeyResult::NoMatch);
  EXPECT_FALSE(out.Consumed());
  EXPECT_TRUE(out.RestartsPrefixTimer());
  EXPECT_THAT(Selected(), IsEmpty());  // the start row lost its selection
  EXPECT_EQ(ctx.typedPrefix, L"x");
}

// Without a selection the search starts at row 1 and wraps, so "t" finds ".tb" before ".ta"; once
// row 1 becomes ".x", only row 0 is left to match.
TEST_F(TypeToJumpTest, WithoutSelectionRowZeroIsTestedLast) {
  SetExtensions({L".ta", L".tb", L".c"});
  EXPECT_EQ(Type(L't').row, 1);

  rows.ClearSelection();
  EmptyTypedPrefix(ctx);
  EXPECT_EQ(Type(L'c').row, 2);

  rows.ClearSelection();
  EmptyTypedPrefix(ctx);
  rows.Row(1).extension = L".x";
  EXPECT_EQ(Type(L't').row, 0);
}

// Row 0, the start row, is deselected and row 1 gains the selection, but row 3 keeps it.
TEST_F(TypeToJumpTest, OtherSelectedRowsKeepTheirSelection) {
  SetExtensions({L".a", L".b", L".c", L".d"});
  Select({0, 3});
  EXPECT_EQ(Type(L'b').row, 1);
  EXPECT_THAT(Selected(), ElementsAre(1, 3));
}

// Each case starts with no selection and an empty prefix and checks the row of the last key; "文書"
// and "file" fail because only a match at the start of the text counts.
TEST_F(TypeToJumpTest, EachSearchColumn) {
  SetRows({
      {L".doc", L"Word.Document", L"Word 文書", L"open",
       L"\"C:\\Program Files\\Microsoft Office\\WINWORD.EXE\" /n \"%1\"", L"", L"A"},
      {L".txt", L"txtfile", L"テキスト", L"open", L"%SystemRoot%\\system32\\NOTEPAD.EXE %1", L"", L"P"},
      {L".wri", L"wrifile", L"Write 文書", L"open",
       L"\"C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe\" \"%1\"", L"", L"A"},
  });
  struct Case {
    int column;
    std::wstring typed;
    int row;  // -1: no match
  };
  const Case cases[] = {
      {0, L"wr", 2},    {0, L"txt", 1},  {0, L".t", -1},  // the dot is not typed
      {1, L"word.", 0}, {1, L"TXTF", 1}, {1, L"file", -1},
      {2, L"テ", 1},   {2, L"write", 2}, {2, L"文書", -1},
      {4, L"word", 2},  {4, L"winw", 0}, {4, L"note", 1},  {4, L"program", -1},
      {3, L"open", -1},
  };
  for (const Case& c : cases) {
    rows.ClearSelection();
    EmptyTypedPrefix(ctx);
    ctx.searchColumn = c.column;
    ListKeyOutcome out;
    for (wchar_t ch : c.typed) out = Type(ch);
    EXPECT_EQ(out.row, c.row) << "column " << c.column << ", typed " << ToUtf8(c.typed);
  }
}

// Backspace removes nothing: it is appended like any key, so "a\b" matches no row.
TEST_F(TypeToJumpTest, ControlCharactersBecomePartOfThePrefix) {
  SetExtensions({L".a", L".b"});
  EXPECT_EQ(Type(L'a').row, 0);
  EXPECT_EQ(Type(kBackspace).result, ListKeyResult::NoMatch);
  EXPECT_EQ(ctx.typedPrefix, L"a\b");
}

// With Ctrl down the key is left entirely to the list: no prefix, no timer, no selection change.
TEST_F(TypeToJumpTest, CtrlHeldLeavesEverythingAlone) {
  SetExtensions({L".a", L".b"});
  Select({0});
  system.SetKeyDown(kVkControl, true);
  const ListKeyOutcome out = Type(L'b');
  EXPECT_EQ(out.result, ListKeyResult::Ignored);
  EXPECT_FALSE(out.Consumed());
  EXPECT_FALSE(out.RestartsPrefixTimer());
  EXPECT_EQ(ctx.typedPrefix, L"");
  EXPECT_THAT(Selected(), ElementsAre(0));
}

// In change-association mode Enter hands over before any search, even though row 1 ".\r" would
// match it, and the prefix stays empty.
TEST_F(TypeToJumpTest, EnterInChangeAssociationModeHandsOver) {
  SetExtensions({L".a", L".\r"});
  Select({0});
  ListKeyOutcome out = ListKeyPress(ctx, kEnterKey, true);
  EXPECT_EQ(out.result, ListKeyResult::ChangeAssociation);
  EXPECT_FALSE(out.RestartsPrefixTimer());
  EXPECT_EQ(ctx.typedPrefix, L"");
  EXPECT_THAT(Selected(), ElementsAre(0));

  out = ListKeyPress(ctx, L'a', true);  // other keys still search
  EXPECT_EQ(out.result, ListKeyResult::Jumped);
}

// An empty list only grows the prefix and restarts the timer.
TEST_F(TypeToJumpTest, EmptyListOnlyExtendsThePrefix) {
  const ListKeyOutcome out = Type(L'a');
  EXPECT_EQ(out.result, ListKeyResult::NoMatch);
  EXPECT_TRUE(out.RestartsPrefixTimer());
  EXPECT_EQ(ctx.typedPrefix, L"a");
}

}  // namespace
}  // namespace tavrel::testing_list
