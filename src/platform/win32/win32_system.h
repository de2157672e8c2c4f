/*
 * Declares the Windows implementation of the System port, covering files, environment, shell
 * resources, processes and the message pump. ExtractIcons gives each Icon this object as its
 * IconReleaser, and ReleaseIcon destroys the handle passed back.
 */
#pragma once
#include "platform/system.h"

namespace tavrel {

// The system port over kernel32, user32, shell32, shlwapi and version.dll. It also frees
// the icons it extracts, so it must outlive them.
class Win32System final : public System, public IconReleaser {
 public:
  bool FileExists(std::wstring_view path) override;
  bool DirectoryExists(std::wstring_view path) override;
  bool CreateDirectories(std::wstring_view path) override;
  bool DeleteFile(std::wstring_view path) override;
  bool WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override;
  // An empty optional means the file could not be opened or sized; a file that shrinks while read
  // comes back shorter.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) override;

  // Empty optional only for a variable that is not set; a set but empty one gives an empty string.
  std::optional<std::wstring> GetEnvironmentVariable(std::wstring_view name) override;
  std::wstring ExpandEnvironmentStrings(std::wstring_view text) override;

  std::wstring SpecialFolderPath(int csidl) override;
  std::wstring ExecutablePath() override;
  int GetSystemMetrics(int index) override;
  bool IsKeyDown(int virtualKey) override;

  ExtractedIcons ExtractIcons(std::wstring_view file, int index) override;
  std::optional<std::wstring> LoadIndirectString(std::wstring_view source) override;
  std::optional<std::wstring> FileDescription(std::wstring_view path) override;

  ShellExecuteResult ShellExecute(const ShellExecuteRequest& request) override;
  ProcessStartResult CreateProcess(std::wstring_view commandLine, const WindowPlacement& placement) override;
  void Sleep(std::uint32_t milliseconds) override;
  void ProcessMessages() override;
  std::wstring ErrorMessage(std::uint32_t code) override;

  void ReleaseIcon(std::uintptr_t handle) override;
};

}  // namespace tavrel
