/*
 * Tests SetSearchColumn and IsSearchableColumn. A move returns the previous and current header
 * captions: the previous one plain, the current one prefixed with ✦, so the caller can rewrite
 * both headers. Only columns 0, 1, 2 and 4 are accepted.
 */
#include "app/search_column.h"

#include <gtest/gtest.h>

#include "list_fixture.h"

namespace tavrel::testing_list {
namespace {

class SearchColumnTest : public ListTest {};

void ExpectHeader(const HeaderCaption& header, int column, std::wstring_view caption) {
  EXPECT_EQ(header.column, column);
  EXPECT_EQ(header.caption, caption);
}

TEST_F(SearchColumnTest, MovesTheMarkerBetweenHeaders) {
  // A fresh context searches column 0.
  ASSERT_EQ(ctx.searchColumn, 0);

  auto move = SetSearchColumn(ctx, 4);
  ASSERT_TRUE(move);
  ExpectHeader(move->previous, 0, L"拡張子");
  ExpectHeader(move->current, 4, L"✦実行アプリケーション");
  EXPECT_EQ(ctx.searchColumn, 4);

  move = SetSearchColumn(ctx, 1);
  ASSERT_TRUE(move);
  ExpectHeader(move->previous, 4, L"実行アプリケーション");
  ExpectHeader(move->current, 1, L"✦ファイルタイプ");

  // Choosing the same column gives the same header twice. Writing plain then marked leaves it
  // marked.
  move = SetSearchColumn(ctx, 1);  // the same column again: plain first, then marked
  ASSERT_TRUE(move);
  ExpectHeader(move->previous, 1, L"ファイルタイプ");
  ExpectHeader(move->current, 1, L"✦ファイルタイプ");

  move = SetSearchColumn(ctx, 2);
  ASSERT_TRUE(move);
  ExpectHeader(move->current, 2, L"✦ファイルの種類");
}

TEST_F(SearchColumnTest, ActionIconAndUserColumnsAreNotSearched) {
  ctx.searchColumn = 2;
  // Out-of-range -1 and 7 are refused like the unsearchable columns, and searchColumn keeps 2.
  for (int column : {3, 5, 6, -1, 7}) {
    EXPECT_FALSE(SetSearchColumn(ctx, column)) << column;
    EXPECT_FALSE(IsSearchableColumn(column)) << column;
  }
  EXPECT_EQ(ctx.searchColumn, 2);
}

}  // namespace
}  // namespace tavrel::testing_list
