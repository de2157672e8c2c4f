#include "platform/memory/memory_text_compare.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/text.h"

namespace tavrel {
namespace {

bool IsIgnored(wchar_t c) { return c == L'-' || c == L'\''; }

std::wstring WithoutIgnored(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (!IsIgnored(c)) out += c;
  }
  return out;
}

// Sort weight ignoring case: (group, value).
std::pair<int, std::uint32_t> Primary(wchar_t c) {
  const auto u = static_cast<std::uint32_t>(c);
  if (u >= L'0' && u <= L'9') return {1, u};
  if ((u >= L'a' && u <= L'z') || (u >= L'A' && u <= L'Z')) return {2, static_cast<std::uint32_t>(UpperChar(c))};
  if (u < 0x80) return {0, u};
  return {3, static_cast<std::uint32_t>(UpperChar(c))};
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int ComparePrimary(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto pa = Primary(a[i]);
    const auto pb = Primary(b[i]);
    if (pa != pb) return pa < pb ? -1 : 1;
  }
  return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

// Called only for texts equal under ComparePrimary (so of equal length).
int CompareCase(std::wstring_view a, std::wstring_view b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const bool lowerA = UpperChar(a[i]) != a[i];
    const bool lowerB = UpperChar(b[i]) != b[i];
    if (lowerA != lowerB) return lowerA ? -1 : 1;
    return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

long long IgnoredCount(std::wstring_view text) {
  return std::count_if(text.begin(), text.end(), IsIgnored);
}

int CompareOrdinal(std::wstring_view a, std::wstring_view b) { return Sign(a.compare(b)); }

}  // namespace

int MemoryTextCompare::Compare(std::wstring_view a, std::wstring_view b) const {
  const std::wstring sa = WithoutIgnored(a);
  const std::wstring sb = WithoutIgnored(b);
  if (int r = ComparePrimary(sa, sb); r != 0) return r;
  if (int r = CompareCase(sa, sb); r != 0) return r;
  if (int r = Sign(IgnoredCount(a) - IgnoredCount(b)); r != 0) return r;
  return CompareOrdinal(a, b);
}

int MemoryTextCompare::CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const {
  if (int r = ComparePrimary(WithoutIgnored(a), WithoutIgnored(b)); r != 0) return r;
  if (int r = Sign(IgnoredCount(a) - IgnoredCount(b)); r != 0) return r;
  return CompareOrdinal(UpperCase(a), UpperCase(b));
}

std::wstring MemoryTextCompare::FoldCase(std::wstring_view text) const { return UpperCase(text); }

}  // namespace tavrel
