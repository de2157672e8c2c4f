// Win32System's processes: batch files through CreateProcess, regedit through ShellExecute.
#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/regfile/reg_file.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

// SEE_MASK_UNICODE | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS, as the program starts regedit.
constexpr std::uint32_t kImportMask = 0x4540;
// The upper bound on waiting for a started process to end.
constexpr std::uint32_t kLongWait = 60000;

std::vector<std::uint8_t> Ascii(const std::string& text) { return {text.begin(), text.end()}; }

// Each test gets a fresh scratch folder; the registry is used by the regedit test.
class Win32ProcessTest : public ::testing::Test {
 protected:
  Win32System system;
  Win32Registry registry;
  test::ScratchFolder folder;
};

TEST_F(Win32ProcessTest, ABatchFileRunsWithItsArgumentsAndEnds) {
  ASSERT_TRUE(system.CreateDirectories(folder / L"with blank"));
  const std::wstring batch = folder / L"with blank\\write.bat";
  const std::wstring output = folder / L"with blank\\out.txt";
  // The batch writes its second argument, unquoted by %~2, into the file named by its first:
  // "hello" ends up as "hello\r\n".
  ASSERT_TRUE(system.WriteFile(batch, Ascii("@echo off\r\necho %~2>\"%~1\"\r\n")));

  // The same run is made once without a window placement and once with one.
  for (const bool placed : {false, true}) {
    // The output is deleted first, so a file left by the earlier pass cannot satisfy the check.
    system.DeleteFile(output);
    WindowPlacement placement;
    placement = {placed, 10, 20, 100};
    ProcessStartResult started =
        system.CreateProcess(L"\"" + batch + L"\" \"" + output + L"\" \"hello\"", placement);
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(started.process);
    EXPECT_EQ(started.process.Wait(kLongWait), WaitResult::Ended);
    const auto written = system.ReadFile(output);
    ASSERT_TRUE(written.has_value()) << placed;
    EXPECT_EQ(std::string(written->begin(), written->end()), "hello\r\n");
  }
}

TEST_F(Win32ProcessTest, WaitTimesOutWhileTheBatchRuns) {
  const std::wstring batch = folder / L"wait.bat";
  const std::wstring flag = folder / L"flag";
  // The batch loops until the flag file exists, so it keeps running until the test writes that
  // file.
  ASSERT_TRUE(system.WriteFile(batch, Ascii("@echo off\r\n:again\r\nif not exist \"%~1\" goto again\r\n")));
  ProcessStartResult started = system.CreateProcess(L"\"" + batch + L"\" \"" + flag + L"\"", {});
  ASSERT_TRUE(started.ok) << started.error;
  // A zero wait only checks the process: it is still looping.
  EXPECT_EQ(started.process.Wait(0), WaitResult::Timeout);
  ASSERT_TRUE(system.WriteFile(flag, {}));
  EXPECT_EQ(started.process.Wait(kLongWait), WaitResult::Ended);
}

TEST_F(Win32ProcessTest, AProgramThatCannotStartGivesTheSystemError) {
  // A missing program fails in CreateProcess with ERROR_FILE_NOT_FOUND, no process is returned,
  // and the error has a readable message.
  ProcessStartResult started = system.CreateProcess(L"\"" + folder / L"missing.exe" + L"\" x", {});
  EXPECT_FALSE(started.ok);
  EXPECT_EQ(started.error, static_cast<std::uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(started.process);
  EXPECT_FALSE(system.ErrorMessage(started.error).empty());
}

TEST_F(Win32ProcessTest, ShellExecuteOfAMissingFileFails) {
  ShellExecuteRequest request;
  request.mask = kImportMask;
  request.verb = L"runas";
  request.file = folder / L"missing.exe";
  ShellExecuteResult result = system.ShellExecute(request);
  EXPECT_FALSE(result.ok);
  // As ShellExecute reports, an instance value of 32 or below means failure.
  EXPECT_LE(result.instApp, 32);
  EXPECT_FALSE(result.process);
}

// The all-users write path: a UTF-16 registry script from the .reg writer, imported by the real regedit.exe,
// started elevated, waited for, and read back.
TEST_F(Win32ProcessTest, RegeditImportsAScriptStartedWithRunas) {
  test::ScratchKey user(registry, Hive::CurrentUser, L"Software\\TavrelTest");
  test::ScratchKey machine(registry, Hive::LocalMachine, L"Software\\TavrelTest");
  ASSERT_FALSE(user.path().empty());
  ASSERT_FALSE(machine.path().empty());
  // A non-ASCII folder name and a quoted "%1" check that the UTF-16 script keeps both intact.
  const std::wstring program = L"\"C:\\Program Files\\ツール\\app.exe\" \"%1\"";
  RegFile script;
  script.AddKey(Hive::CurrentUser, user / L".tvx").Set(L"", RegValue::String(L"tvxfile"));
  script.AddKey(Hive::LocalMachine, machine / L"tvxfile\\shell\\open\\command")
      .Set(L"", RegValue::String(program))
      .Set(L"Count", RegValue::Dword(42));
  const std::wstring file = folder / L"tmp dir\\tmp.reg";
  ASSERT_TRUE(system.CreateDirectories(folder / L"tmp dir"));
  ASSERT_TRUE(system.WriteFile(file, WriteRegFile(script)));

  ShellExecuteRequest request;
  request.mask = kImportMask;
  request.verb = L"runas";
  request.file = L"regedit.exe";
  // /s imports without asking; the script's path is quoted, because "tmp dir" contains a blank.
  request.parameters = L"/s \"" + file + L"\"";
  ShellExecuteResult result = system.ShellExecute(request);
  ASSERT_TRUE(result.ok);
  EXPECT_GT(result.instApp, 32);
  ASSERT_TRUE(result.process);
  // regedit imports in its own process, so the values are read only after it has ended.
  EXPECT_EQ(result.process.Wait(kLongWait), WaitResult::Ended);

  EXPECT_EQ(registry.OpenRead(Hive::CurrentUser, user / L".tvx").DefaultText(), L"tvxfile");
  const RegKey command = registry.OpenRead(Hive::LocalMachine, machine / L"tvxfile\\shell\\open\\command");
  EXPECT_EQ(command.DefaultText(), program);
  EXPECT_EQ(command.GetValue(L"Count"), RegValue::Dword(42));
}

}  // namespace
}  // namespace tavrel
