// The memory platform's text comparison stands in for the system's in every native test,
// so it must order the texts a file-association list holds as the system does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "platform/memory/memory_text_compare.h"
#include "platform/win32/win32_text_compare.h"

namespace tavrel {
namespace {

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

TEST(TextCompareAgreement, MemoryComparisonOrdersAsTheSystemDoes) {
  const MemoryTextCompare memory;
  const Win32TextCompare system;
  const std::vector<std::wstring> texts = {
      L"",       L" x",     L"_a",     L"1",     L"9",       L"１",          L"a",    L"A",   L"ａ",
      L"Ａ",     L"ab",     L"aB",     L"Ab",    L"b",       L"coop",        L"co-op", L"a'b", L"a-b",
      L"a-B",    L"A-b",    L"-",      L"'",     L"txt",     L"TXT",         L"ｔｘｔ", L"txtfile", L"zip",
      L"é",      L"É",      L"e",      L"ä",     L"ñ",       L"ÿ",           L".txt", L".TXT", L".Txt",
      L".7z",    L".a",     L"._x",    L".~",    L".mp3",    L".MP3",        L".mp4", L".c++", L".c#",
      L".",      L"..",     L"#",      L"+",     L"$",       L"~",           L"<",    L"=",   L"%1",
      L"a b",    L"Applications", L"applications", L"txtfile.1", L"txt_file", L"Word.Document.8",
      L"＋",     L"．",
  };
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      EXPECT_EQ(Sign(memory.Compare(a, b)), Sign(system.Compare(a, b))) << ToUtf8(a) << " | " << ToUtf8(b);
      EXPECT_EQ(Sign(memory.CompareIgnoreCase(a, b)), Sign(system.CompareIgnoreCase(a, b)))
          << "ignoring case: " << ToUtf8(a) << " | " << ToUtf8(b);
    }
  }
}

}  // namespace
}  // namespace tavrel
