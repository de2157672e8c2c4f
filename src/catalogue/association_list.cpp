#include "catalogue/association_list.h"

#include <algorithm>

namespace tavrel {

int AssociationList::Insert(int index, AssociationRow row) {
  if (index < 0 || index > Count()) index = Count();
  rows_.insert(rows_.begin() + index, std::move(row));
  if (focus_ >= index) ++focus_;
  return index;
}

void AssociationList::Remove(int index) {
  rows_.erase(rows_.begin() + index);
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

}  // namespace tavrel
