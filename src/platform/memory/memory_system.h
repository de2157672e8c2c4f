#pragma once
// Windows besides the registry, in memory, for the tests: files with injectable faults,
// the environment, shell resources, and simulated processes on a simulated clock. Nothing
// here sleeps or blocks in real time.
//
// Defaults: the documents folder C:\Users\user\Documents; the executable
// C:\Program Files\Tavrel\tavrel.exe (present as a file); a 1920 x 1080 screen with
// 16-pixel small icons; SystemRoot and windir C:\Windows, SystemDrive C:, ProgramFiles
// C:\Program Files, USERPROFILE C:\Users\user, Path C:\Windows\system32;C:\Windows.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/icon.h"
#include "platform/memory/memory_environment.h"
#include "platform/memory/memory_files.h"
#include "platform/memory/regedit_simulator.h"
#include "platform/memory/simulated_clock.h"
#include "platform/registry.h"
#include "platform/system.h"

namespace tavrel {

inline constexpr std::uint32_t kSeeMaskNoCloseProcess = 0x40;  // SEE_MASK_NOCLOSEPROCESS
inline constexpr std::intptr_t kShellExecuteSuccess = 42;     // hInstApp of a started program

// One ExtractIcons call.
struct IconExtraction {
  std::wstring file;
  int index = 0;
  int count = 0;  // what the call returned
};

// One regedit.exe started through ShellExecute with the "runas" verb.
struct RegeditRun {
  std::wstring parameters;
  RegeditCommandLine commandLine;
  bool refused = false;                 // an unknown switch or no "/s": nothing imported
  std::vector<RegeditImport> imports;   // filled when the process ends
  bool ended = false;
};

// How the next CreateProcess call turns out.
struct ProcessPlan {
  std::uint32_t startError = 0;      // non-zero: the start fails with this GetLastError
  std::uint32_t durationMs = 0;      // how long the process runs in simulated time
  std::function<void()> onStart;     // runs when the process starts (e.g. to write files)
};

// One CreateProcess call.
struct ProcessLaunch {
  std::wstring commandLine;
  WindowPlacement placement;
  bool started = false;
  std::uint32_t error = 0;
  std::uint64_t startMs = 0;
};

class MemorySystem final : public System, public IconReleaser {
 public:
  MemorySystem();
  ~MemorySystem() override;
  MemorySystem(const MemorySystem&) = delete;
  MemorySystem& operator=(const MemorySystem&) = delete;

  // --- System
  bool FileExists(std::wstring_view path) override;
  bool DirectoryExists(std::wstring_view path) override;
  bool CreateDirectories(std::wstring_view path) override;
  bool DeleteFile(std::wstring_view path) override;
  bool WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::vector<std::uint8_t>> ReadFile(std::wstring_view path) override;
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

  // --- IconReleaser
  void ReleaseIcon(std::uintptr_t handle) override;

  // --- Files (see MemoryFiles for the rules and faults)
  MemoryFiles& Files() { return files_; }
  const MemoryFiles& Files() const { return files_; }
  // Puts a file (and its folders) there, whatever faults are set.
  void AddFile(std::wstring_view path, std::vector<std::uint8_t> bytes = {}) { files_.PutFile(path, std::move(bytes)); }
  void AddDirectory(std::wstring_view path) { files_.PutDirectory(path); }
  void FailCreateDirectory(std::wstring_view path) { files_.FailCreateDirectory(path); }
  void FailWrite(std::wstring_view path) { files_.FailWrite(path); }
  void FailDelete(std::wstring_view path) { files_.FailDelete(path); }
  // How often the logic asked FileExists.
  int FileExistsCalls() const { return fileExistsCalls_; }

  // --- Environment and system values
  MemoryEnvironment& Environment() { return environment_; }
  void SetEnvironmentVariable(std::wstring_view name, std::wstring_view value) { environment_.Set(name, value); }
  void RemoveEnvironmentVariable(std::wstring_view name) { environment_.Remove(name); }
  void SetSpecialFolder(int csidl, std::wstring_view path) { specialFolders_[csidl] = path; }
  void SetExecutablePath(std::wstring_view path) { executablePath_ = path; }
  void SetSystemMetric(int index, int value) { metrics_[index] = value; }
  void SetKeyDown(int virtualKey, bool down);

  // --- Shell resources
  // ExtractIcons of (file, index) returns count, with a large and a small icon when count
  // is positive. Adds the file too (empty) when it is missing; a file that does not
  // exist gives no icons.
  void AddIcon(std::wstring_view file, int index, int count = 1);
  // Icons handed out and not yet released; 0 after a run means nothing leaked.
  int LiveIconCount() const { return static_cast<int>(liveIcons_.size()); }
  // Releases of handles that were not live (double frees); should stay 0.
  int BadIconReleases() const { return badIconReleases_; }
  const std::vector<IconExtraction>& ExtractCalls() const { return extractCalls_; }
  void SetIndirectString(std::wstring_view source, std::wstring_view text) { indirect_[std::wstring(source)] = text; }
  void SetFileDescription(std::wstring_view path, std::wstring_view text);

  // --- Simulated time
  std::uint64_t NowMs() const { return clock_->Now(); }
  // Lets simulated time pass, ending processes whose time has come.
  void AdvanceMs(std::uint64_t milliseconds) { clock_->Advance(milliseconds); }
  int SleepCalls() const { return sleepCalls_; }
  // Process waits so far (any process) and process handles not yet closed.
  int ProcessWaits() const { return clock_->processWaits; }
  int OpenProcessHandles() const { return clock_->openProcessHandles; }

  // --- ShellExecute
  // regedit.exe started with "runas" imports into this registry (a MemoryRegistry in tests).
  void ConnectRegistry(Registry& registry) { registry_ = &registry; }
  const std::vector<ShellExecuteRequest>& ShellExecuteRequests() const { return shellRequests_; }
  // From now on the elevation prompt is declined: a "runas" request fails with hInstApp
  // = code (5: access denied) and starts nothing.
  void DeclineElevation(std::intptr_t code = 5) { declineCode_ = code; }
  // From now on every ShellExecute fails with hInstApp = code.
  void FailStart(std::intptr_t code = 2) { failStartCode_ = code; }
  // Back to the default: every request succeeds with hInstApp 42.
  void AllowShellExecute();
  // How long regedit.exe runs. It reads its .reg file when it starts and applies it when
  // it ends, so a caller that stops waiting early sees nothing imported yet; with the
  // default 0 the import is done before ShellExecute returns.
  void SetRegeditDuration(std::uint32_t milliseconds) { regeditDurationMs_ = milliseconds; }
  const std::vector<RegeditRun>& RegeditRuns() const { return regeditRuns_; }

  // --- CreateProcess
  // A start fails with ERROR_FILE_NOT_FOUND (2) when the command line's program is an
  // absolute path that is not among the files. Otherwise the next queued plan decides,
  // or the default plan (start, end at once) when the queue is empty.
  void QueueProcess(ProcessPlan plan) { processQueue_.push_back(std::move(plan)); }
  void SetDefaultProcess(ProcessPlan plan) { defaultProcess_ = std::move(plan); }
  const std::vector<ProcessLaunch>& ProcessLaunches() const { return launches_; }

  // --- Window messages
  int ProcessMessagesCalls() const { return processMessagesCalls_; }
  // Runs on every ProcessMessages call, e.g. to press Cancel during a wait.
  void OnProcessMessages(std::function<void()> hook) { processMessagesHook_ = std::move(hook); }

  // --- Error texts (defaults for 2, 5 and 1223; others "エラー " + number)
  void SetErrorMessage(std::uint32_t code, std::wstring_view text) { errorMessages_[code] = text; }

 private:
  Process StartProcess(std::uint64_t durationMs);
  void StartRegedit(const ShellExecuteRequest& request);

  std::shared_ptr<SimulatedClock> clock_ = std::make_shared<SimulatedClock>();
  MemoryFiles files_;
  MemoryEnvironment environment_;
  std::map<int, std::wstring> specialFolders_;
  std::wstring executablePath_;
  std::map<int, int> metrics_;
  std::set<int> keysDown_;

  std::map<std::pair<std::wstring, int>, int> iconTable_;
  std::set<std::uintptr_t> liveIcons_;
  std::uintptr_t nextIcon_ = 0x10000;
  int badIconReleases_ = 0;
  std::vector<IconExtraction> extractCalls_;
  std::map<std::wstring, std::wstring> indirect_;
  std::map<std::wstring, std::wstring> descriptions_;  // by path key
  int fileExistsCalls_ = 0;

  Registry* registry_ = nullptr;
  std::vector<ShellExecuteRequest> shellRequests_;
  std::optional<std::intptr_t> declineCode_;
  std::optional<std::intptr_t> failStartCode_;
  std::uint32_t regeditDurationMs_ = 0;
  std::vector<RegeditRun> regeditRuns_;

  std::deque<ProcessPlan> processQueue_;
  ProcessPlan defaultProcess_;
  std::vector<ProcessLaunch> launches_;

  int sleepCalls_ = 0;
  int processMessagesCalls_ = 0;
  std::function<void()> processMessagesHook_;
  std::map<std::uint32_t, std::wstring> errorMessages_;
};

}  // namespace tavrel
