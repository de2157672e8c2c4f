// Win32Registry against Wine's registry: what the shared contract does not cover (the hives,
// values and names larger than the first buffer, refusing a hive root).
#include "platform/win32/win32_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "win/support/win_scratch.h"

namespace tavrel {
namespace {

// Each test gets its own Win32Registry and a scratch key under the current user's Software key;
// every key a test creates is named relative to that scratch path, so tests touch only that
// subtree.
class Win32RegistryTest : public ::testing::Test {
 protected:
  Win32Registry registry;
  test::ScratchKey scratch{registry, Hive::CurrentUser, L"Software\\TavrelTest"};

  // Creates or opens scratch/name with full access. A failure is only a non-fatal expectation that
  // names the key, so the caller then gets a default-constructed RegKey and its later checks fail
  // too.
  RegKey CreateKey(const std::wstring& name) {
    RegKey key;
    EXPECT_TRUE(registry.Create(Hive::CurrentUser, scratch / name, kKeyAllAccess, key).ok()) << name;
    return key;
  }
};

TEST_F(Win32RegistryTest, EveryHiveMapsToItsRoot) {
  EXPECT_TRUE(registry.KeyExists(Hive::LocalMachine, L"Software\\Classes"));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, L"Software"));
  EXPECT_TRUE(registry.KeyExists(Hive::Users, L".DEFAULT"));
  EXPECT_TRUE(registry.KeyExists(Hive::ClassesRoot, L"exefile"));
  // ClassesRoot is the merged classes view, so a path that exists under LocalMachine is not a
  // child of it.
  EXPECT_FALSE(registry.KeyExists(Hive::ClassesRoot, L"Software\\Classes"));
  EXPECT_TRUE(registry.OpenRead(Hive::CurrentUser, L"").IsOpen()) << "an empty path is the hive itself";
}

TEST_F(Win32RegistryTest, LargeValuesAndLongNamesAreReadWhole) {
  ASSERT_FALSE(scratch.path().empty());
  std::vector<std::uint8_t> big(300000);
  // Each byte is i * 7 cut to eight bits, for example index 37 gives 259, which is stored as 3.
  // The data is therefore not a plain count, and a shifted or cut-short read would differ.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  const std::wstring longText(5000, L'長');
  const std::wstring longName(16383, L'n');  // the longest value name there is
  {
    RegKey key = CreateKey(L"large");
    ASSERT_TRUE(key.SetValue(L"big", RegValue::Binary(big)).ok());
    // The empty name is the key's default value: DefaultText reads it back and Values lists it
    // under an empty name.
    ASSERT_TRUE(key.SetText(L"", longText).ok());
    ASSERT_TRUE(key.SetText(longName, L"x").ok());
    ASSERT_TRUE(key.SetValue(L"small", RegValue::Dword(7)).ok());
  }
  const RegKey key = registry.OpenRead(Hive::CurrentUser, scratch / L"large");
  EXPECT_EQ(key.GetValue(L"big"), RegValue::Binary(big));
  EXPECT_EQ(key.DefaultText(), longText);

  const auto values = key.Values();
  // Four values: big, the default, the long-named one and small.
  ASSERT_EQ(values.size(), 4u);
  const auto find = [&](const std::wstring& name) {
    return std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
  };
  ASSERT_NE(find(L"big"), values.end());
  EXPECT_EQ(find(L"big")->second, RegValue::Binary(big));
  ASSERT_NE(find(longName), values.end());
  EXPECT_EQ(find(L"")->second, RegValue::String(longText));
  EXPECT_EQ(find(L"small")->second, RegValue::Dword(7));

  const RegKeyInfo info = key.Info();
  // The maxima follow from the largest entries: 300000 data bytes and a 16383-character name.
  EXPECT_EQ(info.maxValueDataBytes, big.size());
  EXPECT_EQ(info.maxValueNameLength, longName.size());
}

TEST_F(Win32RegistryTest, TheLongestSubkeyNameIsEnumerated) {
  const std::wstring longName(255, L'x');
  // 255 characters is the longest subkey name Windows allows.
  CreateKey(L"parent\\" + longName);
  CreateKey(L"parent\\a");
  const RegKey parent = registry.OpenRead(Hive::CurrentUser, scratch / L"parent");
  // The expected order puts "a" first even though it was created after the long name.
  EXPECT_EQ(parent.SubkeyNames(), (std::vector<std::wstring>{L"a", longName}));
  EXPECT_EQ(parent.Info().maxSubkeyLength, 255u);
}

TEST_F(Win32RegistryTest, DeleteTreeRemovesTheKeyItselfAndLeavesItsSiblings) {
  {
    // Creating the deepest key first also makes tree, victim and x, so the next call opens victim
    // as a key that already exists.
    RegKey deep = CreateKey(L"tree\\victim\\x\\y");
    ASSERT_TRUE(deep.SetText(L"v", L"1").ok());
    RegKey victim = CreateKey(L"tree\\victim");
    ASSERT_TRUE(victim.SetText(L"", L"default").ok());
    // victimSibling begins with "victim", so this shows the deletion does not match keys by name
    // prefix.
    RegKey sibling = CreateKey(L"tree\\victimSibling");
  }
  EXPECT_TRUE(registry.DeleteTree(Hive::CurrentUser, scratch / L"tree\\victim").ok());
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, scratch / L"tree\\victim"));
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, scratch / L"tree\\victimSibling"));
}

TEST_F(Win32RegistryTest, DeleteTreeRefusesAHiveRoot) {
  // An empty path names the hive itself, so this asks to delete all of the current user's hive.
  // The Software check confirms nothing was removed.
  EXPECT_FALSE(registry.DeleteTree(Hive::CurrentUser, L"").ok());
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, L"Software"));
}

}  // namespace
}  // namespace tavrel
