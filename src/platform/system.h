#pragma once
// Files, environment, shell and processes: everything the logic asks of Windows besides
// the registry. Win32System (win32/) calls the real API; MemorySystem (memory/) simulates
// it for the tests, with simulated time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/icon.h"
#include "platform/prompter.h"

namespace tavrel {

// CSIDL and system-metric numbers as Windows numbers them.
inline constexpr int kCsidlPersonal = 5;  // CSIDL_PERSONAL, the documents folder
inline constexpr int kSmCxScreen = 0;     // SM_CXSCREEN
inline constexpr int kSmCyScreen = 1;     // SM_CYSCREEN
inline constexpr int kSmCxSmIcon = 49;    // SM_CXSMICON
inline constexpr int kVkControl = 0x11;   // VK_CONTROL

enum class WaitResult { Ended, Timeout, Failed };

// What an implementation provides for one started process.
class ProcessHandle {
 public:
  virtual ~ProcessHandle() = default;  // closes the handles; the process goes on running
  virtual WaitResult Wait(std::uint32_t milliseconds) = 0;
};

// Move-only owner of a started process's handles; an empty one is "no process handle".
class Process {
 public:
  Process() = default;
  explicit Process(std::unique_ptr<ProcessHandle> handle) : handle_(std::move(handle)) {}
  Process(Process&&) noexcept = default;
  Process& operator=(Process&&) noexcept = default;

  explicit operator bool() const { return handle_ != nullptr; }
  // Without a handle the wait ends at once as Failed.
  WaitResult Wait(std::uint32_t milliseconds) {
    return handle_ ? handle_->Wait(milliseconds) : WaitResult::Failed;
  }
  void Close() { handle_.reset(); }

 private:
  std::unique_ptr<ProcessHandle> handle_;
};

// ShellExecuteExW's inputs that the program sets.
struct ShellExecuteRequest {
  std::uint32_t mask = 0;
  WindowHandle owner = 0;
  std::wstring verb;
  std::wstring file;
  std::wstring parameters;
  int show = 1;  // SW_SHOWNORMAL
};

struct ShellExecuteResult {
  bool ok = false;                // ShellExecuteExW's return value
  std::intptr_t instApp = 0;      // hInstApp: > 32 on success, the error code otherwise
  Process process;                // hProcess when SEE_MASK_NOCLOSEPROCESS gave one
};

// Where CreateProcessW puts the new console window (STARTUPINFO position and height).
struct WindowPlacement {
  bool use = false;
  int left = 0;
  int top = 0;
  int height = 0;
};

struct ProcessStartResult {
  bool ok = false;
  std::uint32_t error = 0;  // GetLastError when the start failed
  Process process;
};

struct ExtractedIcons {
  int count = 0;  // ExtractIconExW's return value
  Icon large;
  Icon small;
};

class System {
 public:
  virtual ~System() = default;

  // Files and folders. Paths are Windows paths with backslashes.
  virtual bool FileExists(std::wstring_view path) = 0;       // a file, not a folder
  virtual bool DirectoryExists(std::wstring_view path) = 0;
  virtual bool CreateDirectories(std::wstring_view path) = 0;  // with missing parents
  virtual bool DeleteFile(std::wstring_view path) = 0;
  virtual bool WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) = 0;
  virtual std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) = 0;

  // Environment. A missing variable gives nothing; expansion never truncates.
  virtual std::optional<std::wstring> GetEnvironmentVariable(std::wstring_view name) = 0;
  virtual std::wstring ExpandEnvironmentStrings(std::wstring_view text) = 0;

  virtual std::wstring SpecialFolderPath(int csidl) = 0;  // empty when unknown
  virtual std::wstring ExecutablePath() = 0;
  virtual int GetSystemMetrics(int index) = 0;
  virtual bool IsKeyDown(int virtualKey) = 0;  // GetAsyncKeyState's "down now" bit

  // Shell resources.
  virtual ExtractedIcons ExtractIcons(std::wstring_view file, int index) = 0;
  virtual std::optional<std::wstring> LoadIndirectString(std::wstring_view source) = 0;
  // The FileDescription text of the file's version resource (first translation).
  virtual std::optional<std::wstring> FileDescription(std::wstring_view path) = 0;

  // Processes.
  virtual ShellExecuteResult ShellExecute(const ShellExecuteRequest& request) = 0;
  virtual ProcessStartResult CreateProcess(std::wstring_view commandLine, const WindowPlacement& placement) = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Lets the application handle its pending window messages, so windows repaint and
  // buttons (Cancel) work during a long wait.
  virtual void ProcessMessages() = 0;
  // The system's message text for an error number (FormatMessage), without a trailing
  // line break.
  virtual std::wstring ErrorMessage(std::uint32_t code) = 0;
};

}  // namespace tavrel
