/*
 * Checks the text conversions: UTF-8 and UTF-16LE round trips, U+FFFD in place of bad UTF-8, a
 * case-insensitive comparison that also folds full-width and accented letters, and a lowering that
 * changes ASCII only.
 */
#include "base/text.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(Text, Utf8RoundTripKeepsJapaneseAndSymbols) {
  const std::wstring text = L"拡張子 ✦ ＭＳ Ｐゴシック .txt";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(L"✦"), "\xE2\x9C\xA6");
}

TEST(Text, InvalidUtf8BecomesReplacementCharacter) {
  EXPECT_EQ(FromUtf8("a\xFF" "b"), L"a\xFFFD" L"b");
  EXPECT_EQ(FromUtf8("\xE3\x81"), L"\xFFFD\xFFFD");
}

TEST(Text, Utf16LeRoundTrip) {
  const std::wstring text = L"A\u3042\U0001F600";
  const auto bytes = ToUtf16Le(text);
  // Eight bytes: one unit each for "A" and the kana, two surrogate units for the emoji, and two
  // bytes per unit.
  ASSERT_EQ(bytes.size(), 8u);
  EXPECT_EQ(bytes[0], 'A');
  EXPECT_EQ(FromUtf16Le(bytes.data(), bytes.size()), text);
}

TEST(Text, RegistryUpperCasing) {
  EXPECT_TRUE(EqualsIgnoreCase(L".TXT", L".txt"));
  EXPECT_TRUE(EqualsIgnoreCase(L"ｔｘｔ", L"ＴＸＴ"));
  EXPECT_TRUE(EqualsIgnoreCase(L"äöü", L"ÄÖÜ"));
  EXPECT_FALSE(EqualsIgnoreCase(L"txt", L"txt2"));
  EXPECT_EQ(AsciiLower(L"ÄBC"), L"Äbc");
}

}  // namespace
}  // namespace tavrel
