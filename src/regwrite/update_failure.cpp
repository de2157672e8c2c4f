#include "regwrite/update_failure.h"

#include <string>

#include "catalogue/definitions.h"

namespace tavrel {

void ReportUpdateFailure(AppContext& ctx, UpdateHive hive, std::wstring_view keyPath, WindowHandle owner) {
  const std::wstring_view prefix = hive == UpdateHive::Machine ? L"HKLM\\" : L"HKCU\\";
  MessageBoxSpec box =
      HelpBox(BoxIcon::Warning, std::wstring(prefix).append(keyPath).append(L" 更新失敗.\r\nアクセス権を確認してください."),
              kRegistryHelpContext, owner);
  box.style = BoxStyle::Task;
  box.heading = L"レジストリの更新";
  // Only OK and Help are offered, so the answer carries nothing.
  (void)ctx.prompter.Show(box);
}

}  // namespace tavrel
