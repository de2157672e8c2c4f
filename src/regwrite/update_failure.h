#pragma once
// The box every registry writer shows when a change did not arrive.
#include <string_view>

#include "app/app_context.h"

namespace tavrel {

// Which hive the failed change was for: the machine hive after an import whose read-back
// check failed, the user hive after a failed direct write.
enum class UpdateHive { Machine = 0, User = 1 };

// "<HKLM\ or HKCU\><keyPath> 更新失敗." and the hint to check access rights, as a task-style
// warning box with OK and Help. keyPath is the path the caller used, without the hive.
void ReportUpdateFailure(AppContext& ctx, UpdateHive hive, std::wstring_view keyPath, WindowHandle owner);

}  // namespace tavrel
