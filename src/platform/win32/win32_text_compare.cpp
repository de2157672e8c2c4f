#include "platform/win32/win32_text_compare.h"

#include <windows.h>

#include <string>

namespace tavrel {
namespace {

// lstrcmpW needs NUL-terminated texts; string_views need not be.
int CompareWith(DWORD flags, std::wstring_view a, std::wstring_view b) {
  const int r = CompareStringW(LOCALE_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()), b.data(),
                               static_cast<int>(b.size()));
  // CompareStringW gives 1, 2, 3 for less, equal, greater (0 on failure: compare ordinally).
  if (r == 0) return a.compare(b);
  return r - CSTR_EQUAL;
}

}  // namespace

// lstrcmpW is CompareStringW on the user's locale with no flags.
int Win32TextCompare::Compare(std::wstring_view a, std::wstring_view b) const { return CompareWith(0, a, b); }

int Win32TextCompare::CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const {
  return CompareWith(NORM_IGNORECASE, a, b);
}

std::wstring Win32TextCompare::FoldCase(std::wstring_view text) const {
  if (text.empty()) return {};
  std::wstring out(text.size(), L'\0');
  const int n = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING, text.data(),
                             static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()));
  if (n <= 0) return std::wstring(text);  // mapping failed: fold nothing rather than lose text
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace tavrel
