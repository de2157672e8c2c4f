/*
 * Moves the type-to-jump column and returns the two header captions that change.
 */
#include "app/search_column.h"

#include "catalogue/association_list.h"
#include "catalogue/definitions.h"

namespace tavrel {

bool IsSearchableColumn(int column) { return column == 0 || column == 1 || column == 2 || column == 4; }

std::optional<SearchColumnMove> SetSearchColumn(AppContext& ctx, int column) {
  if (!IsSearchableColumn(column)) return std::nullopt;
  SearchColumnMove move;
  // The old caption is taken before searchColumn changes. When column is already the search
  // column, both entries name that same column.
  move.previous = {ctx.searchColumn, std::wstring(kColumnNames[static_cast<std::size_t>(ctx.searchColumn)])};
  ctx.searchColumn = column;
  move.current = {column, std::wstring(kSearchColumnMarker) + std::wstring(kColumnNames[static_cast<std::size_t>(column)])};
  return move;
}

}  // namespace tavrel
