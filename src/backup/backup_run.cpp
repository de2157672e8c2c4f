#include "backup/backup_run.h"

#include <string>
#include <vector>

#include "backup/backup_batch.h"
#include "backup/backup_names.h"
#include "base/text.h"

namespace tavrel {
namespace {

bool IsSelectedRow(const AssociationRow& row) { return row.selected; }

void BackupRows(AppContext& ctx, BackupDialogState& dialog, BackupDialogView& view,
                bool (*qualifies)(const AssociationRow&)) {
  int count = 0;
  bool ok = false;
  // By index: the rows are read afresh after every wait, which lets window messages run.
  for (int i = 0; i < ctx.rows.Count(); ++i) {
    if (!qualifies(ctx.rows.Row(i))) continue;
    const std::wstring ext = ctx.rows.Row(i).extension;
    const std::wstring type = ctx.rows.Row(i).FileType();
    ++count;
    view.ShowStatus(ToWide(count) + L" " + ext + L":" + type);
    ctx.system.ProcessMessages();
    // A Cancel pressed while the status was painted starts no further row.
    if (ctx.backupCancelled) break;
    ok = BackupRow(ctx, dialog, ext, type);
    if (!ok || ctx.backupCancelled) break;
  }
  if (ctx.backupCancelled) {
    ctx.view.ShowStatus(L"レジストリのバックアップ中断.");
  } else if (ok) {
    ctx.view.ShowStatus(L"レジストリのバックアップ完了.");
  } else {
    ctx.view.ShowStatus(L"レジストリのバックアップ失敗.");
  }
}

}  // namespace

bool IsValidBackupRow(const AssociationRow& row) { return !row.extension.empty() && !row.Program().empty(); }

bool BackupRow(AppContext& ctx, BackupDialogState& dialog, std::wstring_view ext, std::wstring_view type) {
  if (!MakeBackupFolder(ctx, dialog.window)) {
    dialog.stayOpen = true;
    return false;
  }
  // The names and the folder travel on cmd.exe's command line; a text that cmd would change
  // or split cannot be passed, and the file name must name a file inside the folder.
  const std::wstring folder = WithoutTrailingDelimiter(ctx.settings.backupFolder);
  const std::wstring file = BackupFileName(ext, type);
  if (!CanPassToBatch(ext) || !CanPassToBatch(type) || !CanPassToBatch(folder)) return false;
  if (file.find_first_of(L"\\/") != std::wstring::npos) return false;

  std::vector<std::wstring> arguments{folder, file};
  for (std::wstring& key : BackupKeyPaths(ctx.registry, ext, type)) arguments.push_back(std::move(key));
  return RunBackupBatch(ctx, BackupBatch::Rows, QuoteArguments(arguments), dialog.window);
}

void BackupValidRows(AppContext& ctx, BackupDialogState& dialog, BackupDialogView& view) {
  BackupRows(ctx, dialog, view, IsValidBackupRow);
}

void BackupSelectedRows(AppContext& ctx, BackupDialogState& dialog, BackupDialogView& view) {
  BackupRows(ctx, dialog, view, IsSelectedRow);
}

}  // namespace tavrel
