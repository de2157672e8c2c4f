// Win32System's files, environment and shell resources under Wine.
#include "platform/win32/win32_system.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

// Asks the API directly so that expected paths do not depend on Win32System. The buffer is zeroed,
// so a failed call yields an empty string.
std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  GetWindowsDirectoryW(buffer, MAX_PATH);
  return buffer;
}

class Win32SystemTest : public ::testing::Test {
 protected:
  Win32System system;
  test::ScratchFolder folder;
};

TEST_F(Win32SystemTest, FilesAndFoldersAreToldApart) {
  ASSERT_TRUE(system.WriteFile(folder / L"file.txt", {'x'}));
  struct Case {
    std::wstring path;
    bool file, directory;
  };
  // The cases are a file, the folder, a missing path and the empty string. Each streams its path
  // so a failure names the case.
  for (const Case& c : {Case{folder / L"file.txt", true, false}, Case{folder.path(), false, true},
                        Case{folder / L"missing", false, false}, Case{L"", false, false}}) {
    EXPECT_EQ(system.FileExists(c.path), c.file) << c.path;
    EXPECT_EQ(system.DirectoryExists(c.path), c.directory) << c.path;
  }
}

TEST_F(Win32SystemTest, CreateDirectoriesMakesEveryMissingParent) {
  const std::wstring deep = folder / L"a\\b c\\d";
  EXPECT_TRUE(system.CreateDirectories(deep));
  EXPECT_TRUE(system.DirectoryExists(deep));
  // Success is reported for a folder that already exists, even when written with a trailing
  // backslash.
  EXPECT_TRUE(system.CreateDirectories(deep + L"\\")) << "an existing folder, trailing backslash";
  ASSERT_TRUE(system.WriteFile(folder / L"blocker", {}));
  // Creation fails both when a file sits where a parent folder is needed and when the target
  // itself is a file.
  EXPECT_FALSE(system.CreateDirectories(folder / L"blocker\\sub")) << "a file stands where a folder must go";
  EXPECT_FALSE(system.CreateDirectories(folder / L"blocker"));
  EXPECT_FALSE(system.CreateDirectories(L""));
}

TEST_F(Win32SystemTest, FilesRoundTripAndDelete) {
  std::vector<std::uint8_t> bytes(70000);
  // Byte i holds i mod 256, so index 300 holds 44. The total of 70000 bytes is more than 64 KiB.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  // The non-ASCII name exercises wide-character paths.
  const std::wstring path = folder / L"データ.bin";
  ASSERT_TRUE(system.WriteFile(path, bytes));
  EXPECT_EQ(system.ReadFile(path), bytes);
  ASSERT_TRUE(system.WriteFile(path, {1, 2}));
  EXPECT_EQ(system.ReadFile(path), (std::vector<std::uint8_t>{1, 2})) << "rewriting replaces the old contents";
  // An empty write still leaves a file, which reads as an empty vector; a missing file instead
  // reads as no value at all.
  ASSERT_TRUE(system.WriteFile(path, {}));
  EXPECT_EQ(system.ReadFile(path), std::vector<std::uint8_t>{});

  EXPECT_TRUE(system.DeleteFile(path));
  EXPECT_FALSE(system.FileExists(path));
  // The file is already gone, so a second delete reports failure.
  EXPECT_FALSE(system.DeleteFile(path));
  EXPECT_FALSE(system.ReadFile(path).has_value());
  // WriteFile does not create missing parent folders.
  EXPECT_FALSE(system.WriteFile(folder / L"no such folder\\x.txt", {1}));
}

TEST_F(Win32SystemTest, EnvironmentVariablesOfAnyLength) {
  // 260 is MAX_PATH. 259, 260 and 261 sit on either side of it, and 5000 is far past it.
  for (const std::size_t length : {1u, 259u, 260u, 261u, 5000u}) {
    const std::wstring value(length, L'v');
    ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREL_TEST_VAR", value.c_str()));
    EXPECT_EQ(system.GetEnvironmentVariable(L"TAVREL_TEST_VAR"), value) << length;
  }
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREL_TEST_VAR", L""));
  EXPECT_EQ(system.GetEnvironmentVariable(L"TAVREL_TEST_VAR"), L"") << "set but empty is not missing";
  // Passing nullptr removes the variable, so the lookup gives no value, unlike the empty string
  // just before.
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREL_TEST_VAR", nullptr));
  EXPECT_FALSE(system.GetEnvironmentVariable(L"TAVREL_TEST_VAR").has_value());
  // Windows variable names ignore case, so "Path" finds the variable. The value is lowercased
  // before the search because the folder's case may differ.
  const auto path = system.GetEnvironmentVariable(L"Path");
  ASSERT_TRUE(path.has_value());
  EXPECT_NE(AsciiLower(*path).find(L"system32"), std::wstring::npos);
}

TEST_F(Win32SystemTest, ExpandEnvironmentStringsNeverTruncates) {
  const std::wstring value(600, L'p');
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREL_TEST_LONG", value.c_str()));
  // The value appears twice, so the result is 600 + 3 + 600 = 1203 characters. This is longer than
  // a single expansion of the variable.
  EXPECT_EQ(system.ExpandEnvironmentStrings(L"%TAVREL_TEST_LONG%\\x;%TAVREL_TEST_LONG%"),
            value + L"\\x;" + value);
  EXPECT_EQ(system.ExpandEnvironmentStrings(L"%SystemRoot%\\notepad.exe"), WindowsFolder() + L"\\notepad.exe");
  // An unknown variable is left in place, percent signs included.
  EXPECT_EQ(system.ExpandEnvironmentStrings(L"%TAVREL_NO_SUCH_VAR%\\a"), L"%TAVREL_NO_SUCH_VAR%\\a");
  EXPECT_EQ(system.ExpandEnvironmentStrings(L""), L"");
  // Removes the variable so later tests do not see it.
  SetEnvironmentVariableW(L"TAVREL_TEST_LONG", nullptr);
}

TEST_F(Win32SystemTest, ErrorMessagesComeWithoutTheLineBreak) {
  const std::wstring text = system.ErrorMessage(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), L'\n');
  EXPECT_NE(text.back(), L'\r');
  EXPECT_TRUE(system.ErrorMessage(0x2FFFFFFF).empty()) << "a number the system has no text for";
}

TEST_F(Win32SystemTest, ProgramPathAndSystemFolders) {
  const std::wstring exe = system.ExecutablePath();
  EXPECT_TRUE(system.FileExists(exe)) << exe;
  // The test binary's own file name must appear in the path.
  EXPECT_NE(AsciiLower(exe).find(L"tavrel_win_tests.exe"), std::wstring::npos) << exe;
  EXPECT_FALSE(system.SpecialFolderPath(kCsidlPersonal).empty());
  EXPECT_TRUE(system.SpecialFolderPath(-5).empty()) << "no such folder number";
  EXPECT_GT(system.GetSystemMetrics(kSmCxSmIcon), 0);
}

TEST_F(Win32SystemTest, IconsAreExtractedAndReleased) {
  // Both files hold at least one icon at index 0.
  for (const std::wstring& file : {WindowsFolder() + L"\\system32\\shell32.dll", WindowsFolder() + L"\\notepad.exe"}) {
    ExtractedIcons icons = system.ExtractIcons(file, 0);
    EXPECT_GT(icons.count, 0) << file;
    ASSERT_TRUE(icons.large) << file;
    ASSERT_TRUE(icons.small) << file;
    // The handle is converted to HICON so the test can query it through the API directly.
    const auto large = reinterpret_cast<HICON>(icons.large.get());
    ICONINFO info{};
    // GetIconInfo hands back copies of the colour and mask bitmaps, which the caller must delete.
    ASSERT_TRUE(GetIconInfo(large, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // Reset destroys both icons, so GetIconInfo on the now stale handle must fail.
    icons.large.Reset();
    icons.small.Reset();
    EXPECT_FALSE(GetIconInfo(large, &info)) << "the icon was destroyed";
  }
  // A missing file, a file without icons, an index past the last icon.
  for (const auto& [file, index] : {std::pair{folder / L"missing.exe", 0}, std::pair{WindowsFolder() + L"\\system32\\kernel32.dll", 0},
                                   std::pair{WindowsFolder() + L"\\notepad.exe", 500}}) {
    const ExtractedIcons none = system.ExtractIcons(file, index);
    // A failed extraction may report a zero or negative count, and both handles are empty.
    EXPECT_LE(none.count, 0) << file;
    EXPECT_FALSE(none.large) << file;
    EXPECT_FALSE(none.small) << file;
  }
}

TEST_F(Win32SystemTest, IndirectStrings) {
  EXPECT_EQ(system.LoadIndirectString(L"plain text"), L"plain text") << "a text without '@' is itself";
  // An '@' reference to a DLL that does not exist gives no value, rather than the raw text.
  EXPECT_FALSE(system.LoadIndirectString(L"@" + folder.path() + L"\\missing.dll,-1").has_value());
}

// Wine's notepad.exe has no version resource; its regedit.exe and DLLs have one, with the
// usual first translation 0409/04B0.
TEST_F(Win32SystemTest, FileDescriptionOfAVersionResource) {
  const auto description = system.FileDescription(WindowsFolder() + L"\\regedit.exe");
  ASSERT_TRUE(description.has_value());
  EXPECT_FALSE(description->empty());
  EXPECT_EQ(description->find(L'\0'), std::wstring::npos) << "cut at the terminating NUL";
  EXPECT_TRUE(system.FileDescription(WindowsFolder() + L"\\system32\\shell32.dll").has_value());
  EXPECT_FALSE(system.FileDescription(folder / L"missing.exe").has_value());
  EXPECT_FALSE(system.FileDescription(system.ExecutablePath()).has_value()) << "no version resource";
}

}  // namespace
}  // namespace tavrel

namespace tavrel {
namespace {

// Counts the WM_APP messages that CountingProc sees; the test resets it before posting.
int gDelivered = 0;

// Counts only WM_APP and passes every message on to the default procedure.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) ++gDelivered;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32SystemMessages, PendingMessagesRunAndAQuitRequestIsKept) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = CountingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TavrelMessageTest";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  // HWND_MESSAGE makes a message-only window: it receives posted messages and is never shown.
  const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  Win32System system;
  gDelivered = 0;
  PostMessageW(window, WM_APP, 0, 0);
  PostMessageW(window, WM_APP, 0, 0);
  // Both queued WM_APP messages must be dispatched to CountingProc by this one call.
  system.ProcessMessages();
  EXPECT_EQ(gDelivered, 2);

  // The wait loops call ProcessMessages; a request to end the program must survive them.
  PostQuitMessage(3);
  // ProcessMessages must leave WM_QUIT in the queue. PeekMessage with PM_REMOVE then takes it off
  // so it does not end the test run, and its wParam carries the exit code 3.
  system.ProcessMessages();
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);

  // Destroying the window and unregistering the class allow the class name to be registered again.
  DestroyWindow(window);
  UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
}  // namespace tavrel
