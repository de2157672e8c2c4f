/*
 * Checks that RegScript turns a chain of key, value and deletion calls into .reg lines and a file
 * image, and that EscapeRegString escapes only backslashes and double quotes. Lines gives the
 * script line by line, and FileBytes gives the encoded file. UnsafeText names the first argument
 * that holds a CR, LF or NUL. Once UnsafeText is set, FileBytes yields nothing, so the unsafe
 * tests check both results on the same script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "regwrite/reg_script.h"

namespace tavrel {
namespace {

using Lines = std::vector<std::wstring>;

// Non-ASCII text, percent signs, brackets, apostrophes, @, = and ; pass through unchanged. A
// leading pair of backslashes becomes four, and each quote gains one backslash.
TEST(EscapeRegString, DoublesBackslashesAndEscapesQuotesOnly) {
  struct Case {
    std::wstring value, escaped;
  };
  const Case cases[] = {
      {L"", L""},
      {L"テキスト文書", L"テキスト文書"},
      {LR"("C:\Program Files\App\app.exe" "%1")", LR"(\"C:\\Program Files\\App\\app.exe\" \"%1\")"},
      {LR"(\\server\share\)", LR"(\\\\server\\share\\)"},
      {L"'%1' [x] @=- ;", L"'%1' [x] @=- ;"},
  };
  // The UTF-8 form of the input goes into the failure message, so a failing case can be told apart
  // from the others.
  for (const auto& c : cases) EXPECT_EQ(EscapeRegString(c.value), c.escaped) << ToUtf8(c.value);
}

TEST(RegScript, WritesEveryLineKindInItsBlock) {
  RegScript script;
  // Calls chain because each Add returns the script. Value lines and value deletions are written
  // under the most recent AddKey, so the order of calls decides which block they land in.
  script.AddDeleteKey(L"txtfile\\shell\\edit")
      .AddKey(L"txtfile")
      .AddDefaultValue(L"テキスト文書")
      .AddDeleteValue(L"FriendlyTypeName")
      .AddKey(L"txtfile\\shell\\open\\command")
      .AddDefaultValue(LR"("C:\Program Files\App\app.exe" "%1")")
      .AddKey(L".txt")
      .AddDefaultValue(L"")
      .AddDeleteClassesRootKey(L"Applications\\app.exe");

  // Plain keys are written under HKEY_LOCAL_MACHINE\SOFTWARE\Classes, while
  // AddDeleteClassesRootKey targets HKEY_CLASSES_ROOT. Every block, deletions included, is
  // followed by an empty line, and an empty default value still writes @="".
  const Lines expected = {
      L"Windows Registry Editor Version 5.00",
      L"",
      L"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\txtfile\\shell\\edit]",
      L"",
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\txtfile]",
      L"@=\"テキスト文書\"",
      L"\"FriendlyTypeName\"=-",
      L"",
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\txtfile\\shell\\open\\command]",
      LR"(@="\"C:\\Program Files\\App\\app.exe\" \"%1\"")",
      L"",
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt]",
      L"@=\"\"",
      L"",
      L"[-HKEY_CLASSES_ROOT\\Applications\\app.exe]",
      L"",
  };
  EXPECT_EQ(script.Lines(), expected);
  // No input above holds CR, LF or NUL, so no unsafe text is reported.
  EXPECT_FALSE(script.UnsafeText());
}

TEST(RegScript, FileIsUtf16WithBomAndCrLfAfterEveryLine) {
  RegScript script;
  script.AddKey(L".txt").AddDefaultValue(L"txtfile");

  // The expected image is the byte-order mark FF FE followed by the UTF-16LE text. CR LF follows
  // every line, including the blank line after the last block.
  const auto bytes = script.FileBytes();
  ASSERT_TRUE(bytes);
  const std::wstring text =
      L"Windows Registry Editor Version 5.00\r\n\r\n"
      L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.txt]\r\n@=\"txtfile\"\r\n\r\n";
  std::vector<std::uint8_t> expected{0xFF, 0xFE};
  const auto body = ToUtf16Le(text);
  expected.insert(expected.end(), body.begin(), body.end());
  EXPECT_EQ(*bytes, expected);

  // Starts with the byte-order mark; ends with the last line and two CR LF pairs.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 2)), (std::vector<std::uint8_t>{0xFF, 0xFE}));
  const auto tail = ToUtf16Le(L"@=\"txtfile\"\r\n\r\n");
  // Comparing from the end through reverse iterators checks that the file ends with these bytes,
  // whatever its total length.
  EXPECT_TRUE(std::equal(tail.rbegin(), tail.rend(), bytes->rbegin()));
}

TEST(RegScript, TextThatWouldBreakALineIsUnsafeAndHasNoFile) {
  struct Case {
    const char* name;
    void (*add)(RegScript&, const std::wstring&);
  };
  const Case adders[] = {
      {"key", [](RegScript& s, const std::wstring& t) { s.AddKey(t).AddDefaultValue(L"x"); }},
      {"default value", [](RegScript& s, const std::wstring& t) { s.AddKey(L".txt").AddDefaultValue(t); }},
      {"value name", [](RegScript& s, const std::wstring& t) { s.AddKey(L".txt").AddDeleteValue(t); }},
      {"key deletion", [](RegScript& s, const std::wstring& t) { s.AddDeleteKey(t); }},
      {"merged-view deletion", [](RegScript& s, const std::wstring& t) { s.AddDeleteClassesRootKey(t); }},
  };
  // Every text holds a CR, LF or embedded NUL. If the first one passed through, it would close the
  // key line and open a deletion block of its own.
  const std::wstring texts[] = {
      L"x]\r\n\r\n[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft",
      L"a\nb",
      L"a\rb",
      std::wstring(L"a\0b", 3),
      L"\n",
  };
  for (const auto& adder : adders) {
    for (const auto& text : texts) {
      // Each pair gets a fresh script: a clean key first, then the unsafe text, then a second
      // unsafe key. This shows the first unsafe text is the one reported and a later one does not
      // replace it.
      RegScript script;
      script.AddKey(L"safe").AddDefaultValue(L"safe");
      adder.add(script, text);
      script.AddDeleteKey(L"also\nunsafe");
      ASSERT_TRUE(script.UnsafeText()) << adder.name;
      EXPECT_EQ(*script.UnsafeText(), text) << adder.name << ": the first unsafe text is named";
      EXPECT_FALSE(script.FileBytes()) << adder.name;
    }
  }
}

}  // namespace
}  // namespace tavrel
