// Win32Registry against Wine's registry.
#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

class Win32RegistryTest : public ::testing::Test {
 protected:
  Win32Registry registry;
  test::ScratchKey scratch{registry, Hive::CurrentUser, L"Software\\TavrelTest"};

  RegKey CreateKey(const std::wstring& name) {
    RegKey key;
    EXPECT_TRUE(registry.Create(Hive::CurrentUser, scratch / name, kKeyAllAccess, key).ok()) << name;
    return key;
  }
};

TEST_F(Win32RegistryTest, CreateMakesParentsAndOpenFindsThem) {
  ASSERT_FALSE(scratch.path().empty());
  RegKey key = CreateKey(L"a\\b\\c");
  EXPECT_TRUE(key.IsOpen());
  for (const auto* path : {L"a", L"a\\b", L"a\\b\\c", L"A\\B\\C"}) {
    EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, scratch / path)) << path;
  }
  RegKey opened;
  EXPECT_TRUE(registry.Open(Hive::CurrentUser, scratch / L"a\\b", kKeyRead, opened).ok());
  EXPECT_TRUE(opened.IsOpen());
}

TEST_F(Win32RegistryTest, MissingKeysReportNotFound) {
  RegKey key = CreateKey(L"present");
  EXPECT_EQ(registry.Open(Hive::CurrentUser, scratch / L"missing", kKeyRead, key), RegStatus{RegStatus::kNotFound});
  EXPECT_FALSE(key.IsOpen()) << "a failed open leaves the key empty";
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, scratch / L"missing"));
  EXPECT_EQ(registry.DeleteTree(Hive::CurrentUser, scratch / L"missing"), RegStatus{RegStatus::kNotFound});
  EXPECT_FALSE(registry.OpenRead(Hive::CurrentUser, scratch / L"missing").IsOpen());
}

TEST_F(Win32RegistryTest, EveryHiveMapsToItsRoot) {
  EXPECT_TRUE(registry.KeyExists(Hive::LocalMachine, L"Software\\Classes"));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, L"Software"));
  EXPECT_TRUE(registry.KeyExists(Hive::Users, L".DEFAULT"));
  EXPECT_TRUE(registry.KeyExists(Hive::ClassesRoot, L"exefile"));
  EXPECT_FALSE(registry.KeyExists(Hive::ClassesRoot, L"Software\\Classes"));
}

TEST_F(Win32RegistryTest, ValuesRoundTripByteForByte) {
  RegKey key = CreateKey(L"values");
  std::vector<std::uint8_t> big(300000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::pair<std::wstring, RegValue>> cases = {
      {L"", RegValue::String(L"既定の値")},
      {L"text", RegValue::String(L"C:\\Program Files\\x.exe \"%1\"")},
      {L"empty", RegValue::String(L"")},
      {L"expand", RegValue::ExpandString(L"%SystemRoot%\\notepad.exe")},
      {L"dword", RegValue::Dword(0xDEADBEEF)},
      {L"binary", RegValue::Binary({1, 2, 0, 255})},
      {L"nothing", RegValue::Binary({})},
      {L"big", RegValue::Binary(big)},
      {L"multi", RegValue::Raw(7, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0})},
      {L"qword", RegValue::Raw(11, {1, 2, 3, 4, 5, 6, 7, 8})},
      {L"名前 with blanks", RegValue::Raw(0, {9})},
  };
  for (const auto& [name, value] : cases) ASSERT_TRUE(key.SetValue(name, value).ok()) << name;

  // A fresh handle, so nothing is answered from what this one wrote.
  const RegKey reread = registry.OpenRead(Hive::CurrentUser, scratch / L"values");
  for (const auto& [name, value] : cases) {
    const auto got = reread.GetValue(name);
    ASSERT_TRUE(got.has_value()) << name;
    EXPECT_EQ(*got, value) << name;
  }
  EXPECT_EQ(reread.DefaultText(), L"既定の値");
  EXPECT_FALSE(reread.GetValue(L"absent").has_value());

  const auto values = reread.Values();
  ASSERT_EQ(values.size(), cases.size());
  for (const auto& [name, value] : cases) {
    const auto it = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    ASSERT_NE(it, values.end()) << name;
    EXPECT_EQ(it->second, value) << name;
  }

  const RegKeyInfo info = reread.Info();
  EXPECT_EQ(info.values, cases.size());
  EXPECT_EQ(info.subkeys, 0u);
  EXPECT_EQ(info.maxValueDataBytes, big.size());
  EXPECT_EQ(info.maxValueNameLength, std::wstring(L"名前 with blanks").size());
}

TEST_F(Win32RegistryTest, SubkeysEnumerateSortedWithoutCase) {
  for (const auto* name : {L"beta", L"Gamma", L"ALPHA", L"delta\\inner"}) CreateKey(std::wstring(L"parent\\") + name);
  const std::wstring longName(255, L'x');
  CreateKey(L"parent\\" + longName);
  const RegKey parent = registry.OpenRead(Hive::CurrentUser, scratch / L"parent");
  const std::vector<std::wstring> expected = {L"ALPHA", L"beta", L"delta", L"Gamma", longName};
  EXPECT_EQ(parent.SubkeyNames(), expected);
  EXPECT_EQ(parent.Info().subkeys, 5u);
  EXPECT_EQ(parent.Info().maxSubkeyLength, 255u);
}

TEST_F(Win32RegistryTest, DeleteValueRemovesOnlyThatValue) {
  RegKey key = CreateKey(L"del");
  ASSERT_TRUE(key.SetText(L"keep", L"1").ok());
  ASSERT_TRUE(key.SetText(L"drop", L"2").ok());
  EXPECT_TRUE(key.DeleteValue(L"drop").ok());
  EXPECT_FALSE(key.GetValue(L"drop").has_value());
  EXPECT_EQ(key.TextOrEmpty(L"keep"), L"1");
  EXPECT_EQ(key.DeleteValue(L"drop"), RegStatus{RegStatus::kNotFound});
}

TEST_F(Win32RegistryTest, DeleteTreeRemovesTheKeyItselfAndLeavesItsParent) {
  {
    RegKey deep = CreateKey(L"tree\\victim\\x\\y");
    ASSERT_TRUE(deep.SetText(L"v", L"1").ok());
    RegKey victim = CreateKey(L"tree\\victim");
    ASSERT_TRUE(victim.SetText(L"", L"default").ok());
    RegKey sibling = CreateKey(L"tree\\victimSibling");
  }
  EXPECT_TRUE(registry.DeleteTree(Hive::CurrentUser, scratch / L"tree\\victim").ok());
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, scratch / L"tree\\victim"));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, scratch / L"tree"));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, scratch / L"tree\\victimSibling"));
}

TEST_F(Win32RegistryTest, DeleteTreeRefusesAHiveRoot) {
  EXPECT_FALSE(registry.DeleteTree(Hive::CurrentUser, L"").ok());
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, L"Software"));
}

TEST_F(Win32RegistryTest, AReadOnlyKeyRefusesWrites) {
  CreateKey(L"ro");
  RegKey key;
  ASSERT_TRUE(registry.Open(Hive::CurrentUser, scratch / L"ro", kKeyRead, key).ok());
  EXPECT_EQ(key.SetText(L"x", L"y"), RegStatus{RegStatus::kAccessDenied});
  EXPECT_FALSE(key.GetValue(L"x").has_value());
}

TEST_F(Win32RegistryTest, AKeyDeletedWhileOpenReadsEmpty) {
  RegKey key = CreateKey(L"gone");
  ASSERT_TRUE(key.SetText(L"v", L"1").ok());
  ASSERT_TRUE(registry.DeleteTree(Hive::CurrentUser, scratch / L"gone").ok());
  EXPECT_FALSE(key.GetValue(L"v").has_value());
  EXPECT_TRUE(key.SubkeyNames().empty());
  EXPECT_TRUE(key.Values().empty());
  EXPECT_EQ(key.SetText(L"v", L"2"), RegStatus{RegStatus::kKeyDeleted});
}

}  // namespace
}  // namespace tavrel
