#pragma once
// A set of names that compares them ignoring case by the locale's rule, as the scan's
// "seen" lists do. Hashed on TextCompare::FoldCase, so a look-up costs the same with
// 20,000 names as with 20.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/text_compare.h"

namespace tavrel {

class NameSet {
 public:
  explicit NameSet(const TextCompare& text) : names_(64, Hash{&text}, Equal{&text}) {}

  void Add(std::wstring_view name) { names_.emplace(name); }
  bool Contains(std::wstring_view name) const { return names_.find(name) != names_.end(); }
  std::size_t Size() const { return names_.size(); }

 private:
  // Texts that CompareIgnoreCase finds equal fold alike, so they land in one bucket; the
  // equality test is the comparison itself.
  // Both take views, so a look-up needs no copy of the name.
  struct Hash {
    using is_transparent = void;
    const TextCompare* text;
    std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring>{}(text->FoldCase(name)); }
  };
  struct Equal {
    using is_transparent = void;
    const TextCompare* text;
    bool operator()(std::wstring_view a, std::wstring_view b) const { return text->EqualIgnoreCase(a, b); }
  };

  std::unordered_set<std::wstring, Hash, Equal> names_;
};

}  // namespace tavrel
