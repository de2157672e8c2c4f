/*
 * Fills the description of the help menu's version box and returns it for the caller to show; the
 * version line is the program's version constant after a fixed indent.
 */
#include "app/version_box.h"

#include "catalogue/definitions.h"

namespace tavrel {

MessageBoxSpec VersionBox(WindowHandle owner) {
  MessageBoxSpec box;
  box.style = BoxStyle::Task;
  box.icon = BoxIcon::Information;
  box.caption = L"拡張子関連付け管理ツール  Tavrel";
  box.text = L"    Version " + std::wstring(kProgramVersion);
  box.buttons = {BoxButton::Ok};
  box.defaultButton = BoxButton::Ok;
  box.helpContext = 0;
  box.owner = owner;
  return box;
}

}  // namespace tavrel
