#pragma once
// Owners of the user32 handles the windows keep beyond one message: menus, accelerator
// tables and loaded modules (the other kinds are in platform/win32/handles.h).
#include "platform/win32/handles.h"

namespace tavrel::ui {

namespace traits {
// A menu attached to a window with SetMenu is destroyed with the window: only menus that
// no window holds are owned through this.
struct Menu {
  using type = HMENU;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DestroyMenu(h); }
};
struct Accelerators {
  using type = HACCEL;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DestroyAcceleratorTable(h); }
};
struct Module {
  using type = HMODULE;
  static type Invalid() { return nullptr; }
  static void Close(type h) { FreeLibrary(h); }
};
struct Brush {
  using type = HBRUSH;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DeleteObject(h); }
};
struct Bitmap {
  using type = HBITMAP;
  static type Invalid() { return nullptr; }
  static void Close(type h) { DeleteObject(h); }
};
}  // namespace traits

using UniqueMenu = win32::UniqueResource<traits::Menu>;
using UniqueAccelerators = win32::UniqueResource<traits::Accelerators>;
using UniqueModule = win32::UniqueResource<traits::Module>;
using UniqueBrush = win32::UniqueResource<traits::Brush>;
using UniqueBitmap = win32::UniqueResource<traits::Bitmap>;
using win32::UniqueHFont;
using win32::UniqueImageList;

}  // namespace tavrel::ui
