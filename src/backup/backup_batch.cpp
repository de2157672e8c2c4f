/*
 * Builds the command line for a backup batch file in the executable's folder, starts the batch
 * file in a console window and waits for it, and makes the backup folder. Both failure paths show
 * a warning box tied to the registry help topic and report false. The wait keeps window messages
 * running, so a Cancel handler can set ctx.backupCancelled and end it.
 */
#include "backup/backup_batch.h"

#include "catalogue/definitions.h"

namespace tavrel {
namespace {

MessageBoxSpec BackupWarning(std::wstring text, WindowHandle owner) {
  return HelpBox(BoxIcon::Warning, std::move(text), kRegistryHelpContext, owner);
}

std::wstring ExecutableFolder(System& system) {
  std::wstring path = system.ExecutablePath();
  const auto slash = path.find_last_of(L"\\/");
  // With no slash or backslash the folder is empty and the batch file name is used bare; otherwise
  // the separator is kept, so C:\app\x.exe gives C:\app\.
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return path;
}

}  // namespace

std::wstring_view BatchFileName(BackupBatch batch) {
  return batch == BackupBatch::Rows ? L"tvback.bat" : L"tvappbk.bat";
}

std::wstring BackupCommandLine(System& system, BackupBatch batch, std::wstring_view arguments) {
  std::wstring line = L"\"";
  line.append(ExecutableFolder(system)).append(BatchFileName(batch)).append(L"\" ").append(arguments);
  return line;
}

bool RunBackupBatch(AppContext& ctx, BackupBatch batch, std::wstring_view arguments, WindowHandle owner) {
  const std::wstring commandLine = BackupCommandLine(ctx.system, batch, arguments);
  const ScreenPoint origin = ctx.view.WindowOrigin();
  const WindowPlacement placement{true, origin.x, origin.y, kBackupConsoleHeight};

  ProcessStartResult started = ctx.system.CreateProcess(commandLine, placement);
  if (!started.ok) {
    std::wstring text = ctx.system.ErrorMessage(started.error);
    text.append(L"\r\n").append(commandLine).append(L" バックアップ・コマンド起動失敗.");
    // Only OK and Help are offered, so the answer carries nothing.
    (void)ctx.prompter.Show(BackupWarning(std::move(text), owner));
    return false;
  }

  // Wait gives Timeout while the process still runs. After a cancel the loop leaves early and the
  // handle is closed without the process having ended.
  while (started.process.Wait(kBackupPollMs) == WaitResult::Timeout) {
    ctx.system.Sleep(kBackupPollMs);
    ctx.system.ProcessMessages();
    if (ctx.backupCancelled) break;
  }
  started.process.Close();
  return true;
}

bool MakeBackupFolder(AppContext& ctx, WindowHandle owner) {
  const std::wstring& folder = ctx.settings.backupFolder;
  if (!folder.empty() && ctx.system.CreateDirectories(folder)) return true;
  (void)ctx.prompter.Show(BackupWarning(folder + L" フォルダが作れません.", owner));
  return false;
}

}  // namespace tavrel
