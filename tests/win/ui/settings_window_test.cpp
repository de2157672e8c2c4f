// The main window and its settings key in the real (Wine) registry: the rectangle and the
// column widths survive a close and a new start, a maximised close keeps the stored
// rectangle, the uninstall command erases the key, and tavrel.exe itself restores and
// saves its rectangle. The prefix's own settings key is put back after every test.
#include "platform/win32/win_api.h"

#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/settings_blocks.h"
#include "app/window_state.h"
#include "base/text.h"
#include "catalogue/definitions.h"
#include "platform/win32/win32_registry.h"
#include "ui/main_window.h"
#include "ui_harness.h"

namespace tavrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A window rectangle kept as position and size, compared member by member; operator<< lets a
// failed EXPECT_EQ print both rectangles in readable form.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
  }
};

// GetWindowRect gives the outer rectangle in screen coordinates, so right and bottom are turned
// into a size: a RECT of {100, 80, 800, 600} comes back as (100, 80, 700 x 520).
Bounds BoundsOf(HWND hwnd) {
  RECT rc{};
  GetWindowRect(hwnd, &rc);
  return {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
}

// Moves the window and waits until the window manager has the new bounds.
bool MoveTo(HWND hwnd, const Bounds& b) {
  // SWP_NOZORDER keeps the stacking order and SWP_NOACTIVATE leaves activation alone. A false
  // result means the bounds never matched within PumpUntil's default 10000 ms, for example when
  // the window manager changed the size.
  SetWindowPos(hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  return PumpUntil([&] { return BoundsOf(hwnd) == b; });
}

// The count comes from the list's header control, so the result holds one width per column in
// header order, and is empty when the list has no columns.
std::vector<int> ColumnWidths(HWND list) {
  std::vector<int> widths;
  const int count = Header_GetItemCount(ListView_GetHeader(list));
  for (int i = 0; i < count; ++i) widths.push_back(ListView_GetColumnWidth(list, i));
  return widths;
}

// Takes the settings key away for the test and puts it back as it was afterwards, so a
// test starts with a first run and leaves the prefix's settings as they were.
class SettingsKeyBackup {
 public:
  // The values are kept only when the key opens. The tree is then deleted whether or not it
  // existed, and a failed delete is ignored, so the window under test sees a first run.
  explicit SettingsKeyBackup(Registry& registry) : registry_(registry) {
    if (RegKey key = registry_.OpenRead(Hive::CurrentUser, kSettingsKey)) saved_ = key.Values();
    (void)registry_.DeleteTree(Hive::CurrentUser, kSettingsKey);
  }
  // Whatever the test wrote is deleted first, so values it added do not survive next to the
  // restored ones. Only the key's own values are put back; subkeys are not saved. When there was
  // no key before the test, it stays deleted.
  ~SettingsKeyBackup() {
    (void)registry_.DeleteTree(Hive::CurrentUser, kSettingsKey);
    if (!saved_) return;
    RegKey key;
    // If the key cannot be created again, the old values are silently lost for the prefix.
    if (!registry_.Create(Hive::CurrentUser, kSettingsKey, kKeyAllAccess, key).ok()) return;
    for (const auto& [name, value] : *saved_) (void)key.SetValue(name, value);
  }
  SettingsKeyBackup(const SettingsKeyBackup&) = delete;
  SettingsKeyBackup& operator=(const SettingsKeyBackup&) = delete;

 private:
  Registry& registry_;
  // nullopt means there was no key before the test, which differs from an empty vector, meaning a
  // key with no values.
  std::optional<std::vector<std::pair<std::wstring, RegValue>>> saved_;
};

std::optional<RegValue> SettingsValue(Registry& registry, std::wstring_view name) {
  return registry.OpenRead(Hive::CurrentUser, kSettingsKey).GetValue(name);
}

// nullopt unless Winpos exists, is binary and is exactly kRectangleBytes long. A value of any
// other size or type counts as no stored rectangle, and DecodeRectangle is never called on it.
std::optional<Bounds> StoredBounds(Registry& registry) {
  const std::optional<RegValue> value = SettingsValue(registry, L"Winpos");
  if (!value || value->Type() != RegType::Binary || value->data.size() != kRectangleBytes) return std::nullopt;
  const StoredRectangle r = DecodeRectangle(std::span<const std::uint8_t, kRectangleBytes>(value->data.data(), kRectangleBytes));
  return Bounds{r.left, r.top, r.width, r.height};
}

// Lays out each signed word as four little-endian bytes, then pads with zero words up to total.
// For example, Words({7, 7, 0, -5, 90}, 21) is 84 bytes: 07 00 00 00 twice, then 00 00 00 00, then
// FB FF FF FF for -5, then 5A 00 00 00, and 16 zero words after that.
std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words, std::size_t total) {
  std::vector<std::uint8_t> bytes(total * 4, 0);
  std::size_t at = 0;
  for (std::int32_t w : words) {
    // The cast to unsigned makes the right shifts well defined for negative words.
    const auto u = static_cast<std::uint32_t>(w);
    for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  return bytes;
}

// The main window over the prefix's registry, with the real screen's size.
class RealSettingsHarness : public UiHarness {
 public:
  explicit RealSettingsHarness(Registry& registry) : UiHarness(&registry) {
    // The platform's system port answers with the real screen's size, so the position the window
    // computes matches the screen the real window manager uses.
    platform.system.SetSystemMetric(kSmCxScreen, GetSystemMetrics(SM_CXSCREEN));
    platform.system.SetSystemMetric(kSmCyScreen, GetSystemMetrics(SM_CYSCREEN));
    // This Documents folder is where the first test's expected BackDir value comes from.
    platform.system.SetSpecialFolder(kCsidlPersonal, L"C:\\users\\tester\\Documents");
  }
  HWND hwnd() { return window().Hwnd(); }
  // Closes the window as the title bar does: FormClose saves the settings.
  void Close() { SendMessageW(window().Hwnd(), WM_CLOSE, 0, 0); }
};

// The seven columns' widths on a first run, in column order.
const std::vector<int> kDesignedWidths = {130, 130, 100, 40, 130, 30, 30};
const Bounds kFirstRunBounds{kDesignedWindowLeft, kDesignedWindowTop, kFirstRunWindowWidth, kFirstRunWindowHeight};

TEST(SettingsWindowUi, FirstRunThenTheMovedWindowAndItsColumnsComeBackAtTheNextStart) {
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  // A position and size that differ from kFirstRunBounds in every member, so restoring any one of
  // them wrongly shows up.
  const Bounds moved{100, 80, 700, 520};
  {
    RealSettingsHarness ui(registry);
    ASSERT_NO_FATAL_FAILURE(ui.Start());
    EXPECT_EQ(BoundsOf(ui.hwnd()), kFirstRunBounds);
    EXPECT_EQ(ColumnWidths(ui.list()), kDesignedWidths);
    EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kSettingsKey)) << "a first run creates the key";

    ASSERT_TRUE(MoveTo(ui.hwnd(), moved)) << BoundsOf(ui.hwnd());
    // Columns 2 and 6 are changed, so both ends of the stored width list are checked against the
    // designed widths that stay the same.
    ListView_SetColumnWidth(ui.list(), 2, 150);
    ListView_SetColumnWidth(ui.list(), 6, 44);
    // WM_CLOSE is sent rather than posted, so the save and the window's destruction are done when
    // Close returns, which the next line checks.
    ui.Close();
    EXPECT_EQ(ui.hwnd(), nullptr);
  }
  EXPECT_EQ(StoredBounds(registry), moved);
  ASSERT_TRUE(SettingsValue(registry, L"Clmwid"));
  // Two leading words, 7 and 7, come first, then the seven widths with column 2 at 150 and column
  // 6 at 44. The list is padded with zero words to 21 words.
  EXPECT_EQ(SettingsValue(registry, L"Clmwid")->data, Words({7, 7, 130, 130, 150, 40, 130, 30, 44}, 21));
  EXPECT_EQ(SettingsValue(registry, L"Version"), RegValue::String(L"1.10"));
  EXPECT_EQ(SettingsValue(registry, L"BackDir"), RegValue::String(L"C:\\users\\tester\\Documents\\Tavrel"));
  EXPECT_EQ(SettingsValue(registry, L"Setsw"), RegValue::Binary({1, 0, 0, 0, 1, 0, 0, 0}));

  // A new harness over the same registry stands for the next start of the program.
  RealSettingsHarness again(registry);
  ASSERT_NO_FATAL_FAILURE(again.Start());
  EXPECT_EQ(BoundsOf(again.hwnd()), moved);
  EXPECT_THAT(ColumnWidths(again.list()), ElementsAre(130, 130, 150, 40, 130, 30, 44));
}

TEST(SettingsWindowUi, StoredBoundsOffTheScreenAndLostWidthsAreMendedAtStart) {
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  {
    RegKey key;
    ASSERT_TRUE(registry.Create(Hive::CurrentUser, kSettingsKey, kKeyAllAccess, key).ok());
    // The rectangle starts 50 pixels left of the screen, with its top at the screen's bottom edge.
    // The start mends it to (0, 0) and keeps the 500 x 400 size.
    ASSERT_TRUE(key.SetValue(L"Winpos", RegValue::Binary(Words({-50, GetSystemMetrics(SM_CYSCREEN), 500, 400}, 4))).ok());
    // Only three widths are stored, 0, -5 and 90, and the rest are zero words. At start 0, -5 and
    // each zero open at 20, while 90 is kept.
    ASSERT_TRUE(key.SetValue(L"Clmwid", RegValue::Binary(Words({7, 7, 0, -5, 90}, 21))).ok());
  }
  RealSettingsHarness ui(registry);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  EXPECT_EQ(BoundsOf(ui.hwnd()), (Bounds{0, 0, 500, 400}));
  EXPECT_THAT(ColumnWidths(ui.list()), ElementsAre(20, 20, 90, 20, 20, 20, 20));
}

TEST(SettingsWindowUi, ClosingMaximisedKeepsTheStoredRectangleAndSavesTheColumns) {
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  const Bounds stored{120, 90, 660, 500};
  {
    RegKey key;
    ASSERT_TRUE(registry.Create(Hive::CurrentUser, kSettingsKey, kKeyAllAccess, key).ok());
    // Only a rectangle is stored and no Clmwid, so the columns open from the mended defaults that
    // the later expectation spells out.
    ASSERT_TRUE(key.SetValue(L"Winpos", RegValue::Binary(Words({120, 90, 660, 500}, 4))).ok());
  }
  RealSettingsHarness ui(registry);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  ASSERT_EQ(BoundsOf(ui.hwnd()), stored);
  ShowWindow(ui.hwnd(), SW_MAXIMIZE);
  // Closing begins only once the window reports itself zoomed, so the save sees a maximised
  // window.
  ASSERT_TRUE(PumpUntil([&] { return IsZoomed(ui.hwnd()) != FALSE; }));
  ListView_SetColumnWidth(ui.list(), 0, 77);
  ui.Close();
  // The stored rectangle is still the restored one, not the maximised, screen-sized rectangle.
  EXPECT_EQ(StoredBounds(registry), stored);
  ASSERT_TRUE(SettingsValue(registry, L"Clmwid"));
  // The key had no widths: the columns opened at the smallest width.
  EXPECT_EQ(SettingsValue(registry, L"Clmwid")->data, Words({7, 7, 77, 20, 20, 20, 20, 20, 20}, 21));
}

TEST(SettingsWindowUi, UninstallAnsweredNoChangesNothing) {
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  RealSettingsHarness ui(registry);
  ASSERT_NO_FATAL_FAILURE(ui.Start());
  HMENU menu = ui.window().Menu();
  // The Uninst item is enabled: the MF_GRAYED bit is clear in its menu state.
  EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(Command::Uninst), MF_BYCOMMAND) & MF_GRAYED, 0u);
  // The scripted prompter answers No to the next box. Boxes() records each box shown, so the size
  // check proves exactly one question was asked.
  ui.platform.prompter.ExpectBox(BoxResult::No);
  ui.Command(Command::Uninst);
  // Runs anything the command posted, so a close that was queued would already have taken effect
  // before the window and key are checked.
  PumpPending();
  ASSERT_EQ(ui.platform.prompter.Boxes().size(), 1u);
  const MessageBoxSpec& box = ui.platform.prompter.LastBox();
  EXPECT_EQ(box.icon, BoxIcon::Warning);
  EXPECT_THAT(box.buttons, ElementsAre(BoxButton::Yes, BoxButton::No));
  EXPECT_EQ(box.defaultButton, BoxButton::No);
  EXPECT_NE(ui.hwnd(), nullptr);
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kSettingsKey));
}

TEST(SettingsWindowUi, UninstallAnsweredYesErasesTheKeyClosesAndTheNextStartIsAFirstRun) {
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  {
    RealSettingsHarness ui(registry);
    ASSERT_NO_FATAL_FAILURE(ui.Start());
    ASSERT_TRUE(MoveTo(ui.hwnd(), {100, 80, 700, 520}));
    ListView_SetColumnWidth(ui.list(), 2, 150);
    ui.platform.prompter.ExpectBox(BoxResult::Yes);
    // Command sends WM_COMMAND synchronously; the scripted Yes answers the warning box during that
    // call.
    ui.Command(Command::Uninst);
    // The window closes through its message queue, as a close from the menu does.
    ASSERT_TRUE(PumpUntil([&] { return ui.hwnd() == nullptr; }));
    // Closing asks the help system to quit once, and nothing else was asked of it.
    EXPECT_THAT(ui.help.calls, ElementsAre(L"quit"));
  }
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, kSettingsKey)) << "the closing save must not bring it back";
  // kMakerKey still exists after the uninstall.
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kMakerKey));

  RealSettingsHarness again(registry);
  ASSERT_NO_FATAL_FAILURE(again.Start());
  // With the key gone, the start after the uninstall shows the first-run rectangle and widths
  // again, and creates the key anew.
  EXPECT_EQ(BoundsOf(again.hwnd()), kFirstRunBounds);
  EXPECT_THAT(ColumnWidths(again.list()), ElementsAreArray(kDesignedWidths));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kSettingsKey));
}

// tavrel.exe beside this test program, or one folder up where the build puts it.
std::wstring TavrelExePath() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    // When the buffer is too small, GetModuleFileNameW fills it and returns its size, so the loop
    // doubles the buffer until the returned length is below it. A return of 0 means failure and
    // gives an empty path.
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return {};
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  std::wstring folder = self.substr(0, self.rfind(L'\\'));
  // Tries the test program's own folder first, then its parent; each step cuts the path at the
  // last backslash.
  for (int up = 0; up < 2 && !folder.empty(); ++up) {
    const std::wstring candidate = folder + L"\\tavrel.exe";
    if (GetFileAttributesW(candidate.c_str()) != INVALID_FILE_ATTRIBUTES) return candidate;
    folder = folder.substr(0, folder.rfind(L'\\'));
  }
  return {};
}

// The visible main window of the process, or null.
HWND MainWindowOf(DWORD processId) {
  // The captureless lambda converts to the plain callback that EnumWindows needs, so the process
  // id and the result travel through the LPARAM as a pointer to this struct.
  struct Search {
    DWORD pid;
    HWND found;
  } search{processId, nullptr};
  EnumWindows(
      [](HWND hwnd, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        wchar_t className[64] = {};
        // Class names longer than the buffer are cut short, so they cannot compare equal to the
        // class looked for.
        GetClassNameW(hwnd, className, 64);
        if (pid == s->pid && IsWindowVisible(hwnd) && std::wstring_view(className) == L"TavrelMainWindow") {
          s->found = hwnd;
          // FALSE stops the enumeration at the first match; EnumWindows' own return value is not
          // needed, since the answer is in search.found.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A started tavrel.exe; ended by force when a test leaves it running.
class RunningProgram {
 public:
  explicit RunningProgram(const std::wstring& path) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // The path is quoted so that a path with blanks stays the program name. The thread handle is
    // closed at once, because only the process handle is used. On failure info_ stays zeroed and
    // started() is false.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_)) {
      CloseHandle(info_.hThread);
      info_.hThread = nullptr;
    }
  }
  ~RunningProgram() {
    if (info_.hProcess == nullptr) return;
    // A zero timeout only tests whether the program still runs. If it does, it is ended with exit
    // code 1 and given up to 10 s to go before its handle is closed.
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 10000);
    }
    CloseHandle(info_.hProcess);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return info_.hProcess != nullptr; }
  DWORD id() const { return info_.dwProcessId; }
  // The exit code once the program ended within the time, or nothing.
  std::optional<DWORD> WaitForExit(DWORD milliseconds) {
    // nullopt when the program has not ended within the time, when the wait itself fails, or when
    // the exit code cannot be read.
    if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(info_.hProcess, &code)) return std::nullopt;
    return code;
  }

 private:
  PROCESS_INFORMATION info_{};
};

TEST(TavrelExe, RestoresItsStoredRectangleAndColumnsAndSavesWhereItWasMoved) {
  const std::wstring exe = TavrelExePath();
  ASSERT_FALSE(exe.empty()) << "tavrel.exe is built beside the test program's folder";
  Win32Registry registry;
  SettingsKeyBackup backup(registry);
  {
    RegKey key;
    ASSERT_TRUE(registry.Create(Hive::CurrentUser, kSettingsKey, kKeyAllAccess, key).ok());
    ASSERT_TRUE(key.SetValue(L"Winpos", RegValue::Binary(Words({200, 150, 720, 540}, 4))).ok());
    // Column 0 is stored at 90 instead of its designed 130, so the restore is visible in the first
    // column.
    ASSERT_TRUE(key.SetValue(L"Clmwid", RegValue::Binary(Words({7, 7, 90, 130, 100, 40, 130, 30, 30}, 21))).ok());
  }

  // Declared after backup, so the destructor ends a still-running program before the backup puts
  // the settings key back; a program ended by force cannot then write over the restored key.
  RunningProgram program(exe);
  ASSERT_TRUE(program.started()) << ToUtf8(exe);
  HWND main = nullptr;
  // The predicate stores the window it finds in main. Sixty seconds allows for a whole process
  // start, well over the default wait.
  ASSERT_TRUE(PumpUntil([&] { return (main = MainWindowOf(program.id())) != nullptr; }, 60000));
  HWND list = FindWindowExW(main, nullptr, WC_LISTVIEWW, nullptr);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(BoundsOf(main), (Bounds{200, 150, 720, 540}));
  EXPECT_EQ(ListView_GetColumnWidth(list, 0), 90);

  const Bounds moved{60, 40, 680, 500};
  ASSERT_TRUE(MoveTo(main, moved)) << BoundsOf(main);
  // Posted rather than sent, so the test does not block inside another process's close; the
  // program saves and exits on its own.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.WaitForExit(60000), std::optional<DWORD>(0));
  EXPECT_EQ(StoredBounds(registry), moved);
  ASSERT_TRUE(SettingsValue(registry, L"Clmwid"));
  // The widths read at start are written back unchanged, column 0 still at 90.
  EXPECT_EQ(SettingsValue(registry, L"Clmwid")->data, Words({7, 7, 90, 130, 100, 40, 130, 30, 30}, 21));
  EXPECT_EQ(SettingsValue(registry, L"Version"), RegValue::String(L"1.10"));
}

}  // namespace
}  // namespace tavrel::test
