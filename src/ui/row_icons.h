#pragma once
// imIcon: the row icons of the main list, an image list of small icons.
#include "platform/icon.h"
#include "platform/win32/win_api.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

// The image list is made by the first Reset, once common controls are initialised.
class RowIcons final : public IconList {
 public:
  void Reset(int size) override;
  int Add(const Icon& icon) override;
  int Count() const override;

  HIMAGELIST Handle() const { return list_.get(); }
  int Size() const { return size_; }

 private:
  UniqueImageList list_;
  int size_ = 16;
};

}  // namespace tavrel::ui
