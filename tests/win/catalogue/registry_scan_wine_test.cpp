// The scan on Wine's live registry through the win32 adapters. Wine 8 does not merge the
// per-user classes into HKEY_CLASSES_ROOT, so the fixture lives in the machine hive only.
#include <gtest/gtest.h>

#include "app/app_context.h"
#include "catalogue/program_path.h"
#include "catalogue/reload.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/regfile/reg_file.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_text_compare.h"
#include "support/recording_main_view.h"
#include "support/scripted_prompter.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

// Fixture that writes its own classes into the machine hive through the real Win32 registry: a
// unique extension pointing at a type with two verbs, a friendly name and an icon, plus a bare
// type with no shell key. The destructor removes all three trees.
class RegistryScanWineTest : public ::testing::Test {
 protected:
  RegistryScanWineTest() {
    // The FriendlyTypeName names a DLL the test expects not to resolve, so the description column
    // falls back to the default text. The edit verb is written before Open, yet the row is
    // expected to show Open.
    const RegFileStatus status = LoadRegText(registry, L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + ext + L"]\n@=\"" + type +
                                                           L"\"\n"
                                                           L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"]\n"
                                                           L"@=\"Tavrel scan test\"\n"
                                                           L"\"FriendlyTypeName\"=\"@C:\\\\nowhere\\\\none.dll,-1\"\n"
                                                           L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"\\shell\\edit\\command]\n"
                                                           L"@=\"notepad.exe /e %1\"\n"
                                                           L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"\\shell\\Open\\command]\n"
                                                           L"@=\"notepad.exe %1\"\n"
                                                           L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + type + L"\\DefaultIcon]\n"
                                                           L"@=\"%SystemRoot%\\\\system32\\\\shell32.dll,3\"\n"
                                                           L"[HKEY_LOCAL_MACHINE\\Software\\Classes\\" + bare + L"]\n"
                                                           L"@=\"No shell\"\n");
    // The failing line of the .reg text is streamed so a parse error can be found.
    EXPECT_TRUE(status.ok()) << status.line;
  }
  ~RegistryScanWineTest() override {
    // The status is discarded so cleanup goes on through all three names even when one is already
    // missing.
    for (const auto& name : {ext, type, bare}) (void)registry.DeleteTree(Hive::LocalMachine, L"Software\\Classes\\" + name);
  }

  // Linear search for the first row whose extension and file type both match exactly
  // (case-sensitive). An empty extension selects a file-type-only row. Returns nullptr when
  // nothing matches.
  const AssociationRow* FindRow(std::wstring_view extension, std::wstring_view fileType) const {
    for (const auto& row : rows.Rows()) {
      if (row.extension == extension && row.FileType() == fileType) return &row;
    }
    return nullptr;
  }

  Win32Registry registry;
  Win32System system;
  Win32TextCompare text;
  ScriptedPrompter prompter;
  RecordingMainView view;
  MemoryIconList icons;
  AssociationList rows;
  Settings settings;
  // ctx holds references to the members above; members are built in declaration order, so those
  // members must stay declared before it.
  AppContext ctx{registry, system, prompter, text, view, icons, rows, settings};
  // Unique names keep the fixture clear of real classes and of other runs' leftovers.
  const std::wstring ext = test::UniqueName(L".tvscan");
  const std::wstring type = test::UniqueName(L"Tavrel.ScanType");
  const std::wstring bare = test::UniqueName(L"Tavrel.ScanBare");
};

TEST_F(RegistryScanWineTest, FindsTheFixtureRowsWithIcons) {
  // With readScope 2 the bare type shows up as a file-type-only row; with 0, in the next test, it
  // does not.
  settings.readScope = 2;
  settings.showIcons = true;
  BuildPathDirectories(ctx);
  ReloadRegistry(ctx);

  const AssociationRow* row = FindRow(ext, type);
  ASSERT_NE(row, nullptr);
  // One entry per column: extension, type, description, verb, command, icon text, user. The loop
  // indexes this vector with kColumnCount, so it must hold at least that many entries.
  const std::vector<std::wstring> expected = {ext, type, L"Tavrel scan test", L"Open", L"notepad.exe %1",
                                              L"%SystemRoot%\\system32\\shell32.dll,3", L"A"};
  for (int c = 0; c < kColumnCount; ++c) EXPECT_EQ(row->Column(c), expected[static_cast<std::size_t>(c)]) << c;
  // A non-negative image index means an icon was loaded for the row.
  EXPECT_GE(row->image, 0) << "Wine's shell32.dll has icons";

  const AssociationRow* bareRow = FindRow(L"", bare);
  ASSERT_NE(bareRow, nullptr);
  // A type with no shell key gets " -" in the action column.
  EXPECT_EQ(bareRow->sub[kAction], L" -");
  EXPECT_EQ(bareRow->User(), L"A");
  // The type already reached through the extension row must not be listed a second time.
  EXPECT_EQ(FindRow(L"", type), nullptr) << "a type named by an extension row gets no row of its own";

  // The first status is the loading text. rfind at position 0 tests that the final status starts
  // with the file-type-only prefix.
  EXPECT_EQ(view.StatusHistory().front(), L"レジストリ読み込み中...");
  EXPECT_EQ(view.Status().rfind(L"ファイルタイプのみ", 0), 0u);
  // After the reload the view is back to normal: no busy cursor, the list is shown, and the update
  // calls are balanced back to depth 0.
  EXPECT_FALSE(view.BusyCursor());
  EXPECT_TRUE(view.ListVisible());
  EXPECT_EQ(view.UpdateDepth(), 0);
  // Rows sorted by extension with lstrcmpW: every file-type row comes first.
  for (int i = 1; i < rows.Count(); ++i) {
    // Neighbouring rows must compare less than or equal. An empty extension sorts before any ".x",
    // which puts the file-type rows first.
    EXPECT_LE(text.Compare(rows.Row(i - 1).extension, rows.Row(i).extension), 0) << i;
  }
}

TEST_F(RegistryScanWineTest, IconsOffLoadsNoImage) {
  // Scope 0 leaves out file-type-only rows, so the bare type must be absent.
  settings.readScope = 0;
  settings.showIcons = false;
  BuildPathDirectories(ctx);
  ReloadRegistry(ctx);
  ASSERT_NE(FindRow(ext, type), nullptr);
  EXPECT_EQ(FindRow(L"", bare), nullptr);
  // With icons off nothing is added to the icon list, and every row keeps image -1.
  EXPECT_EQ(icons.Count(), 0);
  for (const auto& row : rows.Rows()) ASSERT_EQ(row.image, -1);
}

}  // namespace
}  // namespace tavrel
