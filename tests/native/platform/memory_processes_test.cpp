/*
 * Tests the process side of MemorySystem: a clock that moves only on Sleep and on timed waits,
 * ShellExecute with a recorded regedit run, command-line splitting, and CreateProcess driven by
 * queued plans. ShellExecute records every request; for regedit it also keeps a RegeditRun with
 * the parsed parameters and imports. CreateProcess records a ProcessLaunch and takes the next
 * queued plan, or the default plan once the queue is empty. Open process handles are counted until
 * they are closed.
 */
#include <gtest/gtest.h>

#include "platform/memory/command_line.h"
#include "platform/memory/memory_system.h"

namespace tavrel {
namespace {

constexpr std::uint32_t kImportMask = 0x4540;  // as the registry-script import asks

// The owner is fixed so the recorded request can be checked field by field.
ShellExecuteRequest RegeditRequest(std::wstring parameters) {
  ShellExecuteRequest r;
  r.mask = kImportMask;
  r.owner = 0x1234;
  r.verb = L"runas";
  r.file = L"regedit.exe";
  r.parameters = std::move(parameters);
  return r;
}

// The import's wait: up to 101 timed-out waits of 100 ms with messages handled between.
int WaitLikeTheImport(MemorySystem& sys, Process& process) {
  int timeouts = 0;
  while (process.Wait(100) == WaitResult::Timeout) {
    // The 101st timeout breaks out before ProcessMessages is called. A process outliving the wait
    // therefore gives 101 timeouts but only 100 message calls.
    if (++timeouts > 100) break;
    sys.ProcessMessages();
  }
  return timeouts;
}

TEST(SimulatedTime, SleepAdvancesTheClockWithoutBlocking) {
  MemorySystem sys;
  EXPECT_EQ(sys.NowMs(), 0u);
  sys.Sleep(10);
  sys.Sleep(3'600'000);  // an hour, instantly
  // The clock stands at 10 + 3 600 000 ms, and every Sleep call is counted.
  EXPECT_EQ(sys.NowMs(), 3'600'010u);
  EXPECT_EQ(sys.SleepCalls(), 2);
}

TEST(SimulatedTime, LongRegeditOutlastsTheBoundedWait) {
  MemorySystem sys;
  sys.SetRegeditDuration(20'000);
  ShellExecuteResult r = sys.ShellExecute(RegeditRequest(L"/s \"C:\\t\\tmp.reg\""));
  ASSERT_TRUE(r.ok);
  ASSERT_TRUE(r.process);
  EXPECT_EQ(WaitLikeTheImport(sys, r.process), 101);
  // Each of the 101 timed-out waits moves the clock by 100 ms, giving 10 100 ms, well short of
  // regedit's 20 000.
  EXPECT_EQ(sys.NowMs(), 10'100u);
  EXPECT_EQ(sys.ProcessWaits(), 101);
  EXPECT_EQ(sys.ProcessMessagesCalls(), 100);
  // The handle stays open until Close is called.
  EXPECT_EQ(sys.OpenProcessHandles(), 1);
  r.process.Close();
  EXPECT_EQ(sys.OpenProcessHandles(), 0);
}

TEST(SimulatedTime, WaitEndsWhenTheProcessEnds) {
  MemorySystem sys;
  sys.SetRegeditDuration(250);
  ShellExecuteResult r = sys.ShellExecute(RegeditRequest(L"/s x.reg"));
  EXPECT_EQ(r.process.Wait(100), WaitResult::Timeout);
  EXPECT_EQ(r.process.Wait(100), WaitResult::Timeout);
  EXPECT_EQ(r.process.Wait(100), WaitResult::Ended);
  // The waits time out at 100 and 200 ms. The third reaches the process end at 250 ms, so it
  // returns Ended after only 50 ms. Later waits return Ended at once and leave the clock alone.
  EXPECT_EQ(sys.NowMs(), 250u);  // the last wait took only the 50 ms left
  EXPECT_EQ(r.process.Wait(100), WaitResult::Ended);
  EXPECT_EQ(sys.NowMs(), 250u);
  EXPECT_EQ(Process().Wait(100), WaitResult::Failed);  // no handle
}

TEST(ShellExecuteSimulator, DefaultSuccessIsRecorded) {
  MemorySystem sys;
  ShellExecuteResult r = sys.ShellExecute(RegeditRequest(L"/s \"C:\\t\\tmp.reg\""));
  EXPECT_TRUE(r.ok);
  // With no settings, a start succeeds with instApp 42. The process has already ended at time 0,
  // and the recorded show value is 1.
  EXPECT_EQ(r.instApp, 42);
  ASSERT_TRUE(r.process);
  EXPECT_EQ(r.process.Wait(100), WaitResult::Ended);
  EXPECT_EQ(sys.NowMs(), 0u);

  ASSERT_EQ(sys.ShellExecuteRequests().size(), 1u);
  const auto& req = sys.ShellExecuteRequests()[0];
  EXPECT_EQ(req.mask, kImportMask);
  EXPECT_EQ(req.owner, 0x1234u);
  EXPECT_EQ(req.verb, L"runas");
  EXPECT_EQ(req.file, L"regedit.exe");
  EXPECT_EQ(req.parameters, L"/s \"C:\\t\\tmp.reg\"");
  EXPECT_EQ(req.show, 1);

  ShellExecuteRequest noHandle = RegeditRequest(L"/s x.reg");
  noHandle.mask = 0;
  // A mask of 0 returns no process handle.
  EXPECT_FALSE(sys.ShellExecute(noHandle).process);  // no SEE_MASK_NOCLOSEPROCESS
}

TEST(ShellExecuteSimulator, DeclinedElevationStartsNothing) {
  MemorySystem sys;
  sys.DeclineElevation();
  ShellExecuteResult r = sys.ShellExecute(RegeditRequest(L"/s x.reg"));
  EXPECT_FALSE(r.ok);
  // Declined elevation fails with instApp 5 and starts no regedit run, but the request is still
  // recorded.
  EXPECT_EQ(r.instApp, 5);
  EXPECT_FALSE(r.process);
  EXPECT_TRUE(sys.RegeditRuns().empty());
  EXPECT_EQ(sys.ShellExecuteRequests().size(), 1u);

  ShellExecuteRequest open = RegeditRequest(L"x.txt");
  open.verb = L"open";
  open.file = L"notepad.exe";
  EXPECT_TRUE(sys.ShellExecute(open).ok);  // only elevation is declined

  // AllowShellExecute lifts the refusal.
  sys.AllowShellExecute();
  EXPECT_TRUE(sys.ShellExecute(RegeditRequest(L"/s x.reg")).ok);
}

TEST(ShellExecuteSimulator, FailedStart) {
  MemorySystem sys;
  // ShellExecute then fails with instApp 2 and returns no process.
  sys.FailStart(2);
  ShellExecuteResult r = sys.ShellExecute(RegeditRequest(L"/s x.reg"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.instApp, 2);
  EXPECT_FALSE(r.process);
}

TEST(RegeditSimulator, ParametersAndRefusals) {
  struct Case {
    const wchar_t* parameters;
    bool refused;
    std::vector<std::wstring> files;
  };
  // /s works in either case and with "-". An unknown switch, or no /s at all, refuses the run. An
  // unquoted path containing a space splits into two files. Each case uses a fresh MemorySystem,
  // so there is exactly one run.
  const Case cases[] = {
      {L"/s \"C:\\My Documents\\Tavrel\\tmp.reg\"", false, {L"C:\\My Documents\\Tavrel\\tmp.reg"}},
      {L"/s C:\\t\\tmp.reg", false, {L"C:\\t\\tmp.reg"}},
      {L"/S \"C:\\t\\tmp.reg\"", false, {L"C:\\t\\tmp.reg"}},
      {L"-s C:\\t\\tmp.reg", false, {L"C:\\t\\tmp.reg"}},
      {L"/s /i \"C:\\t\\tmp.reg\"", true, {L"C:\\t\\tmp.reg"}},  // Wine's regedit: unknown switch
      {L"\"C:\\t\\tmp.reg\"", true, {L"C:\\t\\tmp.reg"}},         // without /s regedit would ask
      {L"/s C:\\My Documents\\tmp.reg", false, {L"C:\\My", L"Documents\\tmp.reg"}},
  };
  for (const auto& c : cases) {
    MemorySystem sys;
    ASSERT_TRUE(sys.ShellExecute(RegeditRequest(c.parameters)).ok) << c.parameters;
    ASSERT_EQ(sys.RegeditRuns().size(), 1u);
    const RegeditRun& run = sys.RegeditRuns()[0];
    EXPECT_EQ(run.parameters, c.parameters);
    EXPECT_EQ(run.refused, c.refused) << c.parameters;
    EXPECT_EQ(run.commandLine.files, c.files) << c.parameters;
    EXPECT_TRUE(run.ended);
    if (c.refused) {
      EXPECT_TRUE(run.imports.empty()) << c.parameters;
    }
  }
  // The parser reports the exact text of the switch it rejected.
  EXPECT_EQ(ParseRegeditParameters(L"/s /i x.reg").rejectedSwitch, L"/i");
}

TEST(RegeditSimulator, MissingFileImportsNothing) {
  MemorySystem sys;
  ASSERT_TRUE(sys.ShellExecute(RegeditRequest(L"/s \"C:\\none\\tmp.reg\"")).ok);
  ASSERT_EQ(sys.RegeditRuns()[0].imports.size(), 1u);
  // ShellExecute still succeeds. The run records one import of the missing file, marked as not
  // applied.
  EXPECT_FALSE(sys.RegeditRuns()[0].imports[0].applied);
}

TEST(CommandLineSplit, FollowsTheSystemRules) {
  // Spaces and tabs separate arguments, and quotes group words. 2n backslashes before a quote give
  // n backslashes and toggle quoting; 2n+1 give n backslashes and a literal quote. A doubled quote
  // inside quotes gives one quote, as in x"y. A bare "" is one empty argument, and blanks alone
  // give none.
  EXPECT_EQ(SplitCommandLine(L"  a  \"b c\"\td "), (std::vector<std::wstring>{L"a", L"b c", L"d"}));
  EXPECT_EQ(SplitCommandLine(L"\"C:\\Program Files\\Tavrel\\tvback.bat\" \"C:\\bk\" \"txt+txtfile.reg\""),
            (std::vector<std::wstring>{L"C:\\Program Files\\Tavrel\\tvback.bat", L"C:\\bk", L"txt+txtfile.reg"}));
  EXPECT_EQ(SplitCommandLine(L"a\\\\\"b c\" d\\e"), (std::vector<std::wstring>{L"a\\b c", L"d\\e"}));
  EXPECT_EQ(SplitCommandLine(L"a\\\"b \"x\"\"y\""), (std::vector<std::wstring>{L"a\"b", L"x\"y"}));
  EXPECT_EQ(SplitCommandLine(L"\"\""), (std::vector<std::wstring>{L""}));
  EXPECT_TRUE(SplitCommandLine(L"   ").empty());
}

TEST(CreateProcessSimulator, RecordsLaunchesAndRunsPlans) {
  MemorySystem sys;
  sys.AddFile(L"C:\\Program Files\\Tavrel\\tvback.bat");
  const std::wstring cmd = L"\"C:\\Program Files\\Tavrel\\tvback.bat\" \"C:\\bk\" \"txt+txtfile.reg\"";
  const WindowPlacement placement{true, 645, 125, 100};

  bool started = false;
  // Each plan gives an error code, a run time in milliseconds and an action. This plan's action
  // runs at the start and creates the backup file.
  sys.QueueProcess({0, 35, [&] {
                      started = true;
                      sys.AddFile(L"C:\\bk\\txt+txtfile.reg");
                    }});
  sys.QueueProcess({1314, 0, nullptr});

  ProcessStartResult first = sys.CreateProcess(cmd, placement);
  ASSERT_TRUE(first.ok);
  EXPECT_TRUE(started);
  EXPECT_TRUE(sys.FileExists(L"C:\\bk\\txt+txtfile.reg"));
  int polls = 0;
  while (first.process.Wait(10) == WaitResult::Timeout) ++polls;
  // Waits of 10 ms time out at 10, 20 and 30 ms, and the fourth ends at 35.
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(sys.NowMs(), 35u);

  ProcessStartResult second = sys.CreateProcess(cmd, placement);
  // The second plan's error, 1314, fails the start with no process, but the launch is still
  // recorded.
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.error, 1314u);
  EXPECT_FALSE(second.process);

  // The default plan ends at once.
  ProcessStartResult third = sys.CreateProcess(cmd, {});  // the queue is empty: the default plan
  ASSERT_TRUE(third.ok);
  EXPECT_EQ(third.process.Wait(10), WaitResult::Ended);

  ASSERT_EQ(sys.ProcessLaunches().size(), 3u);
  const ProcessLaunch& launch = sys.ProcessLaunches()[0];
  EXPECT_EQ(launch.commandLine, cmd);
  EXPECT_TRUE(launch.placement.use);
  EXPECT_EQ(launch.placement.left, 645);
  EXPECT_EQ(launch.placement.top, 125);
  EXPECT_EQ(launch.placement.height, 100);
  EXPECT_TRUE(launch.started);
  EXPECT_FALSE(sys.ProcessLaunches()[1].started);
  EXPECT_EQ(sys.ProcessLaunches()[1].error, 1314u);
}

TEST(CreateProcessSimulator, MissingProgramFileFailsWithFileNotFound) {
  MemorySystem sys;
  // A quoted program path that is missing from the file store fails with error 2. A bare name such
  // as cmd.exe is not checked.
  ProcessStartResult r = sys.CreateProcess(L"\"C:\\Program Files\\Tavrel\\tvback.bat\" \"C:\\bk\"", {});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, 2u);
  EXPECT_TRUE(sys.CreateProcess(L"cmd.exe /c exit", {}).ok);  // not a path: found on the search path
}

TEST(CreateProcessSimulator, CancelFromTheMessageHookStopsAPollingWait) {
  MemorySystem sys;
  sys.AddFile(L"C:\\Program Files\\Tavrel\\tvback.bat");
  sys.SetDefaultProcess({0, 60'000, nullptr});
  bool cancelled = false;
  // The hook runs inside each ProcessMessages call and raises the flag once the clock reaches 500
  // ms.
  sys.OnProcessMessages([&] {
    if (sys.NowMs() >= 500) cancelled = true;
  });
  ProcessStartResult r = sys.CreateProcess(L"\"C:\\Program Files\\Tavrel\\tvback.bat\"", {});
  ASSERT_TRUE(r.ok);
  // Wait is checked before the flag, so the final pass costs one extra 10 ms wait after the flag
  // is set.
  while (r.process.Wait(10) == WaitResult::Timeout && !cancelled) {
    sys.Sleep(10);
    sys.ProcessMessages();
  }
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(sys.NowMs(), 510u);  // 10 ms wait + 10 ms sleep per poll; the flag is seen after a wait
  r.process.Close();
  EXPECT_EQ(sys.OpenProcessHandles(), 0);
}

}  // namespace
}  // namespace tavrel
