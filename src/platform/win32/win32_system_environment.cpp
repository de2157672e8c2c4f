// Win32System: environment, folders of the system, input state, error texts.
#include <shlobj.h>

#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"

namespace tavrel {

std::optional<std::wstring> Win32System::GetEnvironmentVariable(std::wstring_view name) {
  const std::wstring n(name);
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD r = GetEnvironmentVariableW(n.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (r == 0) {
      // 0 is also the length of a variable that exists with an empty value.
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::wstring();
    }
    if (r < buffer.size()) {
      buffer.resize(r);
      return buffer;
    }
    // Too small: r is the size needed, NUL included. The variable can still grow before the
    // next call, hence the loop.
    buffer.assign(static_cast<std::size_t>(r) + 4, L'\0');
  }
}

std::wstring Win32System::ExpandEnvironmentStrings(std::wstring_view text) {
  const std::wstring source(text);
  DWORD needed = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
  for (int attempt = 0; needed != 0 && attempt < 4; ++attempt) {
    std::wstring buffer(needed, L'\0');
    const DWORD r = ExpandEnvironmentStringsW(source.c_str(), buffer.data(), needed);
    if (r == 0) break;
    if (r <= needed) {
      buffer.resize(r - 1);  // r counts the NUL
      return buffer;
    }
    needed = r;  // a variable grew between the calls
  }
  return source;  // expansion failed: the text as it stands is better than a cut one
}

std::wstring Win32System::SpecialFolderPath(int csidl) {
  wchar_t buffer[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return {};
  return buffer;
}

std::wstring Win32System::ExecutablePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD r = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (r == 0) return {};
    if (r < buffer.size()) {
      buffer.resize(r);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);  // cut off: the path is longer than the buffer
  }
}

int Win32System::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

bool Win32System::IsKeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

std::wstring Win32System::ErrorMessage(std::uint32_t code) {
  win32::UniqueLocalMemory memory;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code, 0,
      reinterpret_cast<LPWSTR>(memory.put()), 0, nullptr);
  if (length == 0 || !memory) return {};
  std::wstring text(static_cast<const wchar_t*>(memory.get()), length);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
  return text;
}

void Win32System::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

void Win32System::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The application's own loop must still see the request to end.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace tavrel
