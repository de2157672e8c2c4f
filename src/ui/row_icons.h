#pragma once
// imIcon: the row icons of the main list, an image list of small icons.
#include "platform/icon.h"
#include "platform/win32/win_api.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

class RowIcons final : public IconList {
 public:
  RowIcons();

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
