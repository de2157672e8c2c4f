// The handle owners close exactly what they own, once.
#include "platform/win32/handles.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace tavrel::win32 {
namespace {

// True only for a type that cannot be copied in any way and whose move construction and move
// assignment cannot throw.
template <typename T>
constexpr bool kMoveOnly = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T> &&
                           std::is_nothrow_move_constructible_v<T> && std::is_nothrow_move_assignable_v<T>;
static_assert(kMoveOnly<UniqueHKey> && kMoveOnly<UniqueHandle> && kMoveOnly<UniqueFile> && kMoveOnly<UniqueHIcon> &&
              kMoveOnly<UniqueHFont> && kMoveOnly<UniqueGdiObject> && kMoveOnly<UniqueImageList> &&
              kMoveOnly<UniqueProcessInformation>);

// GetHandleInformation fails on a handle value that is no longer open in this process, so the
// result shows whether an owner closed it.
bool IsOpenHandle(HANDLE h) {
  DWORD flags = 0;
  return GetHandleInformation(h, &flags) != FALSE;
}

// A file owner's empty value is INVALID_HANDLE_VALUE, which CreateFileW returns on failure, while
// a general handle owner's empty value is null.
TEST(Handles, EachKindHasItsOwnEmptyValue) {
  EXPECT_EQ(UniqueFile().get(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(UniqueHandle().get(), nullptr);
  EXPECT_FALSE(UniqueFile());
  // A failed CreateFileW stays "empty" in a file owner; nothing is closed for it.
  UniqueFile failed(CreateFileW(L"C:\\no\\such\\file", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_FALSE(failed);
}

TEST(Handles, MovingHandsOverAndResetCloses) {
  // An unnamed, manual-reset, unsignalled event serves only as a real kernel handle to own.
  UniqueHandle first(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const HANDLE raw = first.get();
  ASSERT_TRUE(first);
  UniqueHandle second(std::move(first));
  EXPECT_FALSE(first);
  EXPECT_EQ(second.get(), raw);
  EXPECT_TRUE(IsOpenHandle(raw));
  UniqueHandle third;
  // Move assignment into an empty owner passes the handle on without closing it, as the next check
  // shows.
  third = std::move(second);
  EXPECT_TRUE(IsOpenHandle(raw));
  third.reset();
  EXPECT_FALSE(IsOpenHandle(raw));
}

TEST(Handles, ProcessInformationClosesBothHandles) {
  wchar_t command[] = L"cmd.exe /c exit 0";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  UniqueProcessInformation info;
  ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, info.put()));
  const HANDLE process = info.get().hProcess;
  const HANDLE thread = info.get().hThread;
  UniqueProcessInformation moved(std::move(info));
  EXPECT_EQ(info.get().hProcess, nullptr);
  // TakeProcess hands the process handle to a separate owner, so the reset that follows closes
  // only the thread handle.
  UniqueHandle taken = moved.TakeProcess();
  moved.reset();
  EXPECT_FALSE(IsOpenHandle(thread));
  EXPECT_TRUE(IsOpenHandle(process)) << "taken over, not closed";
  // The taken handle still works: the cmd.exe started above ends within 60 s.
  EXPECT_EQ(WaitForSingleObject(taken.get(), 60000), WAIT_OBJECT_0);
}

TEST(Handles, KeysAndIconsAreReleased) {
  UniqueHKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.put()), ERROR_SUCCESS);
  const HKEY raw = key.get();
  key.reset();
  // Once reset has closed the key, the raw HKEY is rejected with ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_INVALID_HANDLE);

  // CopyIcon makes an icon the owner may destroy; the shared icon from LoadIconW is left alone.
  UniqueHIcon icon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
  ASSERT_TRUE(icon);
  const HICON rawIcon = icon.get();
  icon.reset();
  ICONINFO info{};
  // GetIconInfo fails for the destroyed copy.
  EXPECT_FALSE(GetIconInfo(rawIcon, &info));
}

}  // namespace
}  // namespace tavrel::win32
