// Win32System: icons, indirect strings and version resources.
#include <shlwapi.h>

#include <cwchar>
#include <string>

#include "platform/win32/handles.h"
#include "platform/win32/win32_system.h"

namespace tavrel {

ExtractedIcons Win32System::ExtractIcons(std::wstring_view file, int index) {
  const std::wstring path(file);
  HICON large = nullptr;
  HICON small = nullptr;
  ExtractedIcons icons;
  icons.count = static_cast<int>(ExtractIconExW(path.c_str(), index, &large, &small, 1));
  // The handles mean something only when icons were extracted: on failure (0, or -1 for a
  // missing file) Wine leaves stray values in them, which must not be taken for icons.
  if (icons.count <= 0) return icons;
  icons.large = Icon(reinterpret_cast<std::uintptr_t>(large), this);
  icons.small = Icon(reinterpret_cast<std::uintptr_t>(small), this);
  return icons;
}

void Win32System::ReleaseIcon(std::uintptr_t handle) {
  win32::UniqueHIcon icon(reinterpret_cast<HICON>(handle));
}

std::optional<std::wstring> Win32System::LoadIndirectString(std::wstring_view source) {
  constexpr UINT kCapacity = 1024;
  const std::wstring s(source);
  std::wstring buffer(kCapacity, L'\0');
  if (FAILED(SHLoadIndirectString(s.c_str(), buffer.data(), kCapacity, nullptr))) return std::nullopt;
  buffer.resize(std::wcslen(buffer.c_str()));
  return buffer;
}

std::optional<std::wstring> Win32System::FileDescription(std::wstring_view path) {
  const std::wstring file(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<std::uint8_t> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return std::nullopt;

  void* translation = nullptr;
  UINT translationBytes = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &translation, &translationBytes) ||
      translation == nullptr || translationBytes < sizeof(DWORD)) {
    return std::nullopt;
  }
  // Each entry: language in the low word, code page in the high word.
  const DWORD first = *static_cast<const DWORD*>(translation);
  wchar_t subBlock[64];
  std::swprintf(subBlock, std::size(subBlock), L"\\StringFileInfo\\%04X%04X\\FileDescription",
                static_cast<unsigned>(LOWORD(first)), static_cast<unsigned>(HIWORD(first)));

  void* text = nullptr;
  UINT length = 0;  // characters
  if (!VerQueryValueW(block.data(), subBlock, &text, &length) || text == nullptr || length == 0) {
    return std::nullopt;
  }
  // Never read past the block, whatever length the resource claims.
  const auto* begin = static_cast<const wchar_t*>(text);
  const auto* blockEnd = reinterpret_cast<const wchar_t*>(block.data() + block.size());
  if (begin >= blockEnd) return std::nullopt;
  const std::size_t available = static_cast<std::size_t>(blockEnd - begin);
  std::wstring description(begin, std::min<std::size_t>(length, available));
  const auto nul = description.find(L'\0');
  if (nul != std::wstring::npos) description.resize(nul);
  return description;
}

}  // namespace tavrel
