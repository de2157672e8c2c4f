#pragma once
// The program's settings in the registry: the key HKEY_CURRENT_USER\Software\Vesk\Tavrel
// with the values Version, Setsw, BackDir, Winpos and Clmwid. They are read once when the
// main window is created and written once when it closes.
#include <string>

#include "app/app_context.h"
#include "app/window_state.h"
#include "platform/registry.h"

namespace tavrel {

// Below this a stored column width is taken as lost.
inline constexpr int kMinimumColumnWidth = 20;

// Fills ctx.settings and window from the settings key, creating the key on a first run.
// window comes in at its designed position; the list's column count is
// window.columnWidths.size(). A value that cannot be read ends the reading there, without
// a message. Give the window back its rectangle and column widths afterwards.
void LoadSettings(AppContext& ctx, MainWindowState& window);

// Writes the settings and window into the settings key; writes nothing when the key is
// gone (the settings were erased). The rectangle is kept from an earlier save while the
// window is maximised or minimised. A failed write stops the writing and is shown in an
// error box; its status is returned.
RegStatus SaveSettings(AppContext& ctx, const MainWindowState& window);

enum class EraseOutcome {
  Declined,  // the user said no; nothing changed
  Erased,    // the key is gone: close the main window
  Failed,    // the key could not be deleted; an error box told the user
};

// The uninstall command: asks, then deletes the settings key. The closing save that
// follows finds no key, so the next start is a first run.
[[nodiscard]] EraseOutcome EraseSettings(AppContext& ctx);

// The documents folder + "\Tavrel": where backups and registry scripts go by default.
std::wstring DefaultBackupFolder(System& system);

}  // namespace tavrel
