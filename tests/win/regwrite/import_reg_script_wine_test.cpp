// The all-users write path end to end: a registry script with every line kind, imported by
// the real regedit.exe through ImportRegScript, then read back from the machine hive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_context.h"
#include "catalogue/association_list.h"
#include "platform/memory/memory_icon_list.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_text_compare.h"
#include "regwrite/import_reg_script.h"
#include "support/recording_main_view.h"
#include "support/scripted_prompter.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

// Every key in this file is relative to the machine classes root.
const std::wstring kClasses = L"Software\\Classes";

class ImportRegScriptWineTest : public ::testing::Test {
 protected:
  // The backup folder sits two levels below folders that do not exist yet. The first test expects
  // them all to exist after the import.
  ImportRegScriptWineTest() { ctx.settings.backupFolder = folder / L"deep\\er\\Tavrel"; }
  ~ImportRegScriptWineTest() override {
    for (const auto& key : {extension, fileType, L"Applications\\" + program}) {
      (void)registry.DeleteTree(Hive::LocalMachine, JoinKeyPath(kClasses, key));
    }
  }

  // A missing key gives a RegKey that tests false, which the EXPECT_FALSE checks below rely on.
  RegKey Machine(const std::wstring& path) { return registry.OpenRead(Hive::LocalMachine, JoinKeyPath(kClasses, path)); }
  // A failed ASSERT in this void helper returns only from Seed; the test goes on, and gtest
  // records the failure.
  void Seed(const std::wstring& path, std::wstring_view name, std::wstring_view text) {
    RegKey key;
    ASSERT_TRUE(registry.Create(Hive::LocalMachine, JoinKeyPath(kClasses, path), kKeyAllAccess, key).ok());
    ASSERT_TRUE(key.SetText(name, text).ok());
  }

  Win32Registry registry;
  Win32System system;
  ScriptedPrompter prompter;  // any box fails the test
  Win32TextCompare text;
  RecordingMainView view;
  MemoryIconList icons;
  AssociationList rows;
  Settings settings;
  AppContext ctx{registry, system, prompter, text, view, icons, rows, settings};
  test::ScratchFolder folder;

  const std::wstring extension = test::UniqueName(L".tvrw");
  const std::wstring fileType = test::UniqueName(L"tvrw.file");
  const std::wstring program = test::UniqueName(L"tvrw") + L".exe";
};

TEST_F(ImportRegScriptWineTest, RealRegeditCarriesOutEveryLineKind) {
  // The seeds give every deletion line something to remove, and give the default-value line an old
  // value to replace.
  Seed(fileType, L"", L"old");
  Seed(fileType, L"FriendlyTypeName", L"@shell32.dll,-1");
  Seed(fileType + L"\\shell\\edit\\command", L"", L"edit.exe");
  Seed(L"Applications\\" + program + L"\\shell\\open\\command", L"", L"app.exe");
  // Quotes, spaces and non-ASCII text check that the value survives the escaping of the script.
  const std::wstring command = LR"("C:\Program Files\ツール\app.exe" "%1")";

  RegScript script;
  // The edit verb is deleted before the type key is rewritten. The Applications key goes through
  // the classes-root deletion form, not the plain one.
  script.AddDeleteKey(fileType + L"\\shell\\edit")
      .AddKey(fileType)
      .AddDefaultValue(L"Tavrel の \"test\" file")
      .AddDeleteValue(L"FriendlyTypeName")
      .AddKey(fileType + L"\\shell\\open\\command")
      .AddDefaultValue(command)
      .AddKey(extension)
      .AddDefaultValue(fileType)
      .AddDeleteClassesRootKey(L"Applications\\" + program);

  ASSERT_TRUE(ImportRegScript(ctx, script, 0));

  EXPECT_FALSE(Machine(fileType + L"\\shell\\edit")) << "key-deletion line";
  EXPECT_EQ(Machine(fileType).DefaultText(), L"Tavrel の \"test\" file") << "key and default-value lines";
  EXPECT_FALSE(Machine(fileType).GetValue(L"FriendlyTypeName")) << "value-deletion line";
  EXPECT_EQ(Machine(fileType + L"\\shell\\open\\command").DefaultText(), command) << "escaped value";
  EXPECT_EQ(Machine(extension).DefaultText(), fileType);
  EXPECT_FALSE(Machine(L"Applications\\" + program)) << "merged-view key-deletion line";

  EXPECT_TRUE(system.DirectoryExists(settings.backupFolder));
  // The script file written into the backup folder must be gone after the import.
  EXPECT_FALSE(system.FileExists(settings.backupFolder + L"\\tmp.reg"));
}

// An empty default must be written as a present, empty string, replacing "before", not left out.
TEST_F(ImportRegScriptWineTest, AnEmptyDefaultValueIsWrittenAsAnEmptyString) {
  Seed(extension, L"", L"before");
  RegScript script;
  script.AddKey(extension).AddDefaultValue(L"");

  ASSERT_TRUE(ImportRegScript(ctx, script, 0));

  // GetValue succeeding shows the default value exists, not merely that it reads as empty.
  const auto value = Machine(extension).GetValue(L"");
  ASSERT_TRUE(value);
  EXPECT_EQ(Machine(extension).DefaultText(), L"");
}

}  // namespace
}  // namespace tavrel
