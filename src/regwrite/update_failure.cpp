#include "regwrite/update_failure.h"

#include <string>

namespace tavrel {

void ReportUpdateFailure(AppContext& ctx, UpdateHive hive, std::wstring_view keyPath, WindowHandle owner) {
  const std::wstring_view prefix = hive == UpdateHive::Machine ? L"HKLM\\" : L"HKCU\\";
  MessageBoxSpec box;
  box.style = BoxStyle::Task;
  box.icon = BoxIcon::Warning;
  box.heading = L"レジストリの更新";
  box.text = std::wstring(prefix).append(keyPath).append(L" 更新失敗.\r\nアクセス権を確認してください.");
  box.buttons = {BoxButton::Ok, BoxButton::Help};
  box.defaultButton = BoxButton::Ok;
  box.helpContext = kRegistryUpdateHelpContext;
  box.owner = owner;
  // Only OK and Help are offered, so the answer carries nothing.
  (void)ctx.prompter.Show(box);
}

}  // namespace tavrel
