#pragma once
// Marks on list rows (the state image) and the jump to the next marked row.
#include <string>

#include "app/app_context.h"

namespace tavrel {

// The status text after marking: "2行のマークをオン、1行のマークをオフにしました．".
std::wstring MarkStatusText(int turnedOn, int turnedOff);

// Toggles the mark of every selected row and reports the counts on the status bar; with no
// row selected it asks for a selection instead.
void ToggleMarks(AppContext& ctx);

// Selects the next marked row after the first selected one, wrapping round so that the
// start row is looked at last, and reports its number. Returns the row, or -1 when no row
// is marked (the selection is then empty and the status unchanged).
int JumpToNextMark(AppContext& ctx);

}  // namespace tavrel
