#include "ui/row_icons.h"

#include "platform/win32/win_api.h"

#include <commctrl.h>

namespace tavrel::ui {
namespace {

HIMAGELIST CreateIconList(int size) { return ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 64, 256); }

}  // namespace

void RowIcons::Reset(int size) {
  size_ = size > 0 ? size : 16;
  // Once made, the list keeps its handle, which the list view holds: resizing also
  // empties it.
  if (list_) {
    ImageList_SetIconSize(list_.get(), size_, size_);
    ImageList_RemoveAll(list_.get());
  } else {
    list_.reset(CreateIconList(size_));
  }
}

int RowIcons::Add(const Icon& icon) {
  if (!list_ || !icon) return -1;
  return ImageList_ReplaceIcon(list_.get(), -1, reinterpret_cast<HICON>(icon.get()));
}

int RowIcons::Count() const { return list_ ? ImageList_GetImageCount(list_.get()) : 0; }

}  // namespace tavrel::ui
