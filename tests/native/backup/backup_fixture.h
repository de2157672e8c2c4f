#pragma once
// The memory platform with tvback.bat beside the executable, a recording backup dialog and
// helpers to add list rows.
#include <string>
#include <vector>

#include "backup/backup_dialog_state.h"
#include "support/test_platform.h"

namespace tavrel {

inline constexpr WindowHandle kBackupDialogWindow = 0x30030;
inline const std::wstring kBatchPath = L"C:\\Program Files\\Tavrel\\tvback.bat";
inline const std::wstring kBackupFolder = L"C:\\Users\\user\\Documents\\Tavrel";

class RecordingBackupDialog final : public BackupDialogView {
 public:
  void ShowStatus(std::wstring_view text) override { statuses.emplace_back(text); }
  void SetRunning(bool running) override { runningHistory.push_back(running); }

  std::wstring Status() const { return statuses.empty() ? std::wstring() : statuses.back(); }

  std::vector<std::wstring> statuses;
  std::vector<bool> runningHistory;
};

struct BackupFixture {
  BackupFixture() {
    t.system.AddFile(kBatchPath);
    state.window = kBackupDialogWindow;
    state.folder = t.settings.backupFolder;
  }

  // Appends a row; program empty makes it a row that is not valid for the backup.
  void AddRow(std::wstring ext, std::wstring type, std::wstring program, bool selected = false) {
    AssociationRow row;
    row.extension = std::move(ext);
    row.sub[kFileType] = std::move(type);
    row.sub[kProgram] = std::move(program);
    row.selected = selected;
    t.rows.Insert(-1, std::move(row));
  }

  std::vector<std::wstring> CommandLines() const {
    std::vector<std::wstring> lines;
    for (const ProcessLaunch& launch : t.system.ProcessLaunches()) lines.push_back(launch.commandLine);
    return lines;
  }

  TestPlatform t;
  BackupDialogState state;
  RecordingBackupDialog dialog;
};

}  // namespace tavrel
