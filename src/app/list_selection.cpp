#include "app/list_selection.h"

namespace tavrel {

void SelectRow(AppContext& ctx, int index) {
  const int oldFocus = ctx.rows.Focus();
  ctx.rows.Row(index).selected = true;
  ctx.rows.SetFocus(index);
  if (oldFocus >= 0 && oldFocus != index && oldFocus < ctx.rows.Count()) ctx.view.RowChanged(oldFocus);
  ctx.view.RowChanged(index);
  ctx.view.EnsureVisible(index);
}

void ClearSelection(AppContext& ctx) {
  // Only the rows that change are redrawn: the list may hold tens of thousands.
  for (int i = ctx.rows.NextSelected(0); i >= 0; i = ctx.rows.NextSelected(i + 1)) DeselectRow(ctx, i);
}

void DeselectRow(AppContext& ctx, int index) {
  AssociationRow& row = ctx.rows.Row(index);
  if (!row.selected) return;
  row.selected = false;
  ctx.view.RowChanged(index);
}

int FirstSelected(const AppContext& ctx) { return ctx.rows.NextSelected(0); }

}  // namespace tavrel
