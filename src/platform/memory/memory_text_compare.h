#pragma once
// A portable stand-in for the locale comparisons of lstrcmpW and lstrcmpiW.
//
// It approximates the Windows word sort closely enough for ordering tests:
//  1. Hyphens and apostrophes are set aside; the rest is compared ignoring case, with
//     blanks and ASCII punctuation before digits, digits before letters, letters by their
//     upper-case form (base/text.h) and every other character after the ASCII letters in
//     code-point order of its upper-case form.
//  2. Equal so far: at the first character that differs only in case, lower case first.
//  3. Equal so far: the text with fewer hyphens and apostrophes first, then code-point
//     order of the whole texts.
// CompareIgnoreCase uses step 1, then step 3 on the upper-cased texts, so it finds two
// texts equal exactly when their upper-case forms are equal, and FoldCase is UpperCase.
// Not modelled: the real tables for non-ASCII symbols, kana and width, and digraphs.
#include "platform/text_compare.h"

namespace tavrel {

class MemoryTextCompare final : public TextCompare {
 public:
  int Compare(std::wstring_view a, std::wstring_view b) const override;
  int CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const override;
  std::wstring FoldCase(std::wstring_view text) const override;
};

}  // namespace tavrel
