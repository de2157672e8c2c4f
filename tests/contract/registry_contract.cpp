/*
 * Implements the fixture and tests of the value-parameterised registry contract suite. SetUp
 * builds a fresh target from the parameter's factory, removes any scratch tree left behind and
 * creates the scratch root. Each test then works only below that root, naming keys with At and
 * creating them with Make. TearDown deletes the whole tree. The tests cover creating and deleting
 * trees, reads of missing keys and values, byte-exact round trips of values of each type,
 * case-insensitive names, sorted subkey enumeration, key info, deleting values, and the refusals
 * given by read-only and deleted keys.
 */
#include "contract/registry_contract.h"

#include <algorithm>

#include "base/text.h"

namespace tavrel {

// Each test executable instantiates the suite for the registries it can reach.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RegistryContract);

void RegistryContract::SetUp() {
  // The factory runs once per test, so no registry state is shared between tests. If it returns
  // null, the ASSERT ends SetUp and TearDown's null check skips the cleanup.
  target_ = GetParam().make();
  ASSERT_TRUE(target_);
  (void)registry().DeleteTree(hive(), target_->root);  // left over from a crashed run
  RegKey root;
  // The root must exist before any test runs, because tests read At(L"") as an existing key and
  // list its subkeys.
  ASSERT_TRUE(registry().Create(hive(), target_->root, kKeyAllAccess, root).ok());
}

void RegistryContract::TearDown() {
  // Without this guard, registry() would dereference a null target after a failed factory.
  if (target_) (void)registry().DeleteTree(hive(), target_->root);
}

// EXPECT rather than ASSERT records a failed create together with its path and lets the test go on
// with an empty key. Tests that need the key ASSERT on the returned value themselves.
RegKey RegistryContract::Make(std::wstring_view sub) {
  RegKey key;
  EXPECT_TRUE(registry().Create(hive(), At(sub), kKeyAllAccess, key).ok()) << ToUtf8(At(sub));
  return key;
}

std::string RegistryContractName(const ::testing::TestParamInfo<RegistryContractParam>& info) {
  return info.param.name;
}

namespace {

// Each int is narrowed to a byte, so 0xFE stays 254 and the test tables can be written as int
// literals.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}

// Names are kept in the order Values() returns them. The tests only compare lists of one name,
// because the order of several values is not part of the contract.
std::vector<std::wstring> ValueNames(const RegKey& key) {
  std::vector<std::wstring> names;
  for (const auto& [name, value] : key.Values()) names.push_back(name);
  return names;
}

TEST_P(RegistryContract, CreateMakesMissingParentsAndDeleteTreeRemovesEverythingBelow) {
  // One Create builds the parents a and a\b as well.
  RegKey deep = Make(L"a\\b\\c");
  ASSERT_TRUE(deep);
  ASSERT_TRUE(deep.SetText(L"v", L"1").ok());
  deep.Close();
  EXPECT_TRUE(registry().KeyExists(hive(), At(L"a")));
  EXPECT_TRUE(registry().KeyExists(hive(), At(L"a\\b\\c")));

  // Create of an existing key opens it and keeps what it holds.
  RegKey again = Make(L"a\\b\\c");
  EXPECT_EQ(again.TextOrEmpty(L"v"), L"1");
  again.Close();

  ASSERT_TRUE(registry().DeleteTree(hive(), At(L"a")).ok());
  EXPECT_FALSE(registry().KeyExists(hive(), At(L"a")));
  EXPECT_FALSE(registry().KeyExists(hive(), At(L"a\\b\\c")));
  // Deleting a subtree leaves the scratch root in place.
  EXPECT_TRUE(registry().KeyExists(hive(), At(L"")));
  // A second DeleteTree of the same path reports kNotFound, the case SetUp ignores.
  EXPECT_EQ(registry().DeleteTree(hive(), At(L"a")).code, RegStatus::kNotFound);
}

TEST_P(RegistryContract, MissingKeysAndValuesReadAsEmpty) {
  RegKey key;
  // A failed Open leaves the key empty. The lines after it show that an empty key reads as empty
  // text and no subkeys, and that writes report kNotFound.
  EXPECT_EQ(registry().Open(hive(), At(L"missing"), kKeyRead, key).code, RegStatus::kNotFound);
  EXPECT_FALSE(key);
  EXPECT_FALSE(registry().KeyExists(hive(), At(L"missing\\deeper")));
  EXPECT_FALSE(registry().OpenRead(hive(), At(L"missing")));
  EXPECT_EQ(key.DefaultText(), L"");
  EXPECT_TRUE(key.SubkeyNames().empty());
  EXPECT_EQ(key.SetText(L"", L"x").code, RegStatus::kNotFound);

  RegKey present = Make(L"present");
  EXPECT_FALSE(present.GetValue(L"none"));
  std::wstring text = L"stale";
  // A missing value is not an error for ReadText, but it still clears the stale output.
  EXPECT_TRUE(present.ReadText(L"none", text).ok());
  EXPECT_EQ(text, L"");
  EXPECT_EQ(present.DefaultText(), L"");
  EXPECT_TRUE(present.Values().empty());
  EXPECT_TRUE(present.SubkeyNames().empty());
}

// Each value is written, then read back through a fresh read-only open. The Raw cases carry a type
// number as given, including the unrecognised 0x12345, so the registry must keep the type tag and
// bytes unchanged.
TEST_P(RegistryContract, ValuesOfEveryTypeComeBackByteForByte) {
  const std::pair<const wchar_t*, RegValue> cases[] = {
      {L"", RegValue::String(L"default text")},
      {L"string", RegValue::String(LR"("C:\Program Files\拡張子\app.exe" "%1")")},
      {L"empty string", RegValue::String(L"")},
      {L"expand", RegValue::ExpandString(L"%SystemRoot%\\system32\\notepad.exe")},
      {L"binary", RegValue::Binary(Bytes({0, 1, 0xFE, 0xFF}))},
      {L"empty binary", RegValue::Binary({})},
      {L"dword", RegValue::Dword(0xDEADBEEF)},
      {L"multi", RegValue::Raw(7, Bytes({'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}))},
      {L"qword", RegValue::Raw(11, Bytes({1, 2, 3, 4, 5, 6, 7, 8}))},
      {L"none", RegValue::Raw(0, Bytes({9}))},
      {L"odd type", RegValue::Raw(0x12345, Bytes({1, 2, 3}))},
  };
  RegKey key = Make(L"types");
  for (const auto& [name, value] : cases) ASSERT_TRUE(key.SetValue(name, value).ok()) << ToUtf8(name);
  key.Close();
  RegKey read = registry().OpenRead(hive(), At(L"types"));
  for (const auto& [name, value] : cases) {
    const auto got = read.GetValue(name);
    ASSERT_TRUE(got) << ToUtf8(name);
    EXPECT_EQ(*got, value) << ToUtf8(name);
  }
  // The count is 11 and includes the default value named "", so the default counts as a value.
  EXPECT_EQ(read.Values().size(), std::size(cases));
  // TextOrEmpty returns an expand string's text with %SystemRoot% left unexpanded.
  EXPECT_EQ(read.TextOrEmpty(L"expand"), L"%SystemRoot%\\system32\\notepad.exe");
}

TEST_P(RegistryContract, ReadTextOfANonTextValueIsInvalidData) {
  RegKey key = Make(L"k");
  ASSERT_TRUE(key.SetValue(L"n", RegValue::Dword(1)).ok());
  // These bytes have the shape of UTF-16 text, yet the binary type still makes them non-text.
  ASSERT_TRUE(key.SetValue(L"b", RegValue::Binary(Bytes({'a', 0, 0, 0}))).ok());
  for (const wchar_t* name : {L"n", L"b"}) {
    std::wstring text = L"stale";
    EXPECT_EQ(key.ReadText(name, text).code, RegStatus::kInvalidData);
    // A refused read also clears the output rather than leaving the stale text.
    EXPECT_EQ(text, L"");
    EXPECT_EQ(key.TextOrEmpty(name), L"");
  }
}

TEST_P(RegistryContract, NamesIgnoreCaseAndKeepTheirSpelling) {
  RegKey key = Make(L"MixedCase");
  ASSERT_TRUE(key.SetText(L"Value Name", L"1").ok());
  key.Close();
  // Creating the key again in another case opens the existing key and does not make a second one.
  RegKey same = Make(L"MIXEDCASE");
  ASSERT_TRUE(same.SetText(L"VALUE NAME", L"2").ok());
  same.Close();

  EXPECT_TRUE(registry().KeyExists(hive(), At(L"mixedcase")));
  // Enumeration gives the spelling the key was created with, not the later "MIXEDCASE".
  EXPECT_EQ(registry().OpenRead(hive(), At(L"")).SubkeyNames(), std::vector<std::wstring>{L"MixedCase"});
  RegKey read = registry().OpenRead(hive(), At(L"mixedCASE"));
  EXPECT_EQ(read.TextOrEmpty(L"value name"), L"2");
  // Overwriting through "VALUE NAME" changes the data to "2" but keeps the name's first spelling.
  EXPECT_EQ(ValueNames(read), std::vector<std::wstring>{L"Value Name"});

  // Japanese names and full-width letters.
  RegKey wide = Make(L"ＡＢＣ\\拡張子");
  ASSERT_TRUE(wide.SetText(L"値", L"x").ok());
  // Case folding reaches full-width letters: Ａ and ａ name the same key.
  EXPECT_TRUE(registry().KeyExists(hive(), At(L"ａｂｃ\\拡張子")));
  EXPECT_EQ(registry().OpenRead(hive(), At(L"ＡＢＣ\\拡張子")).TextOrEmpty(L"値"), L"x");
}

TEST_P(RegistryContract, SubkeysEnumerateSortedIgnoringCase) {
  // The expected order compares case-insensitively: "0" comes before letters, and "A" comes before
  // "a1" as its prefix.
  for (const wchar_t* name : {L"b", L"A", L"c2", L"C1", L"a1", L"Zz", L"0"}) Make(name);
  EXPECT_EQ(registry().OpenRead(hive(), At(L"")).SubkeyNames(),
            (std::vector<std::wstring>{L"0", L"A", L"a1", L"b", L"C1", L"c2", L"Zz"}));
}

TEST_P(RegistryContract, InfoCountsSubkeysValuesAndLongestNames) {
  RegKey key = Make(L"k");
  Make(L"k\\short");
  Make(L"k\\longer name");
  // "abc" plus its terminator is 4 UTF-16 units of 2 bytes each, so the data size includes the
  // terminator.
  ASSERT_TRUE(key.SetText(L"", L"abc").ok());                         // 8 bytes
  ASSERT_TRUE(key.SetValue(L"value name", RegValue::Dword(1)).ok());  // 10 characters
  const RegKeyInfo info = registry().OpenRead(hive(), At(L"k")).Info();
  EXPECT_EQ(info.subkeys, 2u);
  EXPECT_EQ(info.values, 2u);
  // "longer name" has 11 characters, so lengths are counted in characters, not bytes.
  EXPECT_EQ(info.maxSubkeyLength, 11u);
  EXPECT_EQ(info.maxValueNameLength, 10u);
  // The dword's 4 bytes are less than the string's 8, so the string sets the maximum.
  EXPECT_EQ(info.maxValueDataBytes, 8u);
}

TEST_P(RegistryContract, DeleteValueRemovesOneValue) {
  RegKey key = Make(L"k");
  ASSERT_TRUE(key.SetText(L"", L"default").ok());
  ASSERT_TRUE(key.SetText(L"keep", L"1").ok());
  ASSERT_TRUE(key.SetText(L"drop", L"2").ok());
  // "DROP" deletes "drop", so deletion matches names without case.
  ASSERT_TRUE(key.DeleteValue(L"DROP").ok());
  // The empty name deletes the default value.
  ASSERT_TRUE(key.DeleteValue(L"").ok());
  EXPECT_EQ(key.DeleteValue(L"drop").code, RegStatus::kNotFound);
  EXPECT_FALSE(key.GetValue(L"drop"));
  EXPECT_FALSE(key.GetValue(L""));
  EXPECT_EQ(ValueNames(registry().OpenRead(hive(), At(L"k"))), std::vector<std::wstring>{L"keep"});
}

TEST_P(RegistryContract, AKeyOpenedForReadingRefusesWrites) {
  ASSERT_TRUE(Make(L"k").SetText(L"v", L"1").ok());
  RegKey key;
  ASSERT_TRUE(registry().Open(hive(), At(L"k"), kKeyRead, key).ok());
  // A key opened with kKeyRead refuses writes and deletes, and the value keeps its old text.
  EXPECT_EQ(key.SetText(L"v", L"2").code, RegStatus::kAccessDenied);
  EXPECT_EQ(key.DeleteValue(L"v").code, RegStatus::kAccessDenied);
  EXPECT_EQ(key.TextOrEmpty(L"v"), L"1");
}

TEST_P(RegistryContract, AnOpenKeyWhoseKeyIsDeletedRefusesWrites) {
  RegKey key = Make(L"gone");
  // The handle stays open after its key is deleted. Writes through it report kKeyDeleted and reads
  // find nothing.
  ASSERT_TRUE(registry().DeleteTree(hive(), At(L"gone")).ok());
  EXPECT_EQ(key.SetText(L"v", L"1").code, RegStatus::kKeyDeleted);
  EXPECT_FALSE(key.GetValue(L"v"));
  EXPECT_FALSE(registry().KeyExists(hive(), At(L"gone")));
}

}  // namespace
}  // namespace tavrel
