/*
 * Tests FindAndSelect and FindNextRow over a three-row list built on the shared list fixture. The
 * typed text is lowered with AsciiLower, as the find bar does, then matched against every column
 * of each row. The checks cover the returned row, the selection, the focus, the visible row and
 * the status text.
 */
#include "app/list_find.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/text.h"
#include "list_fixture.h"

namespace tavrel::testing_list {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ListFindTest : public ListTest {
 protected:
  void SetUp() override {
    // ".TXT" and ".ＴＸＴ" separate ASCII case folding from the full-width letters, which are not
    // folded.
    SetRows({
        {L".bmp", L"Paint.Picture", L"ビットマップ画像", L"open", L"mspaint.exe \"%1\"", L"mspaint.exe,1", L"A"},
        {L".TXT", L"txtfile", L"テキスト ドキュメント", L"open", L"NOTEPAD.EXE %1", L"imageres.dll,-102", L"P PA"},
        {L".ＴＸＴ", L"WideFile", L"全角", L"edit", L"C:\\Tools\\Wide.exe", L"", L"P"},
    });
  }
  // What pressing Enter in the find bar does with its text.
  int Find(std::wstring_view typed) { return FindAndSelect(ctx, AsciiLower(typed)); }
};

TEST_F(ListFindTest, MatchesInEveryColumnAndReportsTheWholeCell) {
  struct Case {
    std::wstring typed;
    int row;
    std::wstring status;
  };
  const std::vector<Case> cases = {
      {L"bmp", 0, L".bmp が見つかりました．"},
      {L"TXT", 1, L".TXT が見つかりました．"},  // ASCII letters compare without case
      {L"widefile", 2, L"WideFile が見つかりました．"},
      {L"ドキュメント", 1, L"テキスト ドキュメント が見つかりました．"},
      {L"EDIT", 2, L"edit が見つかりました．"},
      {L"notepad", 1, L"NOTEPAD.EXE %1 が見つかりました．"},
      {L"-102", 1, L"imageres.dll,-102 が見つかりました．"},  // icon text
      {L"p p", 1, L"P PA が見つかりました．"},                 // user mark
      {L"ＴＸＴ", 2, L".ＴＸＴ が見つかりました．"},            // full-width letters exactly
  };
  for (const Case& c : cases) {
    // The search starts after the first selected row, so clearing the selection makes each case
    // search from the top.
    rows.ClearSelection();
    EXPECT_EQ(Find(c.typed), c.row) << ToUtf8(c.typed);
    EXPECT_EQ(view.Status(), c.status) << ToUtf8(c.typed);
    EXPECT_THAT(Selected(), ElementsAre(c.row)) << ToUtf8(c.typed);
  }
}

TEST_F(ListFindTest, FirstMatchingCellOfARowFromTheLeft) {
  std::wstring hit;
  EXPECT_EQ(FindNextRow(ctx, L"mspaint", hit), 0);
  EXPECT_EQ(hit, L"mspaint.exe \"%1\"");
  // Row 0's first column ".bmp" has no "a", so the hit is the next cell from the left,
  // "Paint.Picture", even though later cells also match.
  EXPECT_EQ(FindNextRow(ctx, L"a", hit), 0);
  EXPECT_EQ(hit, L"Paint.Picture");
}

TEST_F(ListFindTest, FullWidthLettersAreNotFolded) {
  // Lowered full-width letters do not match ".ＴＸＴ", because only ASCII letters are folded.
  EXPECT_EQ(Find(L"ｔｘｔ"), -1);
  EXPECT_EQ(view.Status(), L"見つかりません．");
}

TEST_F(ListFindTest, RepeatedSearchesStepDownThenStartAgainAtTheTop) {
  EXPECT_EQ(Find(L"open"), 0);
  EXPECT_EQ(Find(L"open"), 1);
  // Row 2's action is "edit", so nothing is found after row 1. The miss clears the selection, and
  // the next search therefore starts again at row 0.
  EXPECT_EQ(Find(L"open"), -1);  // no wrap past the last row
  EXPECT_EQ(view.Status(), L"見つかりません．");
  EXPECT_THAT(Selected(), IsEmpty());
  EXPECT_EQ(Find(L"open"), 0);
}

TEST_F(ListFindTest, StartsAfterTheFirstSelectedRowAndClearsTheOthers) {
  Select({0, 2});
  // Row 0 also contains "e", but the search starts after it. Row 2 is deselected.
  EXPECT_EQ(Find(L"e"), 1);
  EXPECT_THAT(Selected(), ElementsAre(1));
  EXPECT_EQ(rows.Focus(), 1);
  EXPECT_THAT(view.EnsureVisibleCalls(), ElementsAre(1));
}

TEST_F(ListFindTest, EmptyNeedleAndEmptyListFindNothing) {
  Select({1});
  // An empty needle also clears the selection.
  EXPECT_EQ(Find(L""), -1);
  EXPECT_EQ(view.Status(), L"見つかりません．");
  EXPECT_THAT(Selected(), IsEmpty());

  rows.Clear();
  EXPECT_EQ(Find(L"txt"), -1);
  EXPECT_EQ(view.Status(), L"見つかりません．");
}

}  // namespace
}  // namespace tavrel::testing_list
