/*
 * Tests the mark commands. MarkStatusText builds its message from the counts turned on and off.
 * ToggleMarks flips the mark of each selected row. JumpToNextMark searches forward from the first
 * selected row and wraps round.
 */
#include "app/list_marks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "list_fixture.h"

namespace tavrel::testing_list {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MarkStatusTextTest, CountsOnThenOff) {
  EXPECT_EQ(MarkStatusText(2, 1), L"2行のマークをオン、1行のマークをオフにしました．");
  // A clause whose count is zero is left out of the message.
  EXPECT_EQ(MarkStatusText(12, 0), L"12行のマークをオンにしました．");
  EXPECT_EQ(MarkStatusText(0, 3), L"3行のマークをオフにしました．");
}

class ListMarksTest : public ListTest {
 protected:
  void SetUp() override { SetExtensions({L".a", L".b", L".c", L".d"}); }
};

TEST_F(ListMarksTest, TogglesEverySelectedRow) {
  rows.Row(2).marked = true;
  rows.Row(3).marked = true;
  Select({0, 1, 2});

  ToggleMarks(ctx);
  // Rows 0 and 1 turn on and row 2 turns off, which gives 2 on and 1 off. The selection is kept.
  EXPECT_THAT(Marked(), ElementsAre(0, 1, 3));
  EXPECT_EQ(view.Status(), L"2行のマークをオン、1行のマークをオフにしました．");
  EXPECT_THAT(Selected(), ElementsAre(0, 1, 2));
  // Each toggled row is reported once, in index order.
  EXPECT_THAT(view.RowChangedCalls(), ElementsAre(0, 1, 2));

  rows.ClearSelection();
  Select({0, 3});
  ToggleMarks(ctx);
  // Rows 0 and 3 were both marked, so both turn off.
  EXPECT_THAT(Marked(), ElementsAre(1));
  EXPECT_EQ(view.Status(), L"2行のマークをオフにしました．");
}

TEST_F(ListMarksTest, WithoutSelectionAsksForOne) {
  rows.Row(1).marked = true;
  ToggleMarks(ctx);
  // Exactly one status line is shown, and the marks are untouched.
  EXPECT_THAT(view.StatusHistory(), ElementsAre(L"マークする行を選択してください．"));
  EXPECT_THAT(Marked(), ElementsAre(1));

  rows.Clear();
  ToggleMarks(ctx);
  EXPECT_EQ(view.Status(), L"マークする行を選択してください．");
}

TEST_F(ListMarksTest, JumpGoesToTheNextMarkAndWrapsRound) {
  rows.Row(1).marked = true;
  rows.Row(3).marked = true;
  Select({1, 2});

  // The search starts after row 1, the first selected row. Row 2 has no mark, so row 3 is chosen
  // and shown as the one-based "4行目".
  EXPECT_EQ(JumpToNextMark(ctx), 3);
  EXPECT_THAT(Selected(), ElementsAre(3));
  EXPECT_EQ(rows.Focus(), 3);
  EXPECT_THAT(view.EnsureVisibleCalls(), ElementsAre(3));
  EXPECT_EQ(view.Status(), L"4行目を選択しました．");

  // From row 3 nothing is marked below it, so the search wraps to row 1.
  EXPECT_EQ(JumpToNextMark(ctx), 1);
  EXPECT_THAT(Selected(), ElementsAre(1));
  EXPECT_EQ(view.Status(), L"2行目を選択しました．");
}

TEST_F(ListMarksTest, JumpFromTheOnlyMarkSelectsItAgain) {
  rows.Row(2).marked = true;
  Select({2});
  // The only mark is the start row, and wrapping round reaches it again.
  EXPECT_EQ(JumpToNextMark(ctx), 2);
  EXPECT_THAT(Selected(), ElementsAre(2));
  EXPECT_EQ(view.Status(), L"3行目を選択しました．");
}

TEST_F(ListMarksTest, JumpWithoutSelectionLooksAtRowZeroLast) {
  rows.Row(0).marked = true;
  rows.Row(2).marked = true;
  // With nothing selected the search starts at row 1, so row 2 wins over row 0, which is checked
  // last.
  EXPECT_EQ(JumpToNextMark(ctx), 2);

  rows.ClearSelection();
  rows.Row(2).marked = false;
  EXPECT_EQ(JumpToNextMark(ctx), 0);
  EXPECT_EQ(view.Status(), L"1行目を選択しました．");
}

TEST_F(ListMarksTest, JumpWithoutMarksClearsTheSelectionSilently) {
  Select({0, 2});
  // Without marks the result is -1, the selection is cleared and no status is written.
  EXPECT_EQ(JumpToNextMark(ctx), -1);
  EXPECT_THAT(Selected(), IsEmpty());
  EXPECT_THAT(view.StatusHistory(), IsEmpty());

  rows.Clear();
  EXPECT_EQ(JumpToNextMark(ctx), -1);
  EXPECT_THAT(view.StatusHistory(), IsEmpty());
}

}  // namespace
}  // namespace tavrel::testing_list
