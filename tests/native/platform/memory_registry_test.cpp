// The memory registry's Windows behaviour beyond the common contract: the merged
// HKEY_CLASSES_ROOT view, fault injection, counters, deleted keys under open handles.
#include "platform/memory/memory_registry.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "platform/regfile/reg_file.h"

namespace tavrel {
namespace {

using Fault = MemoryRegistry::Fault;

// Each test gets a new fixture, so registry starts empty every time. Load feeds .reg text through
// LoadRegText into that registry. A failed ASSERT inside this void helper ends only the helper, so
// the calling test keeps running after a failed load.
class MemoryRegistryTest : public ::testing::Test {
 protected:
  void Load(std::wstring_view text) {
    const RegFileStatus status = LoadRegText(registry, text);
    ASSERT_TRUE(status.ok()) << "line " << status.line << ": " << ToUtf8(status.reason);
  }
  // Reads a key's default value through a read-only open. Tests use it with Hive::CurrentUser or
  // Hive::LocalMachine and the Software\\Classes path to look at one side of the merged view
  // directly.
  std::wstring Default(Hive hive, std::wstring_view path) { return registry.OpenRead(hive, path).DefaultText(); }

  // The registry under test; the helpers and the test body share this one instance.
  MemoryRegistry registry;
};

// Joins names with commas and no trailing comma, so an enumeration can be compared as one string:
// {"A", "b"} gives "A,b".
std::string ToUtf8Names(const std::vector<std::wstring>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ",") + ToUtf8(n);
  return out;
}

// --- Orders that Windows keeps and Wine does not --------------------------------------------

TEST_F(MemoryRegistryTest, SubkeysSortByUpperCasedNameSoPunctuationFollowsLetters) {
  // Names are ordered by their upper-cased form, so letters (A is 0x41, Z is 0x5A) come before '['
  // (0x5B), '_' (0x5F) and '~' (0x7E). Lower-case "b" sorts as "B" and lands between "A" and "Zz".
  // A lower-case order would instead put '[' and '_' ahead of every letter.
  Load(L"[HKCU\\K\\_x]\n[HKCU\\K\\b]\n[HKCU\\K\\[q]\n[HKCU\\K\\A]\n[HKCU\\K\\~t]\n[HKCU\\K\\Zz]\n");
  EXPECT_EQ(ToUtf8Names(registry.OpenRead(Hive::CurrentUser, L"K").SubkeyNames()), "A,b,Zz,[q,_x,~t");
}

TEST_F(MemoryRegistryTest, ValuesKeepCreationOrderAndTheirPlaceWhenRewritten) {
  RegKey key;
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, L"K", kKeyAllAccess, key).ok());
  // The empty name is the default value; it takes its place in creation order like any other name.
  for (const wchar_t* name : {L"zeta", L"alpha", L"", L"Mid"}) ASSERT_TRUE(key.SetText(name, L"1").ok());
  // Writing under a different case updates the existing "alpha" in place: the stored name keeps
  // its first spelling and its position, as the expected list below shows.
  ASSERT_TRUE(key.SetText(L"ALPHA", L"2").ok());
  // Deleting and then setting again makes a new value, so "Zeta" goes to the end with its new
  // spelling rather than back to the first slot.
  ASSERT_TRUE(key.DeleteValue(L"zeta").ok());
  ASSERT_TRUE(key.SetText(L"Zeta", L"3").ok());
  std::vector<std::wstring> names;
  for (const auto& [name, value] : key.Values()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"alpha", L"", L"Mid", L"Zeta"}));
  EXPECT_EQ(key.TextOrEmpty(L"alpha"), L"2");
  // Value lookups ignore case: "mid" finds "Mid".
  EXPECT_EQ(key.TextOrEmpty(L"mid"), L"1");
}

// --- The merged view of HKEY_CLASSES_ROOT -------------------------------------------------

constexpr std::wstring_view kBothSides = LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\.txt]
@="txtfile"
"Content Type"="text/plain"
[HKEY_LOCAL_MACHINE\Software\Classes\.txt\OpenWithList\notepad.exe]
[HKEY_LOCAL_MACHINE\Software\Classes\.txt\ShellNew]
[HKEY_CURRENT_USER\Software\Classes\.txt]
@="MyText"
[HKEY_CURRENT_USER\Software\Classes\.txt\shellnew]
[HKEY_CURRENT_USER\Software\Classes\.txt\Alpha]
[HKEY_LOCAL_MACHINE\Software\Classes\txtfile]
@="Text Document"
)";

TEST_F(MemoryRegistryTest, ClassesRootReadsThePerUserKeyFirst) {
  Load(kBothSides);
  // The path is matched ignoring case, so ".TXT" resolves to the .txt keys on both sides.
  RegKey key = registry.OpenRead(Hive::ClassesRoot, L".TXT");
  ASSERT_TRUE(key);
  EXPECT_EQ(key.DefaultText(), L"MyText");
  // Values are the per-user key's alone, not a mix of both.
  EXPECT_FALSE(key.GetValue(L"Content Type"));
  // Only the per-user @ value is counted, and the machine key's "Content Type" does not show
  // through.
  EXPECT_EQ(key.Values().size(), 1u);
  // txtfile exists only under the machine classes, so the merged view falls through to it.
  EXPECT_EQ(Default(Hive::ClassesRoot, L"txtfile"), L"Text Document");
}

TEST_F(MemoryRegistryTest, ClassesRootEnumeratesTheUnionOfSubkeysOnce) {
  Load(kBothSides);
  RegKey key = registry.OpenRead(Hive::ClassesRoot, L".txt");
  // The per-user side has Alpha and shellnew, and the machine side has OpenWithList and ShellNew.
  // ShellNew and shellnew match ignoring case and appear once, in the per-user spelling. The
  // result is sorted as ALPHA, OPENWITHLIST, SHELLNEW.
  EXPECT_EQ(ToUtf8Names(key.SubkeyNames()), "Alpha,OpenWithList,shellnew");
  // Info counts the same union, so the count is 3 rather than the 4 that a sum of both sides would
  // give.
  EXPECT_EQ(key.Info().subkeys, 3u);
  EXPECT_EQ(key.Info().maxSubkeyLength, 12u);  // OpenWithList
  // An empty path opens the merged root. '.' (0x2E) sorts before 'T', so .txt comes first.
  EXPECT_EQ(ToUtf8Names(registry.OpenRead(Hive::ClassesRoot, L"").SubkeyNames()), ".txt,txtfile");
}

TEST_F(MemoryRegistryTest, ClassesRootExistsWhenEitherSideHasTheKey) {
  Load(kBothSides);
  EXPECT_TRUE(registry.KeyExists(Hive::ClassesRoot, L".txt\\alpha"));         // user only
  EXPECT_TRUE(registry.KeyExists(Hive::ClassesRoot, L".txt\\OpenWithList"));  // machine only
  EXPECT_FALSE(registry.KeyExists(Hive::ClassesRoot, L".doc"));
  RegKey key;
  // When neither side has the key, Open returns kNotFound and leaves the output key unset, so it
  // tests false.
  EXPECT_EQ(registry.Open(Hive::ClassesRoot, L".doc", kKeyRead, key).code, RegStatus::kNotFound);
  EXPECT_FALSE(key);
}

TEST_F(MemoryRegistryTest, ClassesRootWritesGoToThePerUserKeyWhenItExists) {
  Load(kBothSides);
  RegKey key;
  // .txt exists per user, so an all-access open of the merged key binds to the per-user key. The
  // write lands there only, and the machine default keeps "txtfile".
  ASSERT_TRUE(registry.Open(Hive::ClassesRoot, L".txt", kKeyAllAccess, key).ok());
  ASSERT_TRUE(key.SetText(L"", L"changed").ok());
  EXPECT_EQ(Default(Hive::CurrentUser, L"Software\\Classes\\.txt"), L"changed");
  EXPECT_EQ(Default(Hive::LocalMachine, L"Software\\Classes\\.txt"), L"txtfile");

  // txtfile exists only on the machine side, so the write goes there and no per-user copy is made.
  ASSERT_TRUE(registry.Open(Hive::ClassesRoot, L"txtfile", kKeyAllAccess, key).ok());
  ASSERT_TRUE(key.SetText(L"", L"machine").ok());
  EXPECT_EQ(Default(Hive::LocalMachine, L"Software\\Classes\\txtfile"), L"machine");
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, L"Software\\Classes\\txtfile"));
}

TEST_F(MemoryRegistryTest, ClassesRootDeleteTakesThePerUserKeyFirst) {
  Load(kBothSides);
  // Each delete through the merged view removes one side, starting with the per-user tree.
  ASSERT_TRUE(registry.DeleteTree(Hive::ClassesRoot, L".txt").ok());
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, L"Software\\Classes\\.txt"));
  EXPECT_EQ(Default(Hive::ClassesRoot, L".txt"), L"txtfile");  // the machine key shows through
  // The second delete removes the machine key. A third finds neither side and returns kNotFound.
  ASSERT_TRUE(registry.DeleteTree(Hive::ClassesRoot, L".txt").ok());
  EXPECT_FALSE(registry.KeyExists(Hive::ClassesRoot, L".txt"));
  EXPECT_EQ(registry.DeleteTree(Hive::ClassesRoot, L".txt").code, RegStatus::kNotFound);
}

TEST_F(MemoryRegistryTest, ClassesRootCreateOfANewKeyGoesToTheMachineHive) {
  Load(kBothSides);
  RegKey key;
  // Neither side has this path, so the key and its missing parents are made under
  // HKEY_LOCAL_MACHINE\\Software\\Classes.
  ASSERT_TRUE(registry.Create(Hive::ClassesRoot, L"Applications\\app.exe\\shell", kKeyAllAccess, key).ok());
  ASSERT_TRUE(key.SetText(L"", L"x").ok());
  EXPECT_EQ(Default(Hive::LocalMachine, L"Software\\Classes\\Applications\\app.exe\\shell"), L"x");
  // An existing per-user key is opened, not shadowed by a new machine key.
  ASSERT_TRUE(registry.Create(Hive::ClassesRoot, L".txt\\alpha", kKeyAllAccess, key).ok());
  // The per-user key is spelled Alpha and is matched ignoring case, so Create opens it and no
  // machine key is added.
  EXPECT_FALSE(registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\.txt\\Alpha"));
}

TEST_F(MemoryRegistryTest, ClassesRootDeletionLineOfAScriptFollowsTheMergeRules) {
  Load(kBothSides);
  // The second load applies on top of the first. A [-HKEY_CLASSES_ROOT\\...] line deletes the way
  // DeleteTree does through the merged view: .txt loses only its per-user key, while txtfile,
  // which exists only on the machine side, is removed there.
  Load(L"[-HKEY_CLASSES_ROOT\\.txt]\n[-HKEY_CLASSES_ROOT\\txtfile]\n");
  EXPECT_EQ(Default(Hive::LocalMachine, L"Software\\Classes\\.txt"), L"txtfile");
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, L"Software\\Classes\\.txt"));
  EXPECT_FALSE(registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\txtfile"));
}

// --- Open keys whose key goes away -------------------------------------------------------

TEST_F(MemoryRegistryTest, AKeyDeletedUnderAnOpenHandleReadsEmptyAndRefusesWrites) {
  Load(L"[HKEY_CURRENT_USER\\A\\B]\n@=\"b\"\n[HKEY_CURRENT_USER\\A\\B\\C]\n");
  RegKey key;
  // The handle is opened on A\\B before the tree above it is deleted, so the handle outlives the
  // key it names.
  ASSERT_TRUE(registry.Open(Hive::CurrentUser, L"A\\B", kKeyAllAccess, key).ok());
  ASSERT_TRUE(registry.DeleteTree(Hive::CurrentUser, L"A").ok());
  // Reads on the dead handle see an empty key instead of failing: no default value, no subkeys and
  // zero values in Info.
  EXPECT_FALSE(key.GetValue(L""));
  EXPECT_TRUE(key.SubkeyNames().empty());
  EXPECT_EQ(key.Info().values, 0u);
  // Writes through the dead handle fail with kKeyDeleted instead of bringing the key back.
  EXPECT_EQ(key.SetText(L"", L"again").code, RegStatus::kKeyDeleted);
  // A new key of the same name is a different key.
  RegKey fresh;
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, L"A\\B", kKeyAllAccess, fresh).ok());
  // Recreating A\\B does not revive the old handle, which still refuses writes. The new key starts
  // without the old default "b".
  EXPECT_EQ(key.SetText(L"", L"again").code, RegStatus::kKeyDeleted);
  EXPECT_FALSE(fresh.GetValue(L""));
}

TEST_F(MemoryRegistryTest, CountsOpensWritesAndOpenHandles) {
  Load(L"[HKEY_CURRENT_USER\\A]\n");
  // Counters are zeroed after Load, so the opens and writes that the load made are not counted.
  registry.ResetCounters();
  EXPECT_EQ(registry.OpenCount(), 0u);
  {
    RegKey key = registry.OpenRead(Hive::CurrentUser, L"A");
    EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, L"missing") == false);
    // The open handle count follows live RegKey objects: it is one while key is in scope and zero
    // once key is destroyed at the closing brace.
    EXPECT_EQ(registry.OpenHandleCount(), 1u);
  }
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
  // There are two opens: the OpenRead of A and the KeyExists probe of a missing key, which counts
  // even though it finds nothing.
  EXPECT_EQ(registry.OpenCount(), 2u);
  EXPECT_EQ(registry.WriteCount(), 0u);
  RegKey key;
  // A already exists, so Create adds only B and C, and each new key counts as a write.
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, L"A\\B\\C", kKeyAllAccess, key).ok());
  ASSERT_TRUE(key.SetText(L"v", L"1").ok());
  EXPECT_EQ(registry.WriteCount(), 3u);  // two keys and one value
}

TEST_F(MemoryRegistryTest, RefusesPathsDeeperThanWindowsAllows) {
  std::wstring path = L"k";
  // The loop starts at 1 after the first "k", so path has exactly kMaxDepth components; with a
  // kMaxDepth of 3 it would be "k\\k\\k".
  for (std::size_t i = 1; i < MemoryRegistry::kMaxDepth; ++i) path += L"\\k";
  RegKey key;
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, path, kKeyAllAccess, key).ok());
  // One component more is refused with kInvalidParameter.
  EXPECT_EQ(registry.Create(Hive::CurrentUser, path + L"\\k", kKeyAllAccess, key).code,
            RegStatus::kInvalidParameter);
}

// --- Fault injection -------------------------------------------------------------------

constexpr std::wstring_view kUserTxt = L"Software\\Classes\\.txt";

TEST_F(MemoryRegistryTest, CannotOpenFailsEveryOpenOfThatKeyOnly) {
  Load(kBothSides);
  // The fault path is given in a different case and still matches, because key paths compare
  // ignoring case.
  registry.InjectFault(Hive::CurrentUser, L"software\\CLASSES\\.TXT", Fault::CannotOpen);
  RegKey key;
  // CannotOpen denies Open and Create alike, and KeyExists reports the key as absent.
  EXPECT_EQ(registry.Open(Hive::CurrentUser, kUserTxt, kKeyRead, key).code, RegStatus::kAccessDenied);
  EXPECT_EQ(registry.Create(Hive::CurrentUser, kUserTxt, kKeyAllAccess, key).code, RegStatus::kAccessDenied);
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, kUserTxt));
  // The merged .txt resolves to this per-user key, so opening it is denied too.
  EXPECT_EQ(registry.Open(Hive::ClassesRoot, L".txt", kKeyRead, key).code, RegStatus::kAccessDenied);
  // The fault covers that one key only, so its subkey Alpha still opens.
  EXPECT_TRUE(registry.Open(Hive::CurrentUser, L"Software\\Classes\\.txt\\Alpha", kKeyRead, key).ok());
  // After ClearFaults removes the fault, the key opens again.
  registry.ClearFaults();
  EXPECT_TRUE(registry.Open(Hive::CurrentUser, kUserTxt, kKeyRead, key).ok());
}

TEST_F(MemoryRegistryTest, DenyAllAccessLetsReadsThroughOnly) {
  Load(kBothSides);
  registry.InjectFault(Hive::CurrentUser, kUserTxt, Fault::DenyAllAccess);
  RegKey key;
  // Any access that includes writing is denied, whether it is asked for through Open or through
  // Create.
  EXPECT_EQ(registry.Open(Hive::CurrentUser, kUserTxt, kKeyAllAccess, key).code, RegStatus::kAccessDenied);
  EXPECT_EQ(registry.Create(Hive::CurrentUser, kUserTxt, kKeyWrite, key).code, RegStatus::kAccessDenied);
  // The key stays visible and opens for kKeyRead with its data intact.
  EXPECT_TRUE(registry.KeyExists(Hive::CurrentUser, kUserTxt));
  ASSERT_TRUE(registry.Open(Hive::CurrentUser, kUserTxt, kKeyRead, key).ok());
  EXPECT_EQ(key.DefaultText(), L"MyText");
}

TEST_F(MemoryRegistryTest, CannotCreateRefusesOnlyTheMissingKeyAndLeavesNoParents) {
  registry.InjectFault(Hive::CurrentUser, L"Software\\Classes\\.abc", Fault::CannotCreate);
  RegKey key;
  // Creating .abc\\shell needs the faulted .abc, so the whole call fails.
  EXPECT_EQ(registry.Create(Hive::CurrentUser, L"Software\\Classes\\.abc\\shell", kKeyAllAccess, key).code,
            RegStatus::kAccessDenied);
  // Software, the first missing parent, is not left behind, because a refused Create makes no part
  // of the path.
  EXPECT_FALSE(registry.KeyExists(Hive::CurrentUser, L"Software"));
  // The fault is about making the key: once there, it opens.
  registry.ClearFaults();
  // The key is made while no fault is in place, and then the fault is put back.
  ASSERT_TRUE(registry.Create(Hive::CurrentUser, L"Software\\Classes\\.abc", kKeyAllAccess, key).ok());
  registry.InjectFault(Hive::CurrentUser, L"Software\\Classes\\.abc", Fault::CannotCreate);
  EXPECT_TRUE(registry.Create(Hive::CurrentUser, L"Software\\Classes\\.abc", kKeyAllAccess, key).ok());
}

TEST_F(MemoryRegistryTest, CannotDeleteProtectsTheKeyAndEveryKeyAboveIt) {
  Load(kBothSides);
  registry.InjectFault(Hive::LocalMachine, L"Software\\Classes\\.txt\\ShellNew", Fault::CannotDelete);
  // Deleting the faulted key itself is refused.
  EXPECT_EQ(registry.DeleteTree(Hive::LocalMachine, L"Software\\Classes\\.txt\\ShellNew").code,
            RegStatus::kAccessDenied);
  // Deleting any ancestor is refused as well, because that ancestor's tree contains ShellNew.
  EXPECT_EQ(registry.DeleteTree(Hive::LocalMachine, L"Software\\Classes").code, RegStatus::kAccessDenied);
  // The refused tree delete removes nothing, not even the unfaulted sibling OpenWithList and its
  // child.
  EXPECT_TRUE(registry.KeyExists(Hive::LocalMachine, L"Software\\Classes\\.txt\\OpenWithList\\notepad.exe"));
  // A sibling tree that does not contain ShellNew deletes normally.
  EXPECT_TRUE(registry.DeleteTree(Hive::LocalMachine, L"Software\\Classes\\.txt\\OpenWithList").ok());
}

TEST_F(MemoryRegistryTest, CannotWriteRefusesValueChangesEvenOnKeysOpenedBefore) {
  Load(kBothSides);
  RegKey key;
  ASSERT_TRUE(registry.Open(Hive::CurrentUser, kUserTxt, kKeyAllAccess, key).ok());
  // The fault is injected after the handle was opened, and it still applies to that handle.
  registry.InjectFault(Hive::CurrentUser, kUserTxt, Fault::CannotWrite);
  EXPECT_EQ(key.SetText(L"", L"x").code, RegStatus::kAccessDenied);
  // Deleting a value is refused too, and the default keeps "MyText".
  EXPECT_EQ(key.DeleteValue(L"").code, RegStatus::kAccessDenied);
  EXPECT_EQ(key.DefaultText(), L"MyText");
  // Through the merged view the fault of the key it resolves to applies.
  RegKey merged;
  ASSERT_TRUE(registry.Open(Hive::ClassesRoot, L".txt", kKeyAllAccess, merged).ok());
  // The merged .txt resolves to the per-user key, so that key's CannotWrite fault applies.
  EXPECT_EQ(merged.SetText(L"", L"x").code, RegStatus::kAccessDenied);
}

TEST_F(MemoryRegistryTest, FaultsOnTheMergedViewApplyToItsOperations) {
  Load(kBothSides);
  // A fault placed on a merged path guards only operations made through HKEY_CLASSES_ROOT.
  registry.InjectFault(Hive::ClassesRoot, L".txt", Fault::CannotDelete);
  EXPECT_EQ(registry.DeleteTree(Hive::ClassesRoot, L".txt").code, RegStatus::kAccessDenied);
  EXPECT_TRUE(registry.DeleteTree(Hive::CurrentUser, kUserTxt).ok());  // the hive key itself is free
  // DenyAllAccess on the merged txtfile denies an all-access open there. The same key opened
  // through LocalMachine is unaffected.
  registry.InjectFault(Hive::ClassesRoot, L"txtfile", Fault::DenyAllAccess);
  RegKey key;
  EXPECT_EQ(registry.Open(Hive::ClassesRoot, L"txtfile", kKeyAllAccess, key).code, RegStatus::kAccessDenied);
  EXPECT_TRUE(registry.Open(Hive::LocalMachine, L"Software\\Classes\\txtfile", kKeyAllAccess, key).ok());
}

}  // namespace
}  // namespace tavrel
