#pragma once
// An image list that remembers what was put into it.
#include <cstdint>
#include <vector>

#include "platform/icon.h"

namespace tavrel {

class MemoryIconList final : public IconList {
 public:
  void Reset(int size) override;
  // Copies the handle's number, as an image list copies the picture; an empty icon, or
  // any icon after FailAdds(true), is refused with -1.
  int Add(const Icon& icon) override;
  int Count() const override { return static_cast<int>(images_.size()); }

  int Size() const { return size_; }
  // Every Reset's size, in order.
  const std::vector<int>& ResetSizes() const { return resetSizes_; }
  // The handles of the images now in the list, by index.
  const std::vector<std::uintptr_t>& Images() const { return images_; }
  // Every handle Add accepted since the list was made.
  const std::vector<std::uintptr_t>& AddedHandles() const { return added_; }
  void FailAdds(bool fail) { failAdds_ = fail; }

 private:
  int size_ = 0;
  std::vector<int> resetSizes_;
  std::vector<std::uintptr_t> images_;
  std::vector<std::uintptr_t> added_;
  bool failAdds_ = false;
};

}  // namespace tavrel
