/*
 * Tests MemorySystem's environment variables and expansion, default system values, key state,
 * indirect strings, file descriptions, error texts and icon extraction. Each test builds its own
 * MemorySystem, so no state carries over between tests. Extracted icons come back as handles that
 * release themselves; the system counts live icons and second releases of the same handle.
 */
#include <gtest/gtest.h>

#include "platform/memory/memory_system.h"

namespace tavrel {
namespace {

TEST(MemoryEnvironment, NamesIgnoreCase) {
  MemorySystem sys;
  sys.SetEnvironmentVariable(L"Path", L"C:\\A;C:\\B\\");
  EXPECT_EQ(sys.GetEnvironmentVariable(L"PATH"), L"C:\\A;C:\\B\\");
  // Names differing only in case refer to one entry, so this replaces the earlier value.
  sys.SetEnvironmentVariable(L"PATH", L"C:\\X");
  EXPECT_EQ(sys.GetEnvironmentVariable(L"path"), L"C:\\X");
  sys.RemoveEnvironmentVariable(L"pAtH");
  EXPECT_FALSE(sys.GetEnvironmentVariable(L"Path").has_value());
}

TEST(MemoryEnvironment, ExpandsLikeTheSystem) {
  MemorySystem sys;
  sys.SetEnvironmentVariable(L"SystemRoot", L"C:\\Windows");
  sys.SetEnvironmentVariable(L"Y", L"y");
  sys.SetEnvironmentVariable(L"Self", L"%Y%");
  const std::wstring longValue(5000, L'x');
  sys.SetEnvironmentVariable(L"Long", longValue);
  struct Case {
    const wchar_t* text;
    std::wstring expanded;
  };
  // A %name% is replaced only when the variable is set. In "%Unknown%Y%", the second % closes
  // Unknown, so the trailing "Y%" has no opening % and stays. "%%Y%" keeps the same text, and
  // "100%" has no closing %.
  const Case cases[] = {
      {L"%SystemRoot%\\system32\\shell32.dll,-3", L"C:\\Windows\\system32\\shell32.dll,-3"},
      {L"%systemroot%\\notepad.exe %1", L"C:\\Windows\\notepad.exe %1"},
      {L"%Unknown%\\a", L"%Unknown%\\a"},
      {L"%Unknown%Y%", L"%Unknown%Y%"},  // the closing % goes with the unknown name
      {L"100%", L"100%"},
      {L"%%Y%", L"%%Y%"},
      {L"a%Y%b%Y%", L"ayby"},
      {L"%Self%", L"%Y%"},  // values are not expanded again
      {L"", L""},
      {L"%Long%", longValue},  // no 260-character limit
  };
  for (const auto& c : cases) EXPECT_EQ(sys.ExpandEnvironmentStrings(c.text), c.expanded) << c.text;
}

TEST(MemorySystemValues, DefaultsAndSettings) {
  MemorySystem sys;
  // Unknown folder codes such as 9999 give an empty path. The default executable path exists as a
  // file.
  EXPECT_EQ(sys.SpecialFolderPath(kCsidlPersonal), L"C:\\Users\\user\\Documents");
  EXPECT_EQ(sys.SpecialFolderPath(9999), L"");
  EXPECT_EQ(sys.ExecutablePath(), L"C:\\Program Files\\Tavrel\\tavrel.exe");
  EXPECT_TRUE(sys.FileExists(sys.ExecutablePath()));
  EXPECT_EQ(sys.GetSystemMetrics(kSmCxScreen), 1920);
  EXPECT_EQ(sys.GetSystemMetrics(kSmCyScreen), 1080);
  EXPECT_EQ(sys.GetSystemMetrics(kSmCxSmIcon), 16);
  // An override applies even when it is 0.
  sys.SetSystemMetric(kSmCxSmIcon, 0);
  EXPECT_EQ(sys.GetSystemMetrics(kSmCxSmIcon), 0);

  EXPECT_FALSE(sys.IsKeyDown(kVkControl));
  sys.SetKeyDown(kVkControl, true);
  EXPECT_TRUE(sys.IsKeyDown(kVkControl));
  sys.SetKeyDown(kVkControl, false);
  EXPECT_FALSE(sys.IsKeyDown(kVkControl));

  sys.SetIndirectString(L"@shell32.dll,-1", L"テキスト ドキュメント");
  EXPECT_EQ(sys.LoadIndirectString(L"@shell32.dll,-1"), L"テキスト ドキュメント");
  // Lookups need the exact registered text. Anything else gives an empty optional.
  EXPECT_FALSE(sys.LoadIndirectString(L"@other.dll,-1").has_value());

  sys.SetFileDescription(L"C:\\App\\app.exe", L"My App");
  // Descriptions are found with the path compared case-insensitively.
  EXPECT_EQ(sys.FileDescription(L"c:\\app\\APP.EXE"), L"My App");
  EXPECT_FALSE(sys.FileDescription(L"C:\\App\\other.exe").has_value());
}

TEST(MemorySystemValues, ErrorMessages) {
  MemorySystem sys;
  EXPECT_EQ(sys.ErrorMessage(2), L"指定されたファイルが見つかりません。");
  EXPECT_EQ(sys.ErrorMessage(5), L"アクセスが拒否されました。");
  EXPECT_EQ(sys.ErrorMessage(1223), L"この操作はユーザーによって取り消されました。");
  // Codes with no text give "エラー " followed by the number, until SetErrorMessage supplies a text.
  EXPECT_EQ(sys.ErrorMessage(31), L"エラー 31");
  sys.SetErrorMessage(31, L"デバイスが動作していません。");
  EXPECT_EQ(sys.ErrorMessage(31), L"デバイスが動作していません。");
}

TEST(MemoryIcons, ExtractionIsRecordedAndReleasesAreCounted) {
  MemorySystem sys;
  sys.AddIcon(L"C:\\Windows\\system32\\shell32.dll", -3);
  {
    // The path matches regardless of case. One icon yields two distinct handles, counted as two
    // live icons. Reset releases one, and leaving the scope releases the other.
    ExtractedIcons icons = sys.ExtractIcons(L"c:\\windows\\SYSTEM32\\shell32.dll", -3);
    EXPECT_EQ(icons.count, 1);
    EXPECT_TRUE(icons.large);
    EXPECT_TRUE(icons.small);
    EXPECT_NE(icons.large.get(), icons.small.get());
    EXPECT_EQ(sys.LiveIconCount(), 2);
    icons.large.Reset();
    EXPECT_EQ(sys.LiveIconCount(), 1);
  }
  EXPECT_EQ(sys.LiveIconCount(), 0);
  EXPECT_EQ(sys.BadIconReleases(), 0);

  // A missing index, a missing file and a deleted file each give count 0. All four calls are
  // recorded with the path as passed.
  EXPECT_EQ(sys.ExtractIcons(L"C:\\Windows\\system32\\shell32.dll", 0).count, 0);  // no such index
  EXPECT_EQ(sys.ExtractIcons(L"C:\\none.exe", 0).count, 0);
  sys.DeleteFile(L"C:\\Windows\\system32\\shell32.dll");
  EXPECT_EQ(sys.ExtractIcons(L"C:\\Windows\\system32\\shell32.dll", -3).count, 0);  // the file is gone

  ASSERT_EQ(sys.ExtractCalls().size(), 4u);
  EXPECT_EQ(sys.ExtractCalls()[0].file, L"c:\\windows\\SYSTEM32\\shell32.dll");
  EXPECT_EQ(sys.ExtractCalls()[0].index, -3);
  EXPECT_EQ(sys.ExtractCalls()[0].count, 1);
  EXPECT_EQ(sys.ExtractCalls()[1].count, 0);
  EXPECT_EQ(sys.LiveIconCount(), 0);
}

TEST(MemoryIcons, DoubleReleaseIsCountedNotFatal) {
  MemorySystem sys;
  sys.AddIcon(L"C:\\a.exe", 0);
  ExtractedIcons icons = sys.ExtractIcons(L"C:\\a.exe", 0);
  const auto handle = icons.small.get();
  sys.ReleaseIcon(handle);
  // The second release of the same handle is counted in BadIconReleases instead of aborting.
  sys.ReleaseIcon(handle);
  EXPECT_EQ(sys.BadIconReleases(), 1);
}

}  // namespace
}  // namespace tavrel
