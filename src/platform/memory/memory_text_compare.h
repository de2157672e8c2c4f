#pragma once
// A portable stand-in for the locale comparisons of lstrcmpW and lstrcmpiW, close to the
// Windows word sort for the texts a file-association list holds. Texts are compared level
// by level, each level over the whole text before the next:
//  1. letters and signs, ignoring case, accents and width, with hyphens and apostrophes
//     set aside: blanks and punctuation first (in the system's order, ending + < = >),
//     then digits, then Latin letters (an accented Latin-1 letter as its base letter),
//     then every other character by its upper-case code point; a shorter text first;
//  2. accents: the unaccented letter first;
//  3. case and width: lower case before upper case, half width before full width;
//  4. the text with fewer hyphens and apostrophes first;
//  5. code-point order.
// CompareIgnoreCase skips case in step 3 and compares the upper-cased texts in step 5, so
// it finds two texts equal exactly when their upper-case forms (base/text.h) are equal,
// and FoldCase is that upper-casing. Not modelled: kana order, ligatures and expansions
// (æ, ß), accents outside Latin-1, and the real tables for non-Latin scripts.
#include "platform/text_compare.h"

namespace tavrel {

class MemoryTextCompare final : public TextCompare {
 public:
  int Compare(std::wstring_view a, std::wstring_view b) const override;
  int CompareIgnoreCase(std::wstring_view a, std::wstring_view b) const override;
  std::wstring FoldCase(std::wstring_view text) const override;
};

}  // namespace tavrel
