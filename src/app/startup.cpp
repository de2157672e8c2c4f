#include "app/startup.h"

#include "catalogue/program_path.h"
#include "catalogue/reload.h"

namespace tavrel {

std::wstring HelpFileFor(std::wstring_view executablePath) {
  const std::size_t nameStart = executablePath.find_last_of(L"\\/:");
  const std::size_t dot = executablePath.rfind(L'.');
  const bool hasExtension = dot != std::wstring_view::npos && (nameStart == std::wstring_view::npos || dot > nameStart);
  std::wstring path(executablePath.substr(0, hasExtension ? dot : executablePath.size()));
  return path + L".chm";
}

void RunWakeSequence(AppContext& ctx) {
  BuildPathDirectories(ctx);
  ReloadRegistry(ctx);
  ctx.view.FocusList();
  if (ctx.rows.Empty()) return;
  // Row 0 is at the top after the scan already; selecting it must not scroll.
  ctx.rows.Row(0).selected = true;
  ctx.rows.SetFocus(0);
  ctx.view.RowChanged(0);
}

}  // namespace tavrel
