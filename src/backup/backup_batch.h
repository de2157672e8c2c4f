#pragma once
// The two backup batch files beside the executable, and the runner that starts one and
// waits for it while the windows stay responsive and Cancel can end the wait.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/app_context.h"

namespace tavrel {

enum class BackupBatch {
  Rows,             // tvback.bat: the registry keys of one list row into one .reg file
  ApplicationList,  // tvappbk.bat: the Applications keys of both hives
};

// How far apart the wait looks at the batch file, and the height of its console window.
inline constexpr std::uint32_t kBackupPollMs = 10;
inline constexpr int kBackupConsoleHeight = 100;

std::wstring_view BatchFileName(BackupBatch batch);

// The batch file's full path in double quotes, a blank and the arguments.
std::wstring BackupCommandLine(System& system, BackupBatch batch, std::wstring_view arguments);

// Starts the batch file with the arguments in a console window at the main window's left
// and top, 100 pixels high, and waits for it to end, polling every 10 ms, sleeping and
// processing window messages in between; ctx.backupCancelled ends the wait early and the
// batch file then goes on by itself. A batch file that cannot be started gets the
// start-failure box (owned by owner) and false; otherwise the result is true.
[[nodiscard]] bool RunBackupBatch(AppContext& ctx, BackupBatch batch, std::wstring_view arguments, WindowHandle owner);

// Creates the backup folder with its missing parents. When it is empty or cannot be made,
// shows the folder box (owned by owner) and gives false.
[[nodiscard]] bool MakeBackupFolder(AppContext& ctx, WindowHandle owner);

}  // namespace tavrel
