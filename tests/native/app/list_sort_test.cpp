/*
 * Tests NextSortKey and the sorting commands. The sort key holds column+1, its sign gives the
 * direction, and 0 means unsorted. Clicking the sorted column flips the sign, and clicking another
 * column starts ascending. A sort is stable, compares with the locale's case-sensitive text order,
 * and moves marks, selection and focus with their rows.
 */
#include "app/list_sort.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace tavrel::testing_list {
namespace {

using ::testing::ElementsAre;

TEST(NextSortKeyTest, AlternatesOnTheSameColumnAndStartsAscendingOnAnother) {
  struct Case {
    int old;
    int column;
    int expected;
  };
  // For example, column 1 is key 2: old 2 gives -2, and old -2 gives 2 again.
  const Case cases[] = {
      {0, 0, 1},    // nothing sorted yet
      {1, 0, -1},   // right after a reload the extension column turns descending
      {-1, 0, 1},   // and back
      {0, 1, 2},  {2, 1, -2}, {-2, 1, 2},  // file type: ascending, descending, ascending
      {2, 0, 1},    // another column always starts ascending
      {-2, 0, 1},
      {-1, 6, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextSortKey(c.old, c.column), c.expected) << "old " << c.old << ", column " << c.column;
  }
}

class ListSortTest : public ListTest {};

TEST_F(ListSortTest, ClicksSortByFileTypeBothWaysThenByExtension) {
  SetRows({{L".b", L"t2"}, {L".c", L"t1"}, {L".a", L"t3"}});
  // Key 1 means the extension column ascending, so the first click on column 1 gives 2.
  ctx.sortKey = 1;

  SortByColumn(ctx, 1);
  EXPECT_EQ(ctx.sortKey, 2);
  EXPECT_THAT(Column(1), ElementsAre(L"t1", L"t2", L"t3"));
  SortByColumn(ctx, 1);
  EXPECT_EQ(ctx.sortKey, -2);
  EXPECT_THAT(Column(1), ElementsAre(L"t3", L"t2", L"t1"));
  SortByColumn(ctx, 1);
  EXPECT_EQ(ctx.sortKey, 2);
  EXPECT_THAT(Column(1), ElementsAre(L"t1", L"t2", L"t3"));
  SortByColumn(ctx, 0);
  EXPECT_EQ(ctx.sortKey, 1);
  EXPECT_THAT(Column(0), ElementsAre(L".a", L".b", L".c"));
  // Each of the four sorts reports one RowsChanged.
  EXPECT_EQ(view.RowsChangedCalls(), 4);
}

TEST_F(ListSortTest, UserAndIconColumnsCompareAsTextAndEqualRowsKeepTheirOrder) {
  SetRows({{L".1", L"", L"", L"", L"", L"10", L"P PA"},
           {L".2", L"", L"", L"", L"", L"9", L"A"},
           {L".3", L"", L"", L"", L"", L"9", L"P"},
           {L".4", L"", L"", L"", L"", L"-1", L"A"},
           {L".5", L"", L"", L"", L"", L"10", L"P AP"}});

  ctx.sortKey = 0;
  SortByColumn(ctx, 6);
  EXPECT_THAT(Column(6), ElementsAre(L"A", L"A", L"P", L"P AP", L"P PA"));
  // ".2" and ".4" both hold "A" and keep their input order.
  EXPECT_THAT(Column(0), ElementsAre(L".2", L".4", L".3", L".5", L".1"));
  SortByColumn(ctx, 6);  // descending: the two "A" rows still keep their order
  // Descending keeps equal rows in input order rather than reversing them.
  EXPECT_THAT(Column(0), ElementsAre(L".1", L".5", L".3", L".2", L".4"));

  // The key was -7, so column 5 starts ascending as key 6. Compared as text, "-1" < "10" < "9".
  SortByColumn(ctx, 5);  // no number order: "10" before "9"
  EXPECT_THAT(Column(5), ElementsAre(L"-1", L"10", L"10", L"9", L"9"));
}

TEST_F(ListSortTest, ComparisonIsTheLocalesCaseSensitiveOne) {
  SetExtensions({L".B", L".b", L".a", L".A"});
  ctx.sortKey = 0;
  SortByColumn(ctx, 0);
  // Lowercase sorts before uppercase of the same letter, but "a" sorts before "B". That order is
  // not a plain code-unit order.
  EXPECT_THAT(Column(0), ElementsAre(L".a", L".A", L".b", L".B"));
}

TEST_F(ListSortTest, MarksSelectionAndFocusMoveWithTheirRows) {
  SetExtensions({L".c", L".a", L".b"});
  rows.Row(0).marked = true;
  rows.Row(1).selected = true;
  rows.SetFocus(2);

  ctx.sortKey = 0;
  SortByColumn(ctx, 0);
  ASSERT_THAT(Column(0), ElementsAre(L".a", L".b", L".c"));
  // The marked ".c" row moved from index 0 to 2. Selection and focus moved with their rows the
  // same way.
  EXPECT_THAT(Marked(), ElementsAre(2));
  EXPECT_THAT(Selected(), ElementsAre(0));
  EXPECT_EQ(rows.Focus(), 1);
}

TEST_F(ListSortTest, NoSortKeyLeavesTheOrder) {
  SetExtensions({L".c", L".a"});
  ctx.sortKey = 0;
  SortRows(ctx);
  EXPECT_THAT(Column(0), ElementsAre(L".c", L".a"));
  // Column 7 is out of range, so the key and the order are both left unchanged.
  SortByColumn(ctx, 7);  // not a column
  EXPECT_EQ(ctx.sortKey, 0);
  EXPECT_THAT(Column(0), ElementsAre(L".c", L".a"));
}

}  // namespace
}  // namespace tavrel::testing_list
