#pragma once
#include <string>
#include <string_view>

namespace tavrel {

// The locale's text comparisons: what lstrcmpW and lstrcmpiW do on Windows.
class TextCompare {
 public:
  virtual ~TextCompare() = default;
  // Case-sensitive locale comparison (lstrcmpW): <0, 0, >0.
  virtual int Compare(std::wstring_view a, std::wstring_view b) const = 0;
  // Case-insensitive locale comparison (lstrcmpiW): <0, 0, >0.
  virtual int CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const = 0;
  // A key for hashing: texts that CompareIgnoreCase finds equal fold to the same key.
  virtual std::wstring FoldCase(std::wstring_view text) const = 0;

  bool EqualIgnoreCase(std::wstring_view a, std::wstring_view b) const { return CompareIgnoreCase(a, b) == 0; }
};

}  // namespace tavrel
