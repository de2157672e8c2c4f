/*
 * Simulates in memory the Windows services the logic uses, for tests. Files and environment go to
 * MemoryFiles and MemoryEnvironment, while icons, strings and error texts come from tables the
 * test fills. Every ShellExecute, CreateProcess and ExtractIcons call is recorded for later
 * checks. Processes are SimulatedProcessHandle objects on the SimulatedClock held in clock_, so
 * they end only when Sleep or AdvanceMs moves simulated time. An elevated regedit reads its .reg
 * files when it starts and schedules their import on that clock, so ConnectRegistry must come
 * before the run ends.
 */
#include "platform/memory/memory_system.h"

#include "base/text.h"
#include "platform/memory/command_line.h"
#include "platform/memory/memory_paths.h"

namespace tavrel {
namespace {

// Looks only at the last path component, so both a bare name and a full path count; an empty path
// has no parts and is not regedit.
bool IsRegedit(std::wstring_view file) {
  const auto parts = SplitWindowsPath(file);
  if (parts.empty()) return false;
  return EqualsIgnoreCase(parts.back(), L"regedit.exe") || EqualsIgnoreCase(parts.back(), L"regedit");
}

// A drive-letter form or a leading double separator, with either slash, counts as absolute;
// anything else is left to the search path, so CreateProcess does not check it against the files.
bool IsAbsolutePath(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':') return true;
  return path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') && (path[1] == L'\\' || path[1] == L'/');
}

}  // namespace

// The executable and the folders are also put into files_, so FileExists and DirectoryExists agree
// with ExecutablePath and SpecialFolderPath.
MemorySystem::MemorySystem() {
  specialFolders_[kCsidlPersonal] = L"C:\\Users\\user\\Documents";
  executablePath_ = L"C:\\Program Files\\Tavrel\\tavrel.exe";
  files_.PutFile(executablePath_);
  files_.PutDirectory(L"C:\\Windows\\system32");
  files_.PutDirectory(specialFolders_[kCsidlPersonal]);
  metrics_[kSmCxScreen] = 1920;
  metrics_[kSmCyScreen] = 1080;
  metrics_[kSmCxSmIcon] = 16;
  metrics_[kSmCxSmIcon + 1] = 16;  // SM_CYSMICON
  environment_.Set(L"SystemRoot", L"C:\\Windows");
  environment_.Set(L"windir", L"C:\\Windows");
  environment_.Set(L"SystemDrive", L"C:");
  environment_.Set(L"ProgramFiles", L"C:\\Program Files");
  environment_.Set(L"USERPROFILE", L"C:\\Users\\user");
  environment_.Set(L"Path", L"C:\\Windows\\system32;C:\\Windows");
  errorMessages_[2] = L"指定されたファイルが見つかりません。";
  errorMessages_[5] = L"アクセスが拒否されました。";
  errorMessages_[1223] = L"この操作はユーザーによって取り消されました。";
}

// The regedit callbacks on the clock capture this, and process handles can keep the clock alive
// past this object, so pending callbacks are cancelled first.
MemorySystem::~MemorySystem() {
  // Processes still running must not end into a destroyed system or registry.
  clock_->CancelScheduled();
}

bool MemorySystem::FileExists(std::wstring_view path) {
  ++fileExistsCalls_;
  return files_.FileExists(path);
}

bool MemorySystem::DirectoryExists(std::wstring_view path) { return files_.DirectoryExists(path); }
bool MemorySystem::CreateDirectories(std::wstring_view path) { return files_.CreateDirectories(path); }
bool MemorySystem::DeleteFile(std::wstring_view path) { return files_.DeleteFile(path); }

bool MemorySystem::WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
  return files_.WriteFile(path, bytes);
}

std::optional<std::vector<std::uint8_t>> MemorySystem::ReadFile(std::wstring_view path) {
  return files_.ReadFile(path);
}

std::optional<std::wstring> MemorySystem::GetEnvironmentVariable(std::wstring_view name) {
  return environment_.Get(name);
}

std::wstring MemorySystem::ExpandEnvironmentStrings(std::wstring_view text) { return environment_.Expand(text); }

std::wstring MemorySystem::SpecialFolderPath(int csidl) {
  const auto it = specialFolders_.find(csidl);
  return it == specialFolders_.end() ? std::wstring() : it->second;
}

std::wstring MemorySystem::ExecutablePath() { return executablePath_; }

int MemorySystem::GetSystemMetrics(int index) {
  const auto it = metrics_.find(index);
  return it == metrics_.end() ? 0 : it->second;
}

void MemorySystem::SetKeyDown(int virtualKey, bool down) {
  if (down) {
    keysDown_.insert(virtualKey);
  } else {
    keysDown_.erase(virtualKey);
  }
}

bool MemorySystem::IsKeyDown(int virtualKey) { return keysDown_.count(virtualKey) > 0; }

// Keyed by the same WindowsPathKey that ExtractIcons looks up; registering the same file and index
// again replaces the count.
void MemorySystem::AddIcon(std::wstring_view file, int index, int count) {
  if (!files_.FileExists(file)) files_.PutFile(file);
  iconTable_[{WindowsPathKey(file), index}] = count;
}

// Each success takes two fresh handles from nextIcon_, large then small, 4 apart: the first call
// yields 0x10000 and 0x10004. Both stay in liveIcons_ until ReleaseIcon removes them.
ExtractedIcons MemorySystem::ExtractIcons(std::wstring_view file, int index) {
  ExtractedIcons out;
  if (files_.FileExists(file)) {
    const auto it = iconTable_.find({WindowsPathKey(file), index});
    if (it != iconTable_.end() && it->second > 0) {
      out.count = it->second;
      for (Icon* icon : {&out.large, &out.small}) {
        const std::uintptr_t handle = nextIcon_;
        nextIcon_ += 4;
        liveIcons_.insert(handle);
        *icon = Icon(handle, this);
      }
    }
  }
  // Recorded even when no icons were given, with count 0.
  extractCalls_.push_back({std::wstring(file), index, out.count});
  return out;
}

// A handle that was never given out, or was already released, is counted rather than treated as an
// error.
void MemorySystem::ReleaseIcon(std::uintptr_t handle) {
  if (liveIcons_.erase(handle) == 0) ++badIconReleases_;
}

std::optional<std::wstring> MemorySystem::LoadIndirectString(std::wstring_view source) {
  const auto it = indirect_.find(std::wstring(source));
  if (it == indirect_.end()) return std::nullopt;
  return it->second;
}

void MemorySystem::SetFileDescription(std::wstring_view path, std::wstring_view text) {
  descriptions_[WindowsPathKey(path)] = text;
}

std::optional<std::wstring> MemorySystem::FileDescription(std::wstring_view path) {
  const auto it = descriptions_.find(WindowsPathKey(path));
  if (it == descriptions_.end()) return std::nullopt;
  return it->second;
}

Process MemorySystem::StartProcess(std::uint64_t durationMs) {
  return Process(std::make_unique<SimulatedProcessHandle>(clock_, clock_->Now() + durationMs));
}

void MemorySystem::AllowShellExecute() {
  declineCode_.reset();
  failStartCode_.reset();
}

// The request is recorded before any failure check. FailStart wins over DeclineElevation, and a
// decline affects only the "runas" verb; on failure ok stays false and nothing starts.
ShellExecuteResult MemorySystem::ShellExecute(const ShellExecuteRequest& request) {
  shellRequests_.push_back(request);
  ShellExecuteResult result;
  const bool elevated = EqualsIgnoreCase(request.verb, L"runas");
  if (failStartCode_ || (elevated && declineCode_)) {
    result.instApp = failStartCode_ ? *failStartCode_ : *declineCode_;
    return result;
  }
  std::uint64_t duration = 0;
  // Only an elevated regedit gets a non-zero run time and an import; any other program gets a
  // process that has already reached its end time.
  if (elevated && IsRegedit(request.file)) {
    duration = regeditDurationMs_;
    StartRegedit(request);
  }
  result.ok = true;
  result.instApp = kShellExecuteSuccess;
  // Without SEE_MASK_NOCLOSEPROCESS no process is returned, though a regedit run is still
  // scheduled.
  if ((request.mask & kSeeMaskNoCloseProcess) != 0) result.process = StartProcess(duration);
  return result;
}

void MemorySystem::StartRegedit(const ShellExecuteRequest& request) {
  RegeditRun run;
  run.parameters = request.parameters;
  run.commandLine = ParseRegeditParameters(request.parameters);
  // Wine's regedit refuses unknown switches; without /s Windows' regedit would ask the
  // user first, which a silent import must never do.
  run.refused = !run.commandLine.rejectedSwitch.empty() || !run.commandLine.silent;

  // regedit reads its files when it starts: deleting one afterwards changes nothing.
  std::vector<std::pair<std::wstring, std::optional<std::vector<std::uint8_t>>>> contents;
  // A refused run reads nothing, yet it still gets a scheduled end with no imports.
  if (!run.refused) {
    for (const auto& file : run.commandLine.files) contents.emplace_back(file, files_.ReadFile(file));
  }
  // The callback keeps the index rather than a reference, because later runs grow regeditRuns_ and
  // may move its elements.
  const std::size_t index = regeditRuns_.size();
  regeditRuns_.push_back(std::move(run));

  // Each file read at start becomes one import entry, in command-line order. A missing file or an
  // unconnected registry is reported for that file instead of stopping the run.
  clock_->At(clock_->Now() + regeditDurationMs_, [this, index, contents = std::move(contents)] {
    RegeditRun& done = regeditRuns_[index];
    for (const auto& [file, bytes] : contents) {
      if (!bytes) {
        done.imports.push_back({file, false, L"file not found"});
      } else if (registry_ == nullptr) {
        done.imports.push_back({file, false, L"no registry connected"});
      } else {
        done.imports.push_back(ImportRegFileBytes(*registry_, file, *bytes));
      }
    }
    done.ended = true;
  });
}

// Every call uses up a queued plan, even one that then fails with file not found, so plans line up
// with calls rather than with successful starts.
ProcessStartResult MemorySystem::CreateProcess(std::wstring_view commandLine, const WindowPlacement& placement) {
  ProcessPlan plan = defaultProcess_;
  if (!processQueue_.empty()) {
    plan = std::move(processQueue_.front());
    processQueue_.pop_front();
  }

  ProcessLaunch launch{std::wstring(commandLine), placement, false, 0, clock_->Now()};
  const auto args = SplitCommandLine(commandLine);
  // An empty command line also fails with 2.
  if (args.empty() || (IsAbsolutePath(args[0]) && !files_.FileExists(args[0]))) {
    launch.error = 2;  // ERROR_FILE_NOT_FOUND
  } else {
    launch.error = plan.startError;
  }
  launch.started = launch.error == 0;
  launches_.push_back(launch);

  ProcessStartResult result;
  result.error = launch.error;
  if (!launch.started) return result;
  result.ok = true;
  // Runs only for a successful start, before the process exists.
  if (plan.onStart) plan.onStart();
  result.process = StartProcess(plan.durationMs);
  return result;
}

void MemorySystem::Sleep(std::uint32_t milliseconds) {
  ++sleepCalls_;
  clock_->Advance(milliseconds);
}

void MemorySystem::ProcessMessages() {
  ++processMessagesCalls_;
  if (processMessagesHook_) processMessagesHook_();
}

// Codes without a set text get the prefix followed by the number, so every code yields some text.
std::wstring MemorySystem::ErrorMessage(std::uint32_t code) {
  const auto it = errorMessages_.find(code);
  if (it != errorMessages_.end()) return it->second;
  return L"エラー " + ToWide(code);
}

}  // namespace tavrel
