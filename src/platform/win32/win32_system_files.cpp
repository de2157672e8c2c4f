// Win32System: files and folders.
#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"

#include <string>

namespace tavrel {
namespace {

DWORD Attributes(std::wstring_view path) {
  const std::wstring p(path);
  return GetFileAttributesW(p.c_str());
}

// The largest piece one ReadFile/WriteFile call moves.
constexpr std::size_t kChunk = 1u << 30;

}  // namespace

bool Win32System::FileExists(std::wstring_view path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32System::DirectoryExists(std::wstring_view path) {
  const DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32System::CreateDirectories(std::wstring_view path) {
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/')) path.remove_suffix(1);
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const auto slash = path.find_last_of(L"\\/");
  // Parents first; a drive ("C:") or share root that does not exist makes the create below fail.
  if (slash != std::wstring_view::npos && slash > 0) {
    const std::wstring_view parent = path.substr(0, slash);
    if (!(parent.size() == 2 && parent[1] == L':')) {
      if (!CreateDirectories(parent)) return false;
    }
  }
  const std::wstring p(path);
  if (CreateDirectoryW(p.c_str(), nullptr)) return true;
  // Someone else may have made it in the meantime; a file of that name is still a failure.
  return GetLastError() == ERROR_ALREADY_EXISTS && DirectoryExists(path);
}

bool Win32System::DeleteFile(std::wstring_view path) {
  const std::wstring p(path);
  return DeleteFileW(p.c_str()) != FALSE;
}

bool Win32System::WriteFile(std::wstring_view path, const std::vector<std::uint8_t>& bytes) {
  const std::wstring p(path);
  win32::UniqueFile file(
      CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data() + done, piece, &written, nullptr) || written == 0) {
      // A half-written file would later be taken for a complete one.
      file.reset();
      DeleteFileW(p.c_str());
      return false;
    }
    done += written;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> Win32System::ReadFile(std::wstring_view path) {
  const std::wstring p(path);
  win32::UniqueFile file(CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, piece, &read, nullptr)) return std::nullopt;
    if (read == 0) break;  // the file shrank while we read it
    done += read;
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace tavrel
