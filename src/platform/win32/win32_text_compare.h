/*
 * Windows adapter for the TextCompare port, declaring its three overrides: compare, compare
 * ignoring case, and case folding.
 */
#pragma once
#include "platform/text_compare.h"

namespace tavrel {

class Win32TextCompare final : public TextCompare {
 public:
  int Compare(std::wstring_view a, std::wstring_view b) const override;
  int CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const override;
  std::wstring FoldCase(std::wstring_view text) const override;
};

}  // namespace tavrel
