#pragma once
// Sorting the main list by a column, ascending and descending in turn.
#include "app/app_context.h"
#include "catalogue/association_list.h"
#include "platform/text_compare.h"

namespace tavrel {

// The sort key after a click on column (0 = extension): column + 1, or its negative when
// the same column was already sorted ascending.
int NextSortKey(int oldKey, int column);

// Compares two rows for sortKey (column + 1, negative for descending) with the locale's
// case-sensitive comparison; every column, the icon text and user mark included, compares
// as text. sortKey must not be 0.
int CompareRows(const AssociationRow& a, const AssociationRow& b, int sortKey, const TextCompare& text);

// Sorts the list in place by ctx.sortKey (nothing when it is 0) and redraws it. The sort is
// stable: rows that compare equal keep their order.
void SortRows(AppContext& ctx);

// A click on a column header: the next sort key, then the sort.
void SortByColumn(AppContext& ctx, int column);

}  // namespace tavrel
