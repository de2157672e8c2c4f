#pragma once
// Imports a registry script into the machine hive: saves it as tmp.reg in the backup
// folder and has regedit.exe import it, started with the "runas" verb so that Windows asks
// for elevation.
#include "app/app_context.h"
#include "regwrite/reg_script.h"

namespace tavrel {

// ShellExecuteExW mask: SEE_MASK_UNICODE | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC |
// SEE_MASK_NOCLOSEPROCESS.
inline constexpr std::uint32_t kRegeditLaunchMask = 0x4540;

// True when regedit.exe was started. That does not say the import took effect: regedit
// imports silently, so the caller reads the machine hive back and, on a mismatch, calls
// ReportUpdateFailure. False after a box that told the user why (a script with unsafe
// text, a backup folder that cannot be made or written, regedit not started or the
// elevation declined). owner is the window that runs the operation; Windows puts the
// elevation prompt over it. Waits at most about ten seconds for regedit.exe and keeps the
// windows responsive meanwhile.
[[nodiscard]] bool ImportRegScript(AppContext& ctx, const RegScript& script, WindowHandle owner);

}  // namespace tavrel
