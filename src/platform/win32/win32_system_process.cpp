// Win32System: starting programs and waiting for them.
#include <memory>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"

namespace tavrel {
namespace {

class Win32ProcessHandle final : public ProcessHandle {
 public:
  explicit Win32ProcessHandle(win32::UniqueHandle process) : process_(std::move(process)) {}

  WaitResult Wait(std::uint32_t milliseconds) override {
    switch (WaitForSingleObject(process_.get(), milliseconds)) {
      case WAIT_OBJECT_0: return WaitResult::Ended;
      case WAIT_TIMEOUT: return WaitResult::Timeout;
      default: return WaitResult::Failed;
    }
  }

 private:
  win32::UniqueHandle process_;
};

Process Own(win32::UniqueHandle process) {
  if (!process) return {};
  return Process(std::make_unique<Win32ProcessHandle>(std::move(process)));
}

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

ShellExecuteResult Win32System::ShellExecute(const ShellExecuteRequest& request) {
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = request.mask;
  info.hwnd = reinterpret_cast<HWND>(request.owner);
  info.lpVerb = OrNull(request.verb);
  info.lpFile = request.file.c_str();
  info.lpParameters = OrNull(request.parameters);
  info.nShow = request.show;

  ShellExecuteResult result;
  result.ok = ShellExecuteExW(&info) != FALSE;
  result.instApp = reinterpret_cast<std::intptr_t>(info.hInstApp);
  // Set only with SEE_MASK_NOCLOSEPROCESS and a started process; owned either way.
  result.process = Own(win32::UniqueHandle(info.hProcess));
  return result;
}

ProcessStartResult Win32System::CreateProcess(std::wstring_view commandLine, const WindowPlacement& placement) {
  // CreateProcessW may write into the command line.
  std::wstring command(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  // Our own standard handles are not inherited (no inheritance below), so they must not be
  // handed on.
  startup.dwFlags &= ~static_cast<DWORD>(STARTF_USESTDHANDLES);
  if (placement.use) {
    startup.wShowWindow = SW_SHOW;
    startup.dwX = static_cast<DWORD>(placement.left);
    startup.dwY = static_cast<DWORD>(placement.top);
    startup.dwYSize = static_cast<DWORD>(placement.height);
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESIZE | STARTF_USEPOSITION;
  }

  ProcessStartResult result;
  win32::UniqueProcessInformation info;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, info.put())) {
    result.error = GetLastError();
    return result;
  }
  result.ok = true;
  result.process = Own(info.TakeProcess());
  return result;  // the thread handle closes with info
}

}  // namespace tavrel
