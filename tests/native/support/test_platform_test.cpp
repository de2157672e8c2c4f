/*
 * Tests TestPlatform, the memory-backed set of ports behind AppContext. It checks that the context
 * refers to the platform's own members and that LoadReg seeds the memory registry or reports the
 * failing line. It also checks that the system's emulated regedit, started through ShellExecute,
 * imports a saved script into that same registry. The fixture writes a one-key script to the
 * backup folder; the regedit tests then check the registry and the run records kept by the system.
 */
#include "support/test_platform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

const std::vector<std::wstring> kScript = {
    L"Windows Registry Editor Version 5.00",
    L"",
    L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.abc]",
    L"@=\"abcfile\"",
    L"",
};

// A ShellExecute request for regedit.exe with the runas verb, owned by the test main window. Only
// the parameters differ between tests.
ShellExecuteRequest RunRegedit(std::wstring parameters) {
  ShellExecuteRequest r;
  r.mask = 0x4540;
  r.owner = kTestMainWindow;
  r.verb = L"runas";
  r.file = L"regedit.exe";
  r.parameters = std::move(parameters);
  return r;
}

class TestPlatformTest : public ::testing::Test {
 protected:
  void SaveScript() {
    // The backup folder does not exist at first, so it is created before the script is written.
    ASSERT_TRUE(t.system.CreateDirectories(t.settings.backupFolder));
    ASSERT_TRUE(t.system.WriteFile(path, EncodeRegLines(kScript)));
  }
  // True only once the key written by kScript exists with its default value.
  bool Imported() { return t.registry.OpenRead(Hive::LocalMachine, L"Software\\Classes\\.abc").DefaultText() == L"abcfile"; }

  TestPlatform t;
  // Declared after t, because members are built in declaration order and this initialiser reads
  // t.settings.
  const std::wstring path = t.settings.backupFolder + L"\\tmp.reg";
};

TEST_F(TestPlatformTest, ContextIsWiredToThePorts) {
  EXPECT_EQ(&t.ctx.registry, &t.registry);
  EXPECT_EQ(&t.ctx.system, &t.system);
  EXPECT_EQ(&t.ctx.prompter, &t.prompter);
  EXPECT_EQ(&t.ctx.view, &t.view);
  EXPECT_EQ(&t.ctx.rows, &t.rows);
  EXPECT_NE(t.ctx.mainWindow, 0u);
  EXPECT_EQ(t.settings.backupFolder, L"C:\\Users\\user\\Documents\\Tavrel");
}

TEST_F(TestPlatformTest, LoadRegSeedsTheRegistry) {
  t.LoadReg(LR"([HKEY_CURRENT_USER\Software\Classes\.txt]
@="txtfile"

[HKEY_CLASSES_ROOT\txtfile\shell\open\command]
@="notepad.exe %1")");
  // A key written under HKEY_CURRENT_USER\Software\Classes is read through ClassesRoot. A key
  // written through HKEY_CLASSES_ROOT appears under the machine Classes key. Together they show
  // the memory registry keeps the merged view.
  EXPECT_EQ(t.registry.OpenRead(Hive::ClassesRoot, L".txt").DefaultText(), L"txtfile");
  EXPECT_TRUE(t.registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\txtfile\\shell\\open\\command"));
}

TEST_F(TestPlatformTest, LoadRegFailsTheTestWithTheLineNumber) {
  EXPECT_NONFATAL_FAILURE(t.LoadReg(L"[HKEY_CURRENT_USER\\Software\\X]\n@=\"a\"\n@=dword:zz\n"), "line 3");
}

TEST_F(TestPlatformTest, RegeditImportsTheScript) {
  SaveScript();
  ShellExecuteResult r = t.system.ShellExecute(RunRegedit(L"/s \"" + path + L"\""));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(Imported());
  ASSERT_EQ(t.system.RegeditRuns().size(), 1u);
  ASSERT_EQ(t.system.RegeditRuns()[0].imports.size(), 1u);
  EXPECT_TRUE(t.system.RegeditRuns()[0].imports[0].applied);
}

TEST_F(TestPlatformTest, RegeditRejectsAnUnknownSwitch) {
  SaveScript();
  // An unknown switch still lets the process start, so ok is true. The run is marked refused and
  // keeps the rejected switch.
  ASSERT_TRUE(t.system.ShellExecute(RunRegedit(L"/s /i \"" + path + L"\"")).ok);  // it starts...
  EXPECT_FALSE(Imported());                                                     // ...and imports nothing
  EXPECT_TRUE(t.system.RegeditRuns()[0].refused);
  EXPECT_EQ(t.system.RegeditRuns()[0].commandLine.rejectedSwitch, L"/i");
}

TEST_F(TestPlatformTest, DeclinedElevationImportsNothing) {
  SaveScript();
  // Declining elevation makes ShellExecute fail and report the given code in instApp.
  t.system.DeclineElevation(5);
  ShellExecuteResult r = t.system.ShellExecute(RunRegedit(L"/s \"" + path + L"\""));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.instApp, 5);
  EXPECT_FALSE(Imported());
}

TEST_F(TestPlatformTest, SlowRegeditImportsWhenItEndsFromTheFileReadAtStart) {
  SaveScript();
  // Regedit is set to take 20,000 ms of simulated time. The script is deleted right after launch,
  // so the later import can only come from what was read at start.
  t.system.SetRegeditDuration(20'000);
  ShellExecuteResult r = t.system.ShellExecute(RunRegedit(L"/s \"" + path + L"\""));
  ASSERT_TRUE(r.process);
  ASSERT_TRUE(t.system.DeleteFile(path));  // the caller deletes the script once regedit runs
  int timeouts = 0;
  // The loop makes 101 waits of 100 ms before the counter exceeds 100, so the clock reads 10,100
  // ms, still short of 20,000.
  while (r.process.Wait(100) == WaitResult::Timeout && ++timeouts <= 100) {
  }
  EXPECT_EQ(t.system.NowMs(), 10'100u);
  EXPECT_FALSE(Imported());  // still running
  EXPECT_FALSE(t.system.RegeditRuns()[0].ended);
  // 9,900 more ms reach the 20,000 ms duration. Only then does the run end and apply the import.
  t.system.AdvanceMs(9'900);
  EXPECT_TRUE(t.system.RegeditRuns()[0].ended);
  EXPECT_TRUE(Imported());
}

TEST_F(TestPlatformTest, RegeditReportsABadScript) {
  ASSERT_TRUE(t.system.CreateDirectories(t.settings.backupFolder));
  ASSERT_TRUE(t.system.WriteFile(path, EncodeRegLines({L"Windows Registry Editor Version 5.00", L"", L"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.abc]", L"@=hex:zz"})));
  // The path is passed without quotes; the default backup folder holds no spaces.
  ASSERT_TRUE(t.system.ShellExecute(RunRegedit(L"/s " + path)).ok);
  const RegeditImport& import = t.system.RegeditRuns()[0].imports.at(0);
  EXPECT_FALSE(import.applied);
  EXPECT_NE(import.error.find(L"line 4"), std::wstring::npos);
  EXPECT_FALSE(t.registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\.abc"));
}

}  // namespace
}  // namespace tavrel
