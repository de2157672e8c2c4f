#pragma once
#include "base/canvas.h"
#include "ui/ui_handles.h"

namespace tavrel::ui {

// A 32-bit top-down DIB section with premultiplied alpha, as image lists and menus take it.
UniqueBitmap CreatePictureBitmap(const Picture& picture);

}  // namespace tavrel::ui
