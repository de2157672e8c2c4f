/*
 * Checks that the Win32 comparison treats names differing only in case as equal and orders an
 * empty name before ".txt".
 */
#include <gtest/gtest.h>

#include "platform/win32/win32_text_compare.h"

namespace tavrel {
namespace {

TEST(Win32TextCompare, IgnoreCaseFindsEqualNames) {
  Win32TextCompare text;
  EXPECT_EQ(text.CompareIgnoreCase(L".TXT", L".txt"), 0);
  EXPECT_LT(text.Compare(L"", L".txt"), 0);
  EXPECT_EQ(text.FoldCase(L".txt"), text.FoldCase(L".TXT"));
}

}  // namespace
}  // namespace tavrel
