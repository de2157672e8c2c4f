/*
 * Orders text the way the system's sort does, in levels. Each character gets a group and primary
 * weight, then an accent weight, then a case and width weight, and the first level where the
 * strings differ decides. Hyphens and apostrophes are left out of these levels and only break
 * remaining ties.
 */
#include "platform/memory/memory_text_compare.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>

#include "base/text.h"

namespace tavrel {
namespace {

// Blanks and ASCII punctuation in the order the system sorts them.
constexpr std::wstring_view kPunctuationOrder = L" !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

// The unaccented capital of an accented Latin-1 capital, or 0.
wchar_t LatinBase(wchar_t upper) {
  // Indexed by the code minus 0xC0; zero entries have no base letter and fall through to the later
  // branches of Weigh.
  static constexpr wchar_t kBase[] = L"AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY";  // U+00C0..U+00DD
  if (upper >= 0xC0 && upper <= 0xDD) return kBase[upper - 0xC0];
  if (upper == 0x178) return L'Y';  // Ÿ, the capital of ÿ
  return 0;
}

bool IsIgnored(wchar_t c) { return c == L'-' || c == L'\''; }

struct Weight {
  int group = 0;
  std::uint32_t primary = 0;
  std::uint32_t accent = 0;
  bool upper = false;  // not lower case
  bool wide = false;
};

Weight Weigh(wchar_t c) {
  Weight w;
  w.wide = c >= 0xFF01 && c <= 0xFF5E;
  // Full-width ASCII maps to its narrow form, so U+FF21 weighs as A and differs only by wide at
  // level 3.
  const wchar_t narrow = w.wide ? static_cast<wchar_t>(c - 0xFEE0) : c;
  const wchar_t upper = UpperChar(narrow);
  // Characters without case count as upper case; they only ever meet themselves here.
  w.upper = upper == narrow;
  if (upper >= L'0' && upper <= L'9') {
    w.group = 1;
    w.primary = upper;
  } else if (upper >= L'A' && upper <= L'Z') {
    w.group = 2;
    w.primary = upper;
  } else if (const wchar_t base = LatinBase(upper); base != 0) {
    w.group = 2;
    w.primary = base;
    w.accent = upper;
  } else if (static_cast<std::uint32_t>(upper) < 0x80) {
    // Control characters keep their codes, and listed punctuation takes 0x20 plus its position
    // ('+' at 27 gives 0x3B). Unlisted ASCII goes after the list. All of these stay in group 0,
    // before digits, letters and the rest.
    const std::size_t at = kPunctuationOrder.find(upper);
    w.primary = upper < 0x20 ? static_cast<std::uint32_t>(upper)
                             : 0x20 + static_cast<std::uint32_t>(at == std::wstring_view::npos ? 0x80 + upper : at);
  } else {
    w.group = 3;
    w.primary = upper;
  }
  return w;
}

std::vector<Weight> Weights(std::wstring_view text) {
  std::vector<Weight> out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (!IsIgnored(c)) out.push_back(Weigh(c));
  }
  return out;
}

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

template <typename Key>
int CompareLevel(const std::vector<Weight>& a, const std::vector<Weight>& b, Key key) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ka = key(a[i]);
    const auto kb = key(b[i]);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  return Sign(static_cast<long long>(a.size()) - static_cast<long long>(b.size()));
}

long long IgnoredCount(std::wstring_view text) { return std::count_if(text.begin(), text.end(), IsIgnored); }

// Levels 1 to 4; caseMatters chooses whether level 3 looks at case or only at width.
int CompareLevels(std::wstring_view a, std::wstring_view b, bool caseMatters) {
  const auto wa = Weights(a);
  const auto wb = Weights(b);
  if (int r = CompareLevel(wa, wb, [](const Weight& w) { return std::tie(w.group, w.primary); }); r != 0) return r;
  if (int r = CompareLevel(wa, wb, [](const Weight& w) { return w.accent; }); r != 0) return r;
  // Narrow lower case weighs 0, so "a" sorts before "A"; without caseMatters only width counts.
  if (int r = CompareLevel(wa, wb, [caseMatters](const Weight& w) { return (caseMatters && w.upper ? 2 : 0) + (w.wide ? 1 : 0); });
      r != 0) {
    return r;
  }
  // "coop" and "co-op" tie on every level, and the one hyphen puts "co-op" after.
  return Sign(IgnoredCount(a) - IgnoredCount(b));
}

}  // namespace

int MemoryTextCompare::Compare(std::wstring_view a, std::wstring_view b) const {
  if (int r = CompareLevels(a, b, true); r != 0) return r;
  return Sign(a.compare(b));
}

int MemoryTextCompare::CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const {
  if (int r = CompareLevels(a, b, false); r != 0) return r;
  // Strings that differ only in case give 0 here.
  return Sign(UpperCase(a).compare(UpperCase(b)));
}

std::wstring MemoryTextCompare::FoldCase(std::wstring_view text) const { return UpperCase(text); }

}  // namespace tavrel
