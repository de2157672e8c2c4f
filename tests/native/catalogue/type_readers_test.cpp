/*
 * Tests the readers that take a file type's default verb, its command and icon, and its
 * description out of registry keys. Each test loads its own keys from .reg text with LoadReg,
 * opens them through the fixture's registry, and compares each reader's result case by case. Each
 * failure message names the type. The command test also checks that no registry handle is still
 * open once all reads are done.
 */
#include "catalogue/type_readers.h"

#include <gtest/gtest.h>

#include "catalogue_fixture.h"

namespace tavrel {
namespace {

class TypeReadersTest : public CatalogueTest {};

TEST_F(TypeReadersTest, PickDefaultVerbPrefersTheDefaultValueThenOpenThenTheFirstSubkey) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\Given\shell]
@="print"
[HKEY_LOCAL_MACHINE\Software\Classes\Given\shell\open]
[HKEY_LOCAL_MACHINE\Software\Classes\Missing\shell]
@="absent"
[HKEY_LOCAL_MACHINE\Software\Classes\EditOpen\shell\edit]
[HKEY_LOCAL_MACHINE\Software\Classes\EditOpen\shell\Open]
[HKEY_LOCAL_MACHINE\Software\Classes\EditPrint\shell\edit]
[HKEY_LOCAL_MACHINE\Software\Classes\EditPrint\shell\print]
[HKEY_LOCAL_MACHINE\Software\Classes\Upper\shell\aaa]
[HKEY_LOCAL_MACHINE\Software\Classes\Upper\shell\OPEN]
[HKEY_LOCAL_MACHINE\Software\Classes\Empty\shell]
[HKEY_LOCAL_MACHINE\Software\Classes\NotText\shell]
@=dword:00000001
[HKEY_LOCAL_MACHINE\Software\Classes\NotText\shell\run]
)");
  struct Case {
    const wchar_t* type;
    const wchar_t* verb;
  };
  // EditOpen has no default value, so its Open subkey wins over edit. The match ignores case, but
  // the verb keeps its stored spelling. Upper gets OPEN over aaa the same way. EditPrint has
  // neither a default value nor open, so it falls back to its first subkey, edit. Missing returns
  // its default "absent" even though that subkey does not exist. NotText's DWORD default is
  // skipped, which leaves run.
  const Case cases[] = {
      {L"Given", L"print"},    {L"Missing", L"absent"}, {L"EditOpen", L"Open"}, {L"EditPrint", L"edit"},
      {L"Upper", L"OPEN"},     {L"Empty", L""},         {L"NotText", L"run"},
  };
  for (const auto& c : cases) {
    RegKey shell = registry.OpenRead(Hive::LocalMachine, std::wstring(L"Software\\Classes\\") + c.type + L"\\shell");
    ASSERT_TRUE(shell) << ToUtf8(c.type);
    EXPECT_EQ(PickDefaultVerb(shell), c.verb) << ToUtf8(c.type);
  }
}

TEST_F(TypeReadersTest, ReadTypeCommandReadsVerbCommandAndIconOnlyWhenThereIsAShellKey) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\Full\shell\open\command]
@="app.exe %1"
[HKEY_LOCAL_MACHINE\Software\Classes\Full\DefaultIcon]
@="app.exe,2"
[HKEY_LOCAL_MACHINE\Software\Classes\NoShell\DefaultIcon]
@="icon.dll,1"
[HKEY_LOCAL_MACHINE\Software\Classes\NoCommand\shell\open]
[HKEY_LOCAL_MACHINE\Software\Classes\EmptyShell\shell]
)");
  // Every field starts as "stale", so the test can see which fields a call clears and which it
  // overwrites.
  TypeCommand out{L"stale", L"stale", L"stale"};
  // Keys loaded under HKEY_LOCAL_MACHINE\Software\Classes are found here through
  // Hive::ClassesRoot.
  EXPECT_TRUE(ReadTypeCommand(registry, Hive::ClassesRoot, L"Full", out));
  EXPECT_EQ(out.verb, L"open");
  EXPECT_EQ(out.command, L"app.exe %1");
  EXPECT_EQ(out.icon, L"app.exe,2");

  out = {L"stale", L"stale", L"stale"};
  // NoShell has a DefaultIcon, yet the call returns false and all three fields come back empty.
  EXPECT_FALSE(ReadTypeCommand(registry, Hive::ClassesRoot, L"NoShell", out));
  EXPECT_EQ(out.verb, L"");
  EXPECT_EQ(out.command, L"");
  EXPECT_EQ(out.icon, L"") << "without a shell key not even DefaultIcon is read";

  // A plain hive-relative path works as well. A shell key whose only verb has no command still
  // returns true, with an empty command.
  EXPECT_TRUE(ReadTypeCommand(registry, Hive::LocalMachine, L"Software\\Classes\\NoCommand", out));
  EXPECT_EQ(out.verb, L"open");
  EXPECT_EQ(out.command, L"");

  // A shell key with no subkeys and no default value is still a success, with both verb and
  // command empty.
  EXPECT_TRUE(ReadTypeCommand(registry, Hive::ClassesRoot, L"EmptyShell", out));
  EXPECT_EQ(out.verb, L"");
  EXPECT_EQ(out.command, L"");

  EXPECT_FALSE(ReadTypeCommand(registry, Hive::ClassesRoot, L"Nowhere", out));
  // This is checked after the failing call too, so a missing type opens no handle or closes any it
  // opened.
  EXPECT_EQ(registry.OpenHandleCount(), 0u);
}

TEST_F(TypeReadersTest, ReadTypeDescriptionResolvesFriendlyTypeNameOrFallsBackToTheDefaultValue) {
  LoadReg(LR"(
[HKEY_LOCAL_MACHINE\Software\Classes\Resolved]
@="Plain text"
"FriendlyTypeName"="@%SystemRoot%\\system32\\notepad.exe,-469"
[HKEY_LOCAL_MACHINE\Software\Classes\Unresolved]
@="Fallback text"
"FriendlyTypeName"="@C:\\gone.dll,-1"
[HKEY_LOCAL_MACHINE\Software\Classes\DefaultOnly]
@="Only default"
[HKEY_LOCAL_MACHINE\Software\Classes\WrongType]
@="Default of wrong type"
"FriendlyTypeName"=dword:00000005
)");
  // Only this exact FriendlyTypeName string resolves. Unresolved's "@C:\\gone.dll,-1" has no
  // registered text, so its default value is used instead.
  system.SetIndirectString(L"@%SystemRoot%\\system32\\notepad.exe,-469", L"テキスト ドキュメント");
  struct Case {
    const wchar_t* type;
    const wchar_t* description;
  };
  const Case cases[] = {
      {L"Resolved", L"テキスト ドキュメント"},
      {L"Unresolved", L"Fallback text"},
      {L"DefaultOnly", L"Only default"},
      {L"WrongType", L"Default of wrong type"},
  };
  for (const auto& c : cases) {
    RegKey key = registry.OpenRead(Hive::ClassesRoot, c.type);
    EXPECT_EQ(ReadTypeDescription(key, system), c.description) << ToUtf8(c.type);
  }
  // A default-constructed RegKey is not open, and the reader returns an empty string instead of
  // failing.
  EXPECT_EQ(ReadTypeDescription(RegKey(), system), L"") << "no open key";
}

}  // namespace
}  // namespace tavrel
