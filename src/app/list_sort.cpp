/*
 * Sorts rows by the signed key in ctx.sortKey. The key's magnitude is the column plus one, and its
 * sign gives the direction.
 */
#include "app/list_sort.h"

#include <cstdlib>

namespace tavrel {

int NextSortKey(int oldKey, int column) {
  const int key = column + 1;
  // Clicking column 2 gives key 3, clicking it again gives -3, and a third click gives 3 again,
  // because -3 is not equal to 3.
  return (oldKey == key) ? -key : key;
}

int CompareRows(const AssociationRow& a, const AssociationRow& b, int sortKey, const TextCompare& text) {
  const int column = std::abs(sortKey) - 1;
  const int result = text.Compare(a.Column(column), b.Column(column));
  return sortKey < 0 ? -result : result;
}

void SortRows(AppContext& ctx) {
  const int key = ctx.sortKey;
  if (key == 0 || std::abs(key) > kColumnCount) return;
  ctx.rows.SortStable([&](const AssociationRow& a, const AssociationRow& b) {
    return CompareRows(a, b, key, ctx.text) < 0;
  });
  ctx.view.RowsChanged();
}

void SortByColumn(AppContext& ctx, int column) {
  if (column < 0 || column >= kColumnCount) return;
  ctx.sortKey = NextSortKey(ctx.sortKey, column);
  SortRows(ctx);
}

}  // namespace tavrel
