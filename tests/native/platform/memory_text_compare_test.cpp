/*
 * Pins the order that MemoryTextCompare gives on its own. A hand-made list must sort strictly in
 * order, both pairwise and when re-sorted. Compare must return zero only for identical texts, and
 * CompareIgnoreCase must agree with FoldCase and flip sign when its arguments are swapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/memory/memory_text_compare.h"

namespace tavrel {
namespace {

// Reduces a comparison result to -1, 0 or 1, so results of any size can be compared by direction
// alone.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The agreement with the system's own comparison is checked under Wine
// (tests/win/text_compare_agreement_test.cpp); this pins the order natively.
TEST(MemoryTextCompare, SortsLikeTheWordSort) {
  const MemoryTextCompare text;
  // Each text sorts before the next.
  const std::vector<std::wstring> ordered = {
      L"",     L" x",  L"_a",    L"+",   L"1",   L"１",      L"9",   L"a",   L"ａ", L"A",
      L"ab",   L"aB",  L"Ab",    L"b",   L"coop", L"co-op", L"e",   L"E",   L"é",  L"É",
      L"txt",  L"TXT", L"txtfile", L"zip", L"あ",
  };
  // Both directions are checked for each neighbouring pair, and the index is streamed so that a
  // failure names the pair.
  for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
    EXPECT_LT(text.Compare(ordered[i], ordered[i + 1]), 0) << i;
    EXPECT_GT(text.Compare(ordered[i + 1], ordered[i]), 0) << i;
  }
  // Reversing and then stable-sorting must restore the list exactly. A stable sort keeps equal
  // elements in their input order, so any pair that compared equal would stay reversed and the
  // check would fail.
  auto shuffled = ordered;
  std::reverse(shuffled.begin(), shuffled.end());
  std::stable_sort(shuffled.begin(), shuffled.end(),
                   [&](const std::wstring& a, const std::wstring& b) { return text.Compare(a, b) < 0; });
  EXPECT_EQ(shuffled, ordered);
}

TEST(MemoryTextCompare, EqualOnlyWhenIdentical) {
  const MemoryTextCompare text;
  EXPECT_EQ(text.Compare(L".txt", L".txt"), 0);
  // Case and punctuation still make texts unequal, even though "coop" and "co-op" sit next to each
  // other in the order.
  EXPECT_NE(text.Compare(L".txt", L".TXT"), 0);
  EXPECT_NE(text.Compare(L"co-op", L"coop"), 0);
  EXPECT_NE(text.Compare(L"a'b", L"a-b"), 0);
}

TEST(MemoryTextCompare, IgnoreCaseAgreesWithFoldCase) {
  const MemoryTextCompare text;
  const std::vector<std::wstring> texts = {L"", L".txt", L".TXT", L".Txt", L"txtfile", L"co-op", L"coop",
                                           L"ｔｘｔ", L"ＴＸＴ", L"äbc", L"ÄBC", L"_a", L"1"};
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      const int r = text.CompareIgnoreCase(a, b);
      // Ignoring case, two texts compare equal exactly when their folded forms are equal. The
      // folded length is streamed to help locate a failing pair.
      EXPECT_EQ(r == 0, text.FoldCase(a) == text.FoldCase(b)) << text.FoldCase(a).size();
      EXPECT_EQ(Sign(r), -Sign(text.CompareIgnoreCase(b, a)));
    }
  }
  EXPECT_TRUE(text.EqualIgnoreCase(L"Applications", L"APPLICATIONS"));
  EXPECT_LT(text.CompareIgnoreCase(L"a", L"B"), 0);
  // "_z" sorts before "a", so '_' comes ahead of letters here, unlike plain upper-case code-unit
  // order, where '_' (0x5F) follows 'A' (0x41).
  EXPECT_LT(text.CompareIgnoreCase(L"_z", L"a"), 0);
}

}  // namespace
}  // namespace tavrel
