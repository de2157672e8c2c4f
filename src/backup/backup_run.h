#pragma once
// The registry backup of list rows: one run of tvback.bat per row.
#include <string_view>

#include "app/app_context.h"
#include "backup/backup_dialog_state.h"

namespace tavrel {

// A row to back up: extension and program both present.
bool IsValidBackupRow(const AssociationRow& row);

// Backs up one row through tvback.bat with the keys of ext and type that exist. False when
// the backup folder cannot be made (folder box; the dialog then stays open), when a name or
// the folder cannot be passed to the batch file, or when the batch file does not start.
[[nodiscard]] bool BackupRow(AppContext& ctx, BackupDialogState& dialog, std::wstring_view ext,
                             std::wstring_view type);

// One run over the valid rows, or over the selected rows, in list order: each row's number,
// extension and file type on the dialog's status bar, then its backup. Stops at the first
// failure or at Cancel and reports the outcome on the main status bar.
void BackupValidRows(AppContext& ctx, BackupDialogState& dialog, BackupDialogView& view);
void BackupSelectedRows(AppContext& ctx, BackupDialogState& dialog, BackupDialogView& view);

}  // namespace tavrel
