/*
 * Records every Reset size, the handles now in the list and every handle ever accepted, so tests
 * can check what was loaded.
 */
#include "platform/memory/memory_icon_list.h"

namespace tavrel {

void MemoryIconList::Reset(int size) {
  size_ = size;
  resetSizes_.push_back(size);
  images_.clear();
}

int MemoryIconList::Add(const Icon& icon) {
  if (!icon || failAdds_) return -1;
  images_.push_back(icon.get());
  added_.push_back(icon.get());
  return static_cast<int>(images_.size()) - 1;
}

}  // namespace tavrel
