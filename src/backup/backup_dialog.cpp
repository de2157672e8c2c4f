/*
 * Drives the backup dialog through its state struct. Preparing fills the folder and the row
 * counts, activation picks the selected-rows range, and browsing replaces the folder. OK runs the
 * backup between SetRunning(true) and SetRunning(false). Cancel only sets ctx.backupCancelled; the
 * running backup polls it while it processes window messages, so OK then ends with Cancel.
 */
#include "backup/backup_dialog.h"

#include <string>

#include "backup/backup_run.h"
#include "base/text.h"
#include "catalogue/definitions.h"

namespace tavrel {

void PrepareBackupDialog(AppContext& ctx, BackupDialogState& state, BackupDialogView& view) {
  view.ShowStatus(L"");
  if (ctx.settings.backupFolder.empty()) {
    // The default goes into the settings, so later opens start from it.
    ctx.settings.backupFolder = ctx.system.SpecialFolderPath(kCsidlPersonal) + L"\\" + std::wstring(kProductName);
  }
  state.folder = ctx.settings.backupFolder;
  state.stayOpen = false;
  CountBackupRows(ctx, state);
}

void CountBackupRows(const AppContext& ctx, BackupDialogState& state) {
  int valid = 0;
  int selected = 0;
  for (const AssociationRow& row : ctx.rows.Rows()) {
    if (IsValidBackupRow(row)) ++valid;
    if (row.selected) ++selected;
  }
  state.selectedRowCount = selected;
  state.rangeCaptions[kBackupAllValidRows] = L"全有効値 [" + ToWide(valid) + L"行] (&A)";
  state.rangeCaptions[kBackupSelectedRows] = L"選択行 [" + ToWide(selected) + L"行] (&S)";
  // OK would refuse the selected-rows range with no selected row, so the range falls back.
  if (selected == 0) state.range = kBackupAllValidRows;
}

void BackupDialogActivated(BackupDialogState& state) {
  if (state.selectedRowCount > 0) state.range = kBackupSelectedRows;
}

void BrowseBackupFolder(AppContext& ctx, BackupDialogState& state) {
  FolderBrowseSpec spec;
  spec.title = kBackupFolderBrowseTitle;
  if (!state.folder.empty() && ctx.system.DirectoryExists(state.folder)) spec.startFolder = state.folder;
  spec.newFolderButton = true;
  spec.owner = state.window;
  if (auto chosen = ctx.prompter.BrowseForFolder(spec)) state.folder = std::move(*chosen);
}

BackupDialogEnd BackupDialogOk(AppContext& ctx, BackupDialogState& state, BackupDialogView& view) {
  // Reset first: a backup step sets it when the folder cannot be made, which keeps the dialog
  // open.
  state.stayOpen = false;
  if (state.range == kBackupSelectedRows && state.selectedRowCount == 0) {
    view.ShowStatus(L"行が指定されていません．");
    return BackupDialogEnd::StayOpen;
  }
  // Cleared before the run, so an earlier Cancel does not stop this run at its first check.
  ctx.backupCancelled = false;
  view.SetRunning(true);
  ctx.settings.backupFolder = state.folder;
  if (state.range == kBackupSelectedRows) {
    BackupSelectedRows(ctx, state, view);
  } else {
    BackupValidRows(ctx, state, view);
  }
  view.SetRunning(false);
  if (ctx.backupCancelled) return BackupDialogEnd::Cancel;
  return state.stayOpen ? BackupDialogEnd::StayOpen : BackupDialogEnd::Ok;
}

void BackupDialogCancel(AppContext& ctx) { ctx.backupCancelled = true; }

}  // namespace tavrel
