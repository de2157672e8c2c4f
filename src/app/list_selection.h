#pragma once
// Selection helpers every list command shares. They change the row model and tell the
// main view which rows to redraw.
#include "app/app_context.h"

namespace tavrel {

// Selects and focuses the row and scrolls it wholly into view. Other selected rows stay
// selected; callers that want a single selection clear it first. index must be valid.
void SelectRow(AppContext& ctx, int index);

// Deselects every row.
void ClearSelection(AppContext& ctx);

// Deselects one row (nothing when it is not selected).
void DeselectRow(AppContext& ctx, int index);

// The first selected row, or -1.
int FirstSelected(const AppContext& ctx);

}  // namespace tavrel
