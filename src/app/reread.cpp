/*
 * Copies the re-read dialog's two choices between Settings and the dialog; applying them reloads
 * the registry.
 */
#include "app/reread.h"

#include "catalogue/reload.h"

namespace tavrel {

RereadChoice RereadChoiceOf(const Settings& settings) { return {settings.showIcons, settings.readScope}; }

void ApplyRereadChoice(AppContext& ctx, const RereadChoice& choice) {
  ctx.settings.showIcons = choice.showIcons;
  ctx.settings.readScope = choice.readScope;
  ReloadRegistry(ctx);
}

}  // namespace tavrel
