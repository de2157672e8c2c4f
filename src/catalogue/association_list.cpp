/*
 * Keeps the main list's rows in a vector with a single focus index. Insert, Remove, Clear and
 * SortStable keep that index on the same row, or set it to -1 once the row is gone. Selection is a
 * flag on each row, so it travels with its row without extra bookkeeping.
 */
#include "catalogue/association_list.h"

#include <algorithm>

namespace tavrel {

int AssociationList::Insert(int index, AssociationRow row) {
  // Any index outside 0..Count() appends: with 3 rows, Insert(7, r) places r at 3.
  if (index < 0 || index > Count()) index = Count();
  rows_.insert(rows_.begin() + index, std::move(row));
  // A focus at or after the insertion point moves down one; with focus 2, inserting at 2 makes it
  // 3.
  if (focus_ >= index) ++focus_;
  return index;
}

void AssociationList::Remove(int index) {
  rows_.erase(rows_.begin() + index);
  // Removing the focused row clears the focus; a focus after it moves up one.
  if (focus_ == index) {
    focus_ = -1;
  } else if (focus_ > index) {
    --focus_;
  }
}

void AssociationList::Clear() {
  rows_.clear();
  focus_ = -1;
}

int AssociationList::SelectedCount() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const AssociationRow& r) { return r.selected; }));
}

int AssociationList::NextSelected(int start) const {
  for (int i = std::max(start, 0); i < Count(); ++i) {
    if (rows_[static_cast<std::size_t>(i)].selected) return i;
  }
  return -1;
}

void AssociationList::ClearSelection() {
  for (auto& r : rows_) r.selected = false;
}

void AssociationList::SortStable(const std::function<bool(const AssociationRow&, const AssociationRow&)>& less) {
  // Sorting indices instead of rows lets the loop below see where the old focus went: order[i] is
  // the old index of the row that ends at i.
  std::vector<int> order(rows_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return less(rows_[static_cast<std::size_t>(a)], rows_[static_cast<std::size_t>(b)]);
  });
  std::vector<AssociationRow> sorted;
  sorted.reserve(rows_.size());
  int newFocus = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == focus_) newFocus = static_cast<int>(i);
    sorted.push_back(std::move(rows_[static_cast<std::size_t>(order[i])]));
  }
  rows_ = std::move(sorted);
  focus_ = newFocus;
}

int InsertRow(AssociationList& rows, int index, int image, RowTexts texts) {
  AssociationRow row;
  row.extension = std::move(texts.extension);
  // Each named text goes to its SubItem slot, so the columns keep RowTexts order.
  row.sub[kFileType] = std::move(texts.fileType);
  row.sub[kDescription] = std::move(texts.description);
  row.sub[kAction] = std::move(texts.action);
  row.sub[kProgram] = std::move(texts.program);
  row.sub[kIcon] = std::move(texts.icon);
  row.sub[kUser] = std::move(texts.user);
  row.image = image;
  return rows.Insert(index, std::move(row));
}

}  // namespace tavrel
