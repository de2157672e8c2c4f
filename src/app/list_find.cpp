/*
 * Runs the find bar's search over the row model. FindNextRow scans downward from the row after the
 * first selection and reports the matching cell. FindAndSelect turns that result into a selection
 * and a status message.
 */
#include "app/list_find.h"

#include "app/list_selection.h"
#include "base/text.h"

namespace tavrel {

int FindNextRow(AppContext& ctx, std::wstring_view needle, std::wstring& hit) {
  hit.clear();
  const int start = FirstSelected(ctx) + 1;  // 0 when nothing is selected
  // The selection is cleared before the needle is checked, so even an empty search leaves no row
  // selected.
  ClearSelection(ctx);
  if (needle.empty()) return -1;
  for (int i = start; i < ctx.rows.Count(); ++i) {
    const AssociationRow& row = ctx.rows.Row(i);
    for (int column = 0; column < kColumnCount; ++column) {
      const std::wstring& cell = row.Column(column);
      if (AsciiLower(cell).find(needle) != std::wstring::npos) {
        hit = cell;
        return i;
      }
    }
  }
  return -1;
}

int FindAndSelect(AppContext& ctx, std::wstring_view needle) {
  std::wstring hit;
  const int found = FindNextRow(ctx, needle, hit);
  if (found < 0) {
    ctx.view.ShowStatus(L"見つかりません．");
    return -1;
  }
  SelectRow(ctx, found);
  ctx.view.ShowStatus(hit + L" が見つかりました．");
  return found;
}

}  // namespace tavrel
