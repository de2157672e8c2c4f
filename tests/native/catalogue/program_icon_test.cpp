/*
 * Tests the steps that turn a command or icon text into an image in the icon list. The Path
 * variable is split into directories, the program is taken from a command line and searched for in
 * those directories, a ",index" suffix is parsed, and the icon is extracted and added, optionally
 * through a cache. The catalogue fixture sets the search directories to system32 first and then
 * Windows.
 */
#include <gtest/gtest.h>

#include "catalogue/program_icon.h"
#include "catalogue/program_path.h"
#include "catalogue_fixture.h"

namespace tavrel {
namespace {

TEST(SplitPathDirectories, EndsEveryPieceInABackslashAndSkipsOnlyATrailingEmptyPiece) {
  using Dirs = std::vector<std::wstring>;
  EXPECT_EQ(SplitPathDirectories(L"C:\\A;C:\\B\\"), (Dirs{L"C:\\A\\", L"C:\\B\\"}));
  EXPECT_EQ(SplitPathDirectories(L"C:\\A;"), (Dirs{L"C:\\A\\"}));
  EXPECT_EQ(SplitPathDirectories(L"C:\\A"), (Dirs{L"C:\\A\\"}));
  EXPECT_EQ(SplitPathDirectories(L""), Dirs{});
  EXPECT_EQ(SplitPathDirectories(L"C:\\A;C:\\A"), (Dirs{L"C:\\A\\", L"C:\\A\\"})) << "duplicates stay";
  // An empty piece in the middle is kept and becomes a lone backslash.
  EXPECT_EQ(SplitPathDirectories(L"C:\\A;;C:\\B"), (Dirs{L"C:\\A\\", L"\\", L"C:\\B\\"}));
}

TEST(ProgramOfCommandLine, TakesTheQuotedPartOrTheFirstWord) {
  struct Case {
    const wchar_t* text;
    const wchar_t* program;
  };
  // A doubled quote inside quotes gives one quote. A text with an unclosed quote, or one that
  // starts with a blank, comes back whole. An unquoted path with blanks is cut at its first blank.
  const Case cases[] = {
      {L"notepad.exe %1", L"notepad.exe"},
      {L"\"C:\\Program Files\\App\\app.exe\" \"%1\" /x", L"C:\\Program Files\\App\\app.exe"},
      {L"\"C:\\a\"\"b.exe\" x", L"C:\\a\"b.exe"},
      {L"\"C:\\open ended.exe", L"\"C:\\open ended.exe"},
      {L"C:\\Program Files\\App\\app.exe", L"C:\\Program"},
      {L" lead", L" lead"},
      {L"single", L"single"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramOfCommandLine(c.text), c.program) << ToUtf8(c.text);
}

class ProgramIconTest : public CatalogueTest {
 protected:
  // The search uses the fixture's directory list, so system32 is tried before Windows.
  std::wstring Resolve(std::wstring_view text) { return ResolveProgramPath(system, ctx.pathDirectories, text); }
};

TEST_F(ProgramIconTest, BuildPathDirectoriesReadsTheWholePathVariable) {
  // The 300-character directory shows that the variable is read past 260 characters, and the
  // trailing semicolon adds no piece.
  std::wstring longDir = L"C:\\" + std::wstring(300, L'x');
  system.SetEnvironmentVariable(L"Path", longDir + L";C:\\B\\;");
  BuildPathDirectories(ctx);
  EXPECT_EQ(ctx.pathDirectories, (std::vector<std::wstring>{longDir + L"\\", L"C:\\B\\"}));

  // With no Path variable the list ends up empty.
  system.RemoveEnvironmentVariable(L"Path");
  BuildPathDirectories(ctx);
  EXPECT_TRUE(ctx.pathDirectories.empty());
}

TEST_F(ProgramIconTest, ResolveProgramPathSearchesPathOnlyForNamesWithoutADriveColon) {
  system.AddFile(L"C:\\Windows\\notepad.exe");
  system.AddFile(L"C:\\Windows\\system32\\tool");
  EXPECT_EQ(Resolve(L"notepad.exe %1"), L"C:\\Windows\\notepad.exe");
  EXPECT_EQ(Resolve(L"tool /x"), L"C:\\Windows\\system32\\tool");
  EXPECT_EQ(Resolve(L"notepad %1"), L"notepad") << "no extension is tried";
  // A name found in no directory comes back as written.
  EXPECT_EQ(Resolve(L"missing.exe %1"), L"missing.exe");
  // The environment reference is expanded, which gives the full Windows path.
  EXPECT_EQ(Resolve(L"%SystemRoot%\\notepad.exe %1"), L"C:\\Windows\\notepad.exe");
  EXPECT_EQ(Resolve(L"\"C:\\Program Files\\App\\app.exe\" \"%1\""), L"C:\\Program Files\\App\\app.exe");

  // An expansion longer than 260 characters arrives whole.
  const std::wstring deep = L"C:\\" + std::wstring(280, L'd');
  system.SetEnvironmentVariable(L"DEEP", deep);
  EXPECT_EQ(Resolve(L"%DEEP%\\app.exe /x"), deep + L"\\app.exe");
}

TEST_F(ProgramIconTest, LoadProgramIconReadsFileAndIndexOfAnIconText) {
  system.AddIcon(L"C:\\Windows\\system32\\shell32.dll", -3);
  system.AddIcon(L"C:\\Program Files\\App\\app.exe", 2);
  system.AddIcon(L"C:\\Program Files\\App\\app.exe", 0);
  system.AddFile(L"C:\\Program Files\\App\\noicons.dll");
  // Reset empties the icon list at size 16, so the indexes returned below count up from 0.
  icons.Reset(16);

  // With true the text is an icon text "file,index". The file is expanded, the index -3 is passed
  // to the extraction as it is, and the first image gets index 0.
  EXPECT_EQ(LoadProgramIcon(ctx, L"%SystemRoot%\\system32\\shell32.dll,-3", true), 0);
  ASSERT_EQ(system.ExtractCalls().size(), 1u);
  EXPECT_EQ(system.ExtractCalls()[0].file, L"C:\\Windows\\system32\\shell32.dll");
  EXPECT_EQ(system.ExtractCalls()[0].index, -3);

  // Traced: the text splits at the comma into the file, blanks included, and index 2, and the
  // image is added at list index 1.
  EXPECT_EQ(LoadProgramIcon(ctx, L"C:\\Program Files\\App\\app.exe,2", true), 1) << "blanks kept before a comma";
  EXPECT_EQ(LoadProgramIcon(ctx, L"\"C:\\Program Files\\App\\app.exe\",2", true), 2);
  EXPECT_EQ(LoadProgramIcon(ctx, L"C:\\Program Files\\App\\app.exe,x", true), 3) << "a bad index is 0";
  // Without a comma the icon text is cut at the first blank, which leaves "C:\Program", a file
  // with no icon.
  EXPECT_EQ(LoadProgramIcon(ctx, L"C:\\Program Files\\App\\app.exe", true), -1) << "cut at the first blank";
  // With false the text is a command line, so the quoted program is taken, and the result is the
  // fifth image, index 4.
  EXPECT_EQ(LoadProgramIcon(ctx, L"\"C:\\Program Files\\App\\app.exe\" %1", false), 4);
  EXPECT_EQ(LoadProgramIcon(ctx, L"C:\\Program Files\\App\\noicons.dll,0", true), -1) << "no icon in the file";
  EXPECT_EQ(LoadProgramIcon(ctx, L"unknown.exe %1", false), -1) << "found on no PATH directory";
  EXPECT_EQ(LoadProgramIcon(ctx, L"", false), -1);
  // Five loads added one image each, and the failures added none.
  EXPECT_EQ(icons.Count(), 5);
  EXPECT_EQ(system.LiveIconCount(), 0) << "both handles are released";
}

TEST(ParseIconIndex, ReadsASignedIntegerOrGivesZero) {
  EXPECT_EQ(ParseIconIndex(L"12"), 12);
  EXPECT_EQ(ParseIconIndex(L"-3"), -3);
  EXPECT_EQ(ParseIconIndex(L" 4"), 4);
  EXPECT_EQ(ParseIconIndex(L""), 0);
  EXPECT_EQ(ParseIconIndex(L"-"), 0);
  EXPECT_EQ(ParseIconIndex(L"1a"), 0);
  // The lowest int parses, while one past the highest gives 0 rather than wrapping.
  EXPECT_EQ(ParseIconIndex(L"-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseIconIndex(L"2147483648"), 0);
}

TEST_F(ProgramIconTest, WithIconsOffNoFileIsOpened) {
  system.AddIcon(L"C:\\Windows\\notepad.exe", 0);
  settings.showIcons = false;
  const int before = system.FileExistsCalls();
  EXPECT_EQ(LoadProgramIcon(ctx, L"notepad.exe %1", false), -1);
  // InsertRowWithIcon returns the new row's list index, 0 here, and stores image -1 without
  // checking any file.
  EXPECT_EQ(InsertRowWithIcon(ctx, -1, {L".txt", L"txtfile", L"", L"open", L"notepad.exe %1", L"notepad.exe,0", L"A"}), 0);
  EXPECT_EQ(rows.Row(0).image, -1);
  EXPECT_EQ(system.FileExistsCalls(), before);
  EXPECT_TRUE(system.ExtractCalls().empty());
}

TEST_F(ProgramIconTest, InsertRowWithIconUsesTheIconTextElseTheProgramWithoutASecondTry) {
  system.AddIcon(L"C:\\Windows\\notepad.exe", 0);
  system.AddIcon(L"C:\\Windows\\system32\\imageres.dll", 5);
  icons.Reset(16);
  // Row .a uses its icon text. Row .b's "%1" and row .c's empty icon text fall back to the
  // command's program, and each extracts it again, giving images 1 and 2. Row .d's icon text names
  // a missing file, and the program is then not tried.
  InsertRowWithIcon(ctx, -1, {L".a", L"a", L"", L"open", L"notepad.exe %1", L"%SystemRoot%\\system32\\imageres.dll,5", L"A"});
  InsertRowWithIcon(ctx, -1, {L".b", L"b", L"", L"open", L"notepad.exe %1", L"%1", L"A"});
  InsertRowWithIcon(ctx, -1, {L".c", L"c", L"", L"open", L"notepad.exe %1", L"", L"A"});
  InsertRowWithIcon(ctx, -1, {L".d", L"d", L"", L"open", L"notepad.exe %1", L"C:\\gone.ico", L"A"});
  ASSERT_EQ(rows.Count(), 4);
  EXPECT_EQ(rows.Row(0).image, 0);
  EXPECT_EQ(rows.Row(1).image, 1) << "%1: the program's icon";
  EXPECT_EQ(rows.Row(2).image, 2);
  EXPECT_EQ(rows.Row(3).image, -1) << "an icon text that does not resolve gives none";
}

TEST_F(ProgramIconTest, ACacheExtractsEachFileAndIndexOnce) {
  system.AddIcon(L"C:\\Windows\\notepad.exe", 0);
  system.AddIcon(L"C:\\Windows\\notepad.exe", 1);
  icons.Reset(16);
  // The cache is built on the fixture's text comparer, and the second load shows two spellings of
  // one path sharing an entry.
  IconCache cache(text);
  EXPECT_EQ(LoadProgramIcon(ctx, L"notepad.exe %1", false, &cache), 0);
  EXPECT_EQ(LoadProgramIcon(ctx, L"C:\\WINDOWS\\NOTEPAD.EXE /p %1", false, &cache), 0) << "one file, two spellings";
  EXPECT_EQ(LoadProgramIcon(ctx, L"%SystemRoot%\\notepad.exe,0", true, &cache), 0);
  EXPECT_EQ(LoadProgramIcon(ctx, L"%SystemRoot%\\notepad.exe,1", true, &cache), 1);
  EXPECT_EQ(LoadProgramIcon(ctx, L"gone.exe", false, &cache), -1);
  EXPECT_EQ(LoadProgramIcon(ctx, L"gone.exe", false, &cache), -1);
  EXPECT_EQ(system.ExtractCalls().size(), 2u);
  EXPECT_EQ(icons.Count(), 2);
  // Three loads were made: notepad index 0, notepad index 1, and the first gone.exe. The second
  // gone.exe gets its -1 from the cache. Only the two notepad loads reached extraction, because
  // gone.exe was not found.
  EXPECT_EQ(cache.Loads(), 3u);
}

}  // namespace
}  // namespace tavrel
