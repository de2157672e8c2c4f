/*
 * Toggles the marks of the selected rows, and moves the selection to the next marked row. Both
 * report their result on the status bar and use the shared selection helpers.
 */
#include "app/list_marks.h"

#include <algorithm>

#include "app/list_selection.h"
#include "base/text.h"

namespace tavrel {

std::wstring MarkStatusText(int turnedOn, int turnedOff) {
  std::wstring text;
  // The separator appears only when both counts are non-zero. When both counts are zero, only the
  // closing phrase is returned.
  if (turnedOn > 0) {
    text += ToWide(turnedOn) + L"行のマークをオン";
    if (turnedOff > 0) text += L"、";
  }
  if (turnedOff > 0) text += ToWide(turnedOff) + L"行のマークをオフ";
  return text + L"にしました．";
}

void ToggleMarks(AppContext& ctx) {
  if (FirstSelected(ctx) < 0) {
    ctx.view.ShowStatus(L"マークする行を選択してください．");
    return;
  }
  int on = 0;
  int off = 0;
  for (int i = ctx.rows.NextSelected(0); i >= 0; i = ctx.rows.NextSelected(i + 1)) {
    AssociationRow& row = ctx.rows.Row(i);
    row.marked = !row.marked;
    // After the toggle, a set mark counts as turned on and a cleared mark counts as turned off.
    ++(row.marked ? on : off);
    ctx.view.RowChanged(i);
  }
  ctx.view.ShowStatus(MarkStatusText(on, off));
}

int JumpToNextMark(AppContext& ctx) {
  const int count = ctx.rows.Count();
  if (count == 0) return -1;
  const int start = std::max(FirstSelected(ctx), 0);
  ClearSelection(ctx);
  for (int step = 1; step <= count; ++step) {
    // step runs from 1 to count, so the start row is tried last: with 5 rows and start 3, the
    // order is 4, 0, 1, 2, 3.
    const int i = (start + step) % count;
    if (!ctx.rows.Row(i).marked) continue;
    SelectRow(ctx, i);
    ctx.view.ShowStatus(ToWide(i + 1) + L"行目を選択しました．");
    return i;
  }
  return -1;
}

}  // namespace tavrel
