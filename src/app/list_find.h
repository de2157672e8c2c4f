#pragma once
// The find bar's search: a substring in any column, downwards from the selection.
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace tavrel {

// Searches the rows after the first selected one (from the top when none is selected),
// each row's columns left to right, for a cell whose text with ASCII letters lower-cased
// contains needle. Clears the selection. Returns the row and puts the cell's text as shown
// into hit, or -1 when no row down to the last one matches; an empty needle matches
// nothing. needle is lower-cased already (AsciiLower of the find bar's text, so
// full-width letters compare exactly).
int FindNextRow(AppContext& ctx, std::wstring_view needle, std::wstring& hit);

// FindNextRow, then selects the found row and reports the cell, or reports that nothing
// was found. Returns the row or -1.
int FindAndSelect(AppContext& ctx, std::wstring_view needle);

}  // namespace tavrel
