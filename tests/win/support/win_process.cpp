/*
 * Starts a command line as a new process and waits for it, giving its exit code. It gives -1 when
 * the process cannot start, does not end in time, or its code cannot be read. Both process handles
 * close on return through UniqueHandle.
 */
#include "win/support/win_process.h"

#include "platform/win32/handles.h"

namespace tavrel::test {

long RunAndWait(std::wstring commandLine, DWORD timeoutMs) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process = {};
  // commandLine is taken by value because CreateProcessW needs a writable buffer.
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return -1;
  }
  const win32::UniqueHandle thread(process.hThread);
  const win32::UniqueHandle owned(process.hProcess);
  long result = -1;
  if (WaitForSingleObject(owned.get(), timeoutMs) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(owned.get(), &code)) result = static_cast<long>(code);
  }
  return result;
}

}  // namespace tavrel::test
