#pragma once
// The handlers of the backup dialog fBkreg, on its state; the Win32 dialog moves the state
// to and from its controls around each call.
#include "app/app_context.h"
#include "backup/backup_dialog_state.h"

namespace tavrel {

// The folder browser's title.
inline constexpr std::wstring_view kBackupFolderBrowseTitle = L"バックアップ用フォルダの選択";

// Before the dialog is shown: clears its status bar, defaults the backup folder to the
// documents folder + "\Tavrel" when it is empty, puts the folder into edPath and counts
// the rows (CountBackupRows).
void PrepareBackupDialog(AppContext& ctx, BackupDialogState& state, BackupDialogView& view);

// Counts the valid and the selected rows, keeps the selected count and rewrites both range
// captions with the counts ("全有効値 [125行] (&A)"); with no selected row the range goes
// back to all valid rows.
void CountBackupRows(const AppContext& ctx, BackupDialogState& state);

// FormActivate: with selected rows the range starts on them.
void BackupDialogActivated(BackupDialogState& state);

// btRefClick: the folder browser, starting at edPath's folder when it exists; a chosen
// folder replaces edPath.
void BrowseBackupFolder(AppContext& ctx, BackupDialogState& state);

// btOkClick: refuses the selected-rows range without selected rows, otherwise takes the
// folder from edPath into the settings and runs the backup of the chosen range.
BackupDialogEnd BackupDialogOk(AppContext& ctx, BackupDialogState& state, BackupDialogView& view);

// btCanClick: stops a running backup; the dialog closes with Cancel.
void BackupDialogCancel(AppContext& ctx);

}  // namespace tavrel
